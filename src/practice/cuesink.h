// SPDX-License-Identifier: GPL-3.0-or-later
// Where the practice window's cues go, and the entry of the cue module, which
// holds the sound player (Qt Multimedia) in a library of its own.
#pragma once

#include <QString>

class QObject;

// Where the practice window's cues go: the sound player, or a test's list.
class CueSink
{
public:
    virtual ~CueSink() = default;
    // Plays the wave file at `path` in the background and returns at once.
    virtual void play(const QString &path) = 0;
};

// The cue module's one entry, named MakeCuePlayerName: makes its sound player,
// owned by `parent`.
using MakeCuePlayer = CueSink *(*)(QObject *parent);
inline constexpr char MakeCuePlayerName[] = "numoraMakeCuePlayer";
