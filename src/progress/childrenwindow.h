// SPDX-License-Identifier: GPL-3.0-or-later
// ChildrenWindow: Who Is Practising. The children named on this computer as
// large buttons, one per name, sorted by name, the child practising ticked;
// picking one makes that child the one practising (the practice window's top
// band shows and says it) and closes the window. Below them: Add a Child...,
// Rename..., Remove... (which names the child and the answers it deletes, and
// asks first), and Export Child... and Import Child..., which carry one
// child's record to another computer and back as a file of its own. By the
// keyboard: Tab between the names and the commands, the arrow keys among the
// names, Return or Space picks.
//
// The window works on the practice window's ProgressStore.
#pragma once

#include <QDialog>
#include <QList>

class Announcer;
class ProgressStore;
class QGridLayout;
class QLabel;
class QPushButton;
class QScrollArea;
struct ChildInfo;

class ChildrenWindow : public QDialog
{
    Q_OBJECT
public:
    explicit ChildrenWindow(ProgressStore &store, QWidget *parent = nullptr);

    // The names stand in rows of this many.
    static constexpr int NamesPerRow = 3;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createElements();
    void showChildren();
    void say(const QString &text);
    qint64 askForChild(const QString &caption, const QList<ChildInfo> &children);

    // Handlers.
    void pickChild(qint64 id);
    void addChild();
    void renameChild();
    void removeChild();
    void exportChild();
    void importChild();

    ProgressStore &m_store;

    QLabel *m_noChildren = nullptr;
    QScrollArea *m_namesArea = nullptr;
    QWidget *m_names = nullptr;
    QGridLayout *m_nameGrid = nullptr;
    QList<QPushButton *> m_nameButtons;   // in the order of the names
    QPushButton *m_addButton = nullptr;
    QPushButton *m_renameButton = nullptr;
    QPushButton *m_removeButton = nullptr;
    QPushButton *m_exportButton = nullptr;
    QPushButton *m_importButton = nullptr;
    QPushButton *m_closeButton = nullptr;
    QLabel *m_status = nullptr;
    Announcer *m_announcer = nullptr;
};
