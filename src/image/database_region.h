// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the default channel database lies: behind the settings block, up to the font region.

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "image/flash_image.h"
#include "image/region_bounds.h"

namespace bintool {

inline constexpr std::uint32_t kRecordSize = 24;
// Every import must leave two free slots behind the last program record.
inline constexpr std::uint32_t kDatabaseRoomReserve = 2 * kRecordSize;
inline constexpr std::uint8_t kEmptyByte = 0xFF;

using RecordBytes = std::array<std::uint8_t, kRecordSize>;

// A slot of empty space where a record should be.
inline bool isEmptyRecord(std::span<const std::uint8_t, kRecordSize> r) {
    return std::all_of(r.begin(), r.end(), [](std::uint8_t b) { return b == kEmptyByte; });
}

RegionBounds databaseRegion(const FlashImage& image);
// Whether the region may be read and written: inside the image and short of its trailer,
// whose words name the regions themselves.
bool databaseRegionLiesInside(const FlashImage& image);
inline constexpr const char* kDatabaseRegionOutside =
    "The channel database region lies outside the image; no record can be read.";

// Record slots in the region, computed as the receiver's tools always have: unsigned and
// truncated, so a region whose start lies behind its end wraps to a huge number.
std::uint32_t databaseCapacity(const FlashImage& image);

// Fixed at load by whether the image's settings block names any satellite.
enum class DatabaseLayout {
    Grouped,  // satellite records, then the program records of their groups
    Flat,     // program records only, each carrying its satellite's parameters
};

inline DatabaseLayout databaseLayout(bool hasSatelliteTable) {
    return hasSatelliteTable ? DatabaseLayout::Grouped : DatabaseLayout::Flat;
}

// The region's new content while an import composes it. It lives apart from the image so
// that an import that fails leaves the image exactly as it was.
class DatabaseDraft {
public:
    // Empty (all 0xFF), both write positions at the start.
    explicit DatabaseDraft(std::uint32_t regionSize);

    // Grouped: reserves the satellite records' space in front of the program records.
    void layOut(DatabaseLayout layout, std::uint32_t satelliteCount);

    // Each writes at its position and advances it; false, writing nothing, when the record
    // would not fit inside the region.
    bool putSatellite(const RecordBytes& record);
    bool putProgram(const RecordBytes& record);

    // Passes while two free slots lie behind the program write position.
    bool hasRoom() const;

    std::uint32_t regionSize() const { return regionSize_; }
    // The region from its start through the last record put; every byte behind is 0xFF.
    std::span<const std::uint8_t> written() const { return bytes_; }
    std::uint64_t satellitePosition() const { return satellitePosition_; }
    std::uint64_t programPosition() const { return programPosition_; }

private:
    bool put(std::uint64_t& position, const RecordBytes& record);

    std::uint32_t regionSize_;
    // Only as long as the records put need: most of a region stays empty, and memory never
    // touched costs nothing.
    std::vector<std::uint8_t> bytes_;
    // 64 bits: a reservation may lie past the end of a small region.
    std::uint64_t satellitePosition_ = 0;
    std::uint64_t programPosition_ = 0;
};

// Replaces the region with the draft and writes the record counts; the satellite count only
// in the Grouped layout. False, changing nothing, unless the region lies inside the loaded
// image and the draft has its size.
bool commitDatabase(FlashImage& image, const DatabaseDraft& draft, DatabaseLayout layout,
                    std::uint16_t satelliteCount, std::uint16_t programCount);

}  // namespace bintool
