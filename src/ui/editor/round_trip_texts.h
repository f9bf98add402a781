// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Why an exported sheet would not import back byte for byte, in the window's language.

#include <QString>

#include "channels/readback/round_trip_note.h"

namespace bintool::ui {

QString roundTripText(const RoundTripNote& note);

}  // namespace bintool::ui
