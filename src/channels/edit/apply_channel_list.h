// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A channel list written into the database region as the import writes a sheet: the same
// record encoders, the same draft, the same commit.

#include <optional>
#include <string>

#include "channels/channel_list.h"
#include "channels/list_refusal.h"
#include "image/image_document.h"
#include "text/outcome.h"

namespace bintool {

struct EncodedList {
    std::optional<DatabaseDraft> draft;  // none when refused
    ListRefusal refusal;                 // the first reason the import would not take the list
    std::uint16_t satelliteCount = 0;
    std::uint16_t programCount = 0;
};

// The region an import of the list's exported sheet writes into a region of `regionSize`.
EncodedList encodeChannelList(const ChannelList& list, std::uint32_t regionSize);

// Writes the list into the document's region and counts. The list's layout must be the
// image's; unless it succeeds the image is as it was. When the list itself is what cannot be
// written, `refusal` (if given) says why as data.
Outcome applyChannelList(ImageDocument& document, const ChannelList& list,
                         ListRefusal* refusal = nullptr);

}  // namespace bintool
