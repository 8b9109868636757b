// SPDX-License-Identifier: GPL-3.0-or-later
// Plays one short sound cue at a time through Qt Multimedia. A new cue stops the
// one before. A missing or unplayable file, or no audio device, is dropped
// without a message; playing never blocks the window. The player is built into
// the cue module (cuemodule.cpp), which the practice window loads after it has
// appeared, so that start-up does not wait for Qt Multimedia.
#pragma once

#include "practice/cuesink.h"

#include <QHash>
#include <QObject>
#include <QString>

class QIODevice;
class QSoundEffect;

// True when the data is a whole PCM wave file: a RIFF/WAVE header, a format chunk
// before the data chunk, every chunk within the data, and whole sample frames.
// Qt's wave decoder waits forever for the rest of a cut-off file, and the next
// cue would then hang the window, so only whole files are played.
bool isCompleteWave(QIODevice &device);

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
