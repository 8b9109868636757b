// SPDX-License-Identifier: GPL-3.0-or-later
// Announcer: says a short text through a screen reader, as a live status line
// does for a sighted user who glances at it. It is a widget that is never drawn;
// to assistive technology it is a notification named by the last text, which
// appears anew at every announcement. Screen readers read a notification when
// it appears, after what they were reading, also when the text is the one
// before: a second wrong answer is heard as well as the first.
#pragma once

#include <QAccessibleWidget>
#include <QWidget>

class Announcer : public QWidget
{
    Q_OBJECT
public:
    explicit Announcer(QWidget *parent);

    void announce(const QString &text);
    QString lastText() const { return m_lastText; }

    // Whether assistive technology has read the last announcement's text: a
    // screen reader asks for it as it comes to read it.
    bool wasRead() const { return m_read; }
    void noteRead();

signals:
    // Every announcement, as it is made.
    void announced(const QString &text);
    // The last announcement read, the first time it is.
    void read();

private:
    QString m_lastText;
    bool m_read = false;
};

class AnnouncerAccessible : public QAccessibleWidget
{
public:
    explicit AnnouncerAccessible(Announcer *announcer);
    QString text(QAccessible::Text type) const override;
};
