// SPDX-License-Identifier: GPL-3.0-or-later
// Where the practice window's cues go, and the interface of the cue module, the
// plugin that holds the sound player (Qt Multimedia) in a library of its own.
#pragma once

#include <QObject>
#include <QString>

// Where the practice window's cues go: the sound player, or a test's list.
class CueSink
{
public:
    virtual ~CueSink() = default;
    // Plays the wave file at `path` in the background and returns at once.
    virtual void play(const QString &path) = 0;
};

// What the cue module gives: its sound player, owned by `parent`.
class CuePlayers
{
public:
    virtual ~CuePlayers() = default;
    virtual CueSink *makeCuePlayer(QObject *parent) = 0;
};

#define CuePlayers_iid "org.numora.CuePlayers/1"
Q_DECLARE_INTERFACE(CuePlayers, CuePlayers_iid)
