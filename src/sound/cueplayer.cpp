// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/cueplayer.h"

#include "sound/wave.h"

#include <QSoundEffect>
#include <QUrl>

CuePlayer::CuePlayer(QObject *parent) : QObject(parent) {}

void CuePlayer::play(const QString &path)
{
    m_fileName = path;
    if (m_playing)
        m_playing->stop();
    m_playing = nullptr;
    // A file that is not there or not a whole wave file is not handed to the
    // backend at all: the cue before has been stopped, and the result is silence.
    if (!isCompleteWaveFile(path))
        return;
    // A sound that cannot be played stays silent: Qt reports it to no one, and a
    // cue is never worth a message.
    QSoundEffect *&effect = m_effects[path];
    if (!effect) {
        effect = new QSoundEffect(this);
        effect->setSource(QUrl::fromLocalFile(path));
    }
    effect->play();
    m_playing = effect;
}
