// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The channel database of an image as satellites and programs: what decoding the region
// gives back, what the export writes as a sheet and what a diff compares.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "channels/list_warning.h"
#include "channels/records.h"
#include "image/database_region.h"
#include "image/flash_image.h"
#include "text/code_page.h"
#include "text/name_loss.h"

namespace bintool {

struct ChannelSatellite {
    SatelliteFields fields;          // name as stored: code page bytes
    std::uint16_t programCount = 0;  // the group's program count as stored
    std::string name;                // UTF-8
    RecordBytes record{};            // the record as the region holds it
    bool operator==(const ChannelSatellite&) const = default;
};

struct ChannelProgram {
    std::optional<std::size_t> satellite;  // index of the owning satellite; none when uncounted
    ProgramFields fields;                  // name as stored: code page bytes
    CurrentSatellite carried;              // Flat only: the satellite values the record carries
    std::string name;                      // UTF-8
    RecordBytes record{};
    bool operator==(const ChannelProgram&) const = default;
};

struct ChannelList {
    // The form the records were decoded in. It differs from loadedLayout only when a Grouped
    // database was written with no satellites, so that the image now loads as Flat.
    DatabaseLayout layout = DatabaseLayout::Flat;
    DatabaseLayout loadedLayout = DatabaseLayout::Flat;
    // The counts the settings block holds, and the record slots the region has.
    std::uint16_t satelliteCount = 0;
    std::uint16_t programCount = 0;
    std::uint32_t slotCount = 0;
    std::vector<ChannelSatellite> satellites;  // region order
    std::vector<ChannelProgram> programs;      // region order: uncounted programs first
    std::vector<ListWarning> warnings;
    // The names' code page: what they were decoded from and what an import of them writes.
    CodePage codePage{};
};

// Decodes what the region really holds: records up to the counts and never past the region.
// Every inconsistency becomes a warning; nothing in the bytes makes this fail. Names are
// decoded from `codePage`.
ChannelList decodeDatabase(std::span<const std::uint8_t> region, DatabaseLayout loadedLayout,
                           std::uint16_t satelliteCount, std::uint16_t programCount,
                           const CodePage& codePage);

// The same for a loaded image: the region, the counts and the layout as the image has them.
ChannelList decodeDatabase(const FlashImage& image, const CodePage& codePage);

// The names a decoded list holds that are not valid text in its code page, all in one.
NameLoss unreadableNames(const ChannelList& list);

}  // namespace bintool
