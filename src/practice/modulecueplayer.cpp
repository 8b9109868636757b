// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/modulecueplayer.h"

#include <QtGlobal>

ModuleCuePlayer::ModuleCuePlayer(const QString &moduleFolder, QObject *parent)
    : QObject(parent), m_module(moduleFolder, QStringLiteral(NUMORA_CUE_MODULE))
{
}

void ModuleCuePlayer::load()
{
    if (m_loadTried)
        return;
    m_loadTried = true;
    const auto make = m_module.function<MakeCuePlayer>(MakeCuePlayerName);
    if (!make) {
        // Practice goes on without sound; the reason goes to the log alone.
        qWarning("No sound cues: %s", qPrintable(m_module.errorString()));
        return;
    }
    m_player = make(this);
}

void ModuleCuePlayer::play(const QString &path)
{
    m_fileName = path;
    load();
    if (m_player)
        m_player->play(path);
}
