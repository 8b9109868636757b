// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/wave.h"

#include "base/readfile.h"

#include <QBuffer>
#include <QtEndian>

bool isCompleteWave(QIODevice &device)
{
    const qint64 size = device.size();
    if (!device.seek(0))
        return false;
    const QByteArray header = device.read(12);
    // The 12-byte RIFF header: "RIFF", a four-byte length that is not checked here, then "WAVE".
    if (header.size() != 12 || !header.startsWith("RIFF") || header.mid(8, 4) != "WAVE")
        return false;

    // Stays 0 until a format chunk is read, so a data chunk that comes before the format chunk
    // fails the frame check below.
    qint64 frameBytes = 0;   // set by the format chunk
    qint64 at = 12;
    while (at + 8 <= size) {
        if (!device.seek(at))
            return false;
        const QByteArray chunk = device.read(8);
        if (chunk.size() != 8)
            return false;
        // The 32-bit length is widened to qint64, so at + 8 + length cannot overflow for any
        // length.
        const qint64 length = qFromLittleEndian<quint32>(chunk.constData() + 4);
        if (at + 8 + length > size)
            return false;   // cut off
        if (chunk.startsWith("fmt ")) {
            if (length < 16)
                return false;
            const QByteArray format = device.read(16);
            const auto field16 = [&](int offset) { return qFromLittleEndian<quint16>(format.constData() + offset); };
            const int encoding = field16(0), channels = field16(2), bits = field16(14);
            const quint32 rate = qFromLittleEndian<quint32>(format.constData() + 4);
            if (format.size() != 16 || encoding != 1 || channels < 1 || rate == 0
                || (bits != 8 && bits != 16 && bits != 24 && bits != 32))
                return false;
            // Bytes per sample frame: 2 channels of 16 bits give 4, so a data length of 1000
            // passes and 1002 fails.
            frameBytes = qint64(channels) * (bits / 8);
        } else if (chunk.startsWith("data")) {
            return frameBytes > 0 && length % frameBytes == 0;
        }
        // Chunks are padded to an even length: a 9-byte chunk takes 8 + 9 + 1 = 18 bytes.
        at += 8 + length + (length & 1);
    }
    return false;
}

bool isCompleteWaveFile(const QString &path)
{
    // Only a regular file, read without waiting: a FIFO in a cue's place would
    // otherwise hold the window until something writes to it.
    FileContent content = readFile(path, MaxCueSize);
    // Any status other than Read, whatever its cause, gives false.
    if (content.status != FileStatus::Read)
        return false;
    QBuffer buffer(&content.bytes);
    return buffer.open(QIODevice::ReadOnly) && isCompleteWave(buffer);
}
