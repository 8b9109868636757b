#include "platform/inifile.h"

QString iniRead(const QByteArray &, const QString &, const QString &, const QString &defaultValue)
{
    return defaultValue;
}

QByteArray iniWrite(const QByteArray &content, const QString &, const QString &, const QString &)
{
    return content;
}

IniFile::IniFile(const QString &fileName) : m_fileName(fileName) {}

QString IniFile::readString(const QString &, const QString &, const QString &defaultValue) const
{
    return defaultValue;
}

void IniFile::writeString(const QString &, const QString &, const QString &) {}
