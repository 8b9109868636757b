// SPDX-License-Identifier: GPL-3.0-or-later
// The reference for the start-up benchmark: a bare Qt Widgets window of the
// practice window's size, with a menu bar, and nothing else.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.menuBar()->addMenu(QStringLiteral("&Practice"))->addAction(QStringLiteral("Level &1"));
    window.menuBar()->addMenu(QStringLiteral("&Quiz"));
    window.menuBar()->addMenu(QStringLiteral("&Help"));
    auto *client = new QWidget(&window);
    client->setFixedSize(434, 242);
    window.setCentralWidget(client);
    window.show();
    return app.exec();
}
