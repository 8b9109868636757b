// SPDX-License-Identifier: GPL-3.0-or-later
// The practice window's own sound player, MediaPlayer1: the player of the cue
// module, a plugin of its own beside the program that brings Qt Multimedia.
// The window loads it once it has been drawn (load), so that neither start-up
// nor the first cue waits for it; a cue before then loads it first. Without
// the module practice goes on in silence, as with a cue that cannot be played.
#pragma once

#include "app/module.h"
#include "sound/cuesink.h"

#include <QObject>
#include <QString>

class ModuleCuePlayer : public QObject, public CueSink
{
public:
    // The module is looked for in `moduleFolder`, the program's folder when empty.
    explicit ModuleCuePlayer(const QString &moduleFolder, QObject *parent = nullptr);

    // Loads the module and makes its player; once it is made, a call does
    // nothing. Each cue tries again while the module cannot be loaded.
    void load();
    // The module's player, or null before load() or when the module cannot be loaded.
    CueSink *player() const { return m_player; }

    void play(const QString &path) override;

    // The file asked for last, whether or not it could be played.
    QString fileName() const { return m_fileName; }

private:
    Module m_module;
    bool m_failureLogged = false;
    CueSink *m_player = nullptr;
    QString m_fileName;
};
