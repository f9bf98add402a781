// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What each column of the channel tables holds, for a technician who meets the receiver's
// terms for the first time: shown when the pointer rests on a column's header.

#include <QString>

namespace bintool::ui {

QString satelliteColumnTip(int column);
QString programColumnTip(int column);

}  // namespace bintool::ui
