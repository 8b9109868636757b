// Numora: an arithmetic trainer for school children.
#include "platform/errorbox.h"
#include "practice/main.h"

int main(int argc, char **argv)
{
    Application app(argc, argv);
    TForm1 form;
    form.show();
    return app.exec();
}
