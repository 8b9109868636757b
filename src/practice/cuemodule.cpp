// SPDX-License-Identifier: GPL-3.0-or-later
// The cue module's entry: the practice window loads this library (and with it
// Qt Multimedia) once it has appeared, and makes its sound player here.
#include "practice/cueplayer.h"
#include "practice/cuesink.h"

#include <QtGlobal>

#include <type_traits>

extern "C" Q_DECL_EXPORT CueSink *numoraMakeCuePlayer(QObject *parent)
{
    return new CuePlayer(parent);
}

static_assert(std::is_same_v<decltype(&numoraMakeCuePlayer), MakeCuePlayer>);
