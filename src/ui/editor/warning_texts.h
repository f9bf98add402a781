// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the decoder found wrong in the channel database, in the window's language.

#include <QString>

#include "channels/list_warning.h"

namespace bintool::ui {

QString warningText(const ListWarning& warning);

}  // namespace bintool::ui
