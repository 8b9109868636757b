// SPDX-License-Identifier: GPL-3.0-or-later
// The cue module: the practice window loads this plugin (and with it Qt
// Multimedia) once it has appeared, and makes its sound player here.
#include "sound/cueplayer.h"
#include "sound/cuesink.h"

#include <QObject>
#include <QtPlugin>

class CueModule : public QObject, public CuePlayers
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID CuePlayers_iid)
    Q_INTERFACES(CuePlayers)
public:
    CueSink *makeCuePlayer(QObject *parent) override { return new CuePlayer(parent); }
};

#include "cuemodule.moc"
