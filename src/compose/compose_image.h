// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A new image from a source and its parts, as a user builds one in the window: load the source,
// apply the settings, place the logo and the font, import the workbook, write the output.

#include "compose/compose_inputs.h"
#include "compose/compose_request.h"

namespace bintool {

// Writes request.output only when every step succeeded; nothing else is written but the
// import's error log.
ComposeResult composeImage(const ComposeRequest& request);
ComposeResult composeImage(const ComposeRequest& request, ComposeInputs& inputs);

}  // namespace bintool
