// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A compose's parts taken from other images: the settings of --settings-from, and the lines with
// which --from says what it took from where.

#include <string>
#include <vector>

#include "compose/compose_inputs.h"
#include "compose/compose_request.h"
#include "compose/image_parts.h"
#include "image/image_document.h"
#include "image/tagged_region.h"
#include "text/outcome.h"

namespace bintool {

// The parts a request's `from` image gives: those no option of their own names.
struct PartsFrom {
    bool logo = false;
    bool font = false;
    bool channels = false;
    bool settings = false;
};
PartsFrom partsFrom(const ComposeRequest& given);

// Writes the settings request.settingsFrom gives (read through `inputs`) into `doc`, all but
// those the request gives itself, and returns them in `taken`. Refused, changing nothing, as
// applySettingsPart refuses.
Outcome takeSettingsFrom(const ComposeRequest& request, ComposeInputs& inputs, ImageDocument& doc,
                         SettingsPart& taken);

// What was taken from the image at `path`, one line each.
std::string settingsTakenLine(const std::string& path, const SettingsPart& taken);
// A warning for each code of the image at `path` that was left out as no value the window
// offers.
std::vector<std::string> settingsLeftOutLines(const std::string& path, const SettingsPart& taken);
// How much of its region `doc` now holds.
std::string regionTakenLine(const ImageDocument& doc, const TaggedFileKind& kind,
                            const std::string& path);
// How many satellites and programs `doc` now holds.
std::string channelsTakenLine(ImageDocument& doc, const std::string& path);

}  // namespace bintool
