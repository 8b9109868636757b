#include "platform/cueplayer.h"

#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace {
std::function<void(const QString &)> &observer()
{
    static std::function<void(const QString &)> o;
    return o;
}
} // namespace

CuePlayer::CuePlayer(QObject *parent) : QObject(parent) {}

void CuePlayer::setObserver(std::function<void(const QString &)> o)
{
    observer() = std::move(o);
}

void CuePlayer::play(const QString &path)
{
    m_fileName = path;
    if (observer()) {
        observer()(path);
        return;
    }
    try {
        if (!m_effect)
            m_effect = new QSoundEffect(this);
        m_effect->stop();
        // A file that is not there is not handed to the backend at all: the cue
        // before has been stopped, and the result is silence.
        if (!QFileInfo(path).isFile()) {
            m_effect->setSource(QUrl());
            return;
        }
        m_effect->setSource(QUrl::fromLocalFile(path));
        m_effect->play();
    } catch (...) {
        // A cue is never worth a message.
    }
}
