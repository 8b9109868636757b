// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: any bytes read as a welcome page must end cleanly.
#include "rtf/rtfreader.h"

#include <QByteArray>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QTextDocument document;
    readRtf(bytes, document);
    // Read it again into the filled document, as a second show of the window does.
    readRtf(bytes, document);
    (void)document.toPlainText();
    return 0;
}
