// SPDX-License-Identifier: GPL-3.0-or-later
// Plays one short sound cue at a time through Qt Multimedia. A new cue stops the
// one before. A missing or unplayable file, or no audio device, is dropped
// without a message; playing never blocks the window. The player is built into
// the cue module (cuemodule.cpp), which the practice window loads after it has
// appeared, so that start-up does not wait for Qt Multimedia.
#pragma once

#include "sound/cuesink.h"

#include <QHash>
#include <QObject>
#include <QString>

class QSoundEffect;

class CuePlayer : public QObject, public CueSink
{
public:
    explicit CuePlayer(QObject *parent = nullptr);

    void play(const QString &path) override;

    // The file asked for last, whether or not it could be played.
    QString fileName() const { return m_fileName; }

private:
    // One sound effect for each file, made at its first cue (so that start-up stays
    // fast) and kept with its source until the player goes. Qt 6.4's sample cache
    // can deadlock when a loaded sound is let go while its loading thread stops,
    // so a sound, once loaded, is never let go while the program runs.
    QHash<QString, QSoundEffect *> m_effects;
    QSoundEffect *m_playing = nullptr;
    QString m_fileName;
};
