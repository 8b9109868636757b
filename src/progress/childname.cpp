// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress/childname.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

QString cleanChildName(const QString &typed)
{
    return typed.simplified().normalized(QString::NormalizationForm_C);
}

bool sameChildName(const QString &a, const QString &b)
{
    return a.normalized(QString::NormalizationForm_C).toCaseFolded()
           == b.normalized(QString::NormalizationForm_C).toCaseFolded();
}

NameProblem childNameProblem(const QString &clean, const QStringList &kept, const QString &renamed)
{
    if (clean.isEmpty())
        return NameProblem::Empty;
    // Characters as a reader counts them, not the halves of a pair of UTF-16 units.
    if (clean.toUcs4().size() > MaxChildNameLength)
        return NameProblem::TooLong;
    for (const QString &name : kept) {
        if (!renamed.isEmpty() && sameChildName(name, renamed))
            continue;   // the child being renamed: a new case of its own name is fine
        if (sameChildName(name, clean))
            return NameProblem::Taken;
    }
    return NameProblem::None;
}

QString childNameProblemText(NameProblem problem, const QString &clean)
{
    switch (problem) {
    case NameProblem::None:
        break;
    case NameProblem::Empty:
        //: Why a child's name was not taken: nothing but spaces was typed.
        return QCoreApplication::translate("ChildName", "Please type a name.");
    case NameProblem::TooLong:
        //: Why a child's name was not taken; %1 is the longest a name may be (40).
        return QCoreApplication::translate("ChildName", "A name has at most %1 characters.").arg(MaxChildNameLength);
    case NameProblem::Taken:
        //: Why a child's name was not taken: another child has it, whatever the case of its letters; %1 is the name.
        return QCoreApplication::translate("ChildName", "There is already a child called %1.").arg(clean);
    }
    return QString();
}

namespace {

QString practiceSettings(const QString &progressFileName)
{
    return QFileInfo(progressFileName).dir().filePath(QStringLiteral("practice.ini"));
}

const QString ChildKey = QStringLiteral("Practice/Child");

} // namespace

QString rememberedChild(const QString &progressFileName)
{
    const QString file = practiceSettings(progressFileName);
    if (!QFileInfo(file).isFile())
        return QString();
    return cleanChildName(QSettings(file, QSettings::IniFormat).value(ChildKey).toString());
}

void rememberChild(const QString &progressFileName, const QString &name)
{
    const QString file = practiceSettings(progressFileName);
    if (name.isEmpty() && !QFileInfo::exists(file))
        return;
    QSettings settings(file, QSettings::IniFormat);
    if (name.isEmpty())
        settings.remove(ChildKey);
    else
        settings.setValue(ChildKey, name);
}
