// SPDX-License-Identifier: GPL-3.0-or-later
// Numora: an arithmetic trainer for school children.
#include "app/application.h"
#include "mainwindow/practicewindow.h"

int main(int argc, char **argv)
{
    Application app(argc, argv);
    PracticeWindow window;
    window.show();
    return app.exec();
}
