// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A compose's parts taken from other images: the settings of --settings-from, and the lines that
// say what came from where.

#include <string>
#include <vector>

#include "compose/compose_request.h"
#include "image/image_document.h"
#include "image/tagged_region.h"
#include "text/outcome.h"

namespace bintool {

// Writes the settings request.settingsFrom gives into `doc`, all but those the request gives
// itself, and says what it took in `taken`. Refused, changing nothing, as applySettingsPart
// refuses.
Outcome takeSettingsFrom(const ComposeRequest& request, ImageDocument& doc,
                         std::vector<std::string>& taken);

// When `path` is an image: says how much of its region `doc` now holds.
void noteRegionTaken(const ImageDocument& doc, const TaggedFileKind& kind, const std::string& path,
                     std::vector<std::string>& taken);

// When `path` is an image: says how many satellites and programs `doc` now holds.
void noteChannelsTaken(ImageDocument& doc, const std::string& path,
                       std::vector<std::string>& taken);

}  // namespace bintool
