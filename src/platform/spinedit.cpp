/*
 * Backs a read-only number field whose text changes only through setText and stepBy; stepping
 * parses the text with wholeNumber and clamps the result into the range given to setRange.
 */
#include "platform/spinedit.h"

#include <QLineEdit>
#include <QToolButton>

std::optional<int> wholeNumber(const QString &text)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

SpinEdit::SpinEdit(QWidget *parent)
    : QWidget(parent), m_edit(new QLineEdit(this)), m_up(new QToolButton(this)), m_down(new QToolButton(this))
{
    m_edit->setReadOnly(true);
}

QString SpinEdit::text() const
{
    return m_edit->text();
}

void SpinEdit::setText(const QString &text)
{
    // Text that is unchanged emits nothing.
    if (text == m_edit->text())
        return;
    m_edit->setText(text);
    emit changed();
}

void SpinEdit::setRange(int minValue, int maxValue)
{
    m_min = minValue;
    m_max = maxValue;
}

void SpinEdit::stepBy(int steps)
{
    // Text that is not a whole number steps from the minimum, e.g. empty text, range 1..9 and one
    // step up give "2".
    const int v = wholeNumber(text()).value_or(m_min) + steps;
    setText(QString::number(qBound(m_min, v, m_max)));
}
