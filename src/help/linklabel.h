// SPDX-License-Identifier: GPL-3.0-or-later
// LinkLabel: a line of text that works as a link. A left click on it, Return,
// keypad Enter or Space while it has the focus (Tab reaches it), or the press
// action of assistive technology emits activated(); to a screen reader it is a
// link (LinkLabelAccessible), not a plain label. With the focus it shows its
// colours swapped, text in the face's colour on the link's colour: a mark a
// child sees at once, which moves nothing.
#pragma once

#include <QAccessibleWidget>
#include <QLabel>

class LinkLabel : public QLabel
{
    Q_OBJECT
public:
    explicit LinkLabel(QWidget *parent = nullptr);

    // Follows the link, as a click does.
    void activate();

signals:
    void activated();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

class LinkLabelAccessible : public QAccessibleWidget
{
public:
    explicit LinkLabelAccessible(LinkLabel *link);

    QString text(QAccessible::Text type) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;
};
