// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/modulecueplayer.h"

#include <QtGlobal>

ModuleCuePlayer::ModuleCuePlayer(const QString &moduleFolder, QObject *parent)
    : QObject(parent), m_module(moduleFolder, QStringLiteral(NUMORA_CUE_MODULE))
{
}

void ModuleCuePlayer::load()
{
    if (m_player)
        return;
    auto *players = m_module.instance<CuePlayers>();
    if (!players) {
        // Practice goes on without sound, and the next cue tries again; the
        // reason goes to the log, once.
        if (!m_failureLogged)
            qWarning("No sound cues: %s", qPrintable(m_module.errorString()));
        m_failureLogged = true;
        return;
    }
    m_player = players->makeCuePlayer(this);
}

void ModuleCuePlayer::play(const QString &path)
{
    m_fileName = path;
    load();
    if (m_player)
        m_player->play(path);
}
