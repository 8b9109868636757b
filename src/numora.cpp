// SPDX-License-Identifier: GPL-3.0-or-later
// Numora: an arithmetic trainer for school children.
//
//   numora [--child NAME]
//
// --child starts with that child practising, named anew when there is no child
// of that name yet, so that a teacher can make one desktop shortcut per child.
// A name that cannot be a child's is refused on standard error, before any
// window opens.
#include "app/application.h"
#include "mainwindow/practicewindow.h"
#include "progress/childname.h"

#include <QCommandLineParser>

#include <cstdio>

int main(int argc, char **argv)
{
    Application app(argc, argv);

    QCommandLineParser parser;
    //: What numora --help says the program is.
    parser.setApplicationDescription(QCoreApplication::translate("Numora", "An arithmetic trainer for school children."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption childOption(
        QStringList{QStringLiteral("child")},
        //: numora --help: the option --child NAME.
        QCoreApplication::translate("Numora", "Start with this child practising; a child of this name is added if "
                                              "there is none yet."),
        //: numora --help: the value of --child, in capitals as a placeholder.
        QCoreApplication::translate("Numora", "NAME"));
    parser.addOption(childOption);
    parser.process(app);

    PracticeEnvironment environment;
    if (parser.isSet(childOption)) {
        environment.child = cleanChildName(parser.value(childOption));
        const NameProblem problem = childNameProblem(environment.child, {});
        if (problem != NameProblem::None) {
            //: numora --child with a name that cannot be a child's; %1 says why, in a whole sentence.
            const QString refused = QCoreApplication::translate("Numora", "numora: --child: %1")
                                        .arg(childNameProblemText(problem, environment.child));
            std::fprintf(stderr, "%s\n", qPrintable(refused));
            return 2;
        }
    }
    PracticeWindow window(environment);
    window.show();
    return app.exec();
}
