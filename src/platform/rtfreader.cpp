#include "platform/rtfreader.h"

#include <QTextDocument>

void readRtf(const QByteArray &data, QTextDocument &document)
{
    document.setPlainText(QString::fromLatin1(data));
}
