// SPDX-License-Identifier: GPL-3.0-or-later
// The sound cues' files checked before they are played. No widgets here.
#pragma once

#include <QString>

class QIODevice;

// A cue larger than this is not played.
inline constexpr qint64 MaxCueSize = 32 * 1024 * 1024;

// True when the data is a whole PCM wave file: a RIFF/WAVE header, a format chunk
// before the data chunk, every chunk within the data, and whole sample frames.
// Qt's wave decoder waits forever for the rest of a cut-off file, and the next
// cue would then hang the window, so only whole files are played.
bool isCompleteWave(QIODevice &device);

// The same for the file at `path`: a regular file of at most MaxCueSize bytes,
// read without blocking.
bool isCompleteWaveFile(const QString &path);
