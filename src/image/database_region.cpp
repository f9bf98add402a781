// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/database_region.h"

#include <algorithm>

#include "image/settings_block.h"

namespace bintool {

// Locates the channel database between the settings block and the font region, and carries an
// import's records into it. layOut must run before the first record of a grouped draft, because it
// sets the positions that putSatellite and putProgram advance and that hasRoom tests.
// commitDatabase then copies the finished draft over the region and updates the counts in the
// settings block.
RegionBounds databaseRegion(const FlashImage& image) {
    return RegionBounds{image.settingsOffset() + kSettingsBlockSize, image.trailer().fontStart};
}

bool databaseRegionLiesInside(const FlashImage& image) {
    const std::uint32_t length = image.loadedLength();
    // The length is tested first because the subtraction is unsigned: with nothing loaded, 0 - 12
    // would wrap to a huge limit.
    return length >= kTrailerSize && databaseRegion(image).liesInside(length - kTrailerSize);
}

std::uint32_t databaseCapacity(const FlashImage& image) {
    return databaseRegion(image).size() / kRecordSize;
}

DatabaseDraft::DatabaseDraft(std::uint32_t regionSize) : regionSize_(regionSize) {
    bytes_.reserve(regionSize);
}

void DatabaseDraft::layOut(DatabaseLayout layout, std::uint32_t satelliteCount) {
    if (layout == DatabaseLayout::Grouped) {
        satellitePosition_ = 0;
        // Three satellites put the first program at byte 72. A reservation past the region is not
        // refused here but by the next putProgram or hasRoom. In the Flat layout both positions
        // stay as they are.
        programPosition_ = std::uint64_t{kRecordSize} * satelliteCount;
    }
}

bool DatabaseDraft::putSatellite(const RecordBytes& record) {
    return put(satellitePosition_, record);
}

bool DatabaseDraft::putProgram(const RecordBytes& record) {
    return put(programPosition_, record);
}

bool DatabaseDraft::put(std::uint64_t& position, const RecordBytes& record) {
    if (position + kRecordSize > regionSize_) {
        return false;
    }
    const std::size_t end = static_cast<std::size_t>(position + kRecordSize);
    if (bytes_.size() < end) {
        // A program put before its satellites leaves a gap in front of it, which must read as
        // empty slots until putSatellite fills it.
        bytes_.resize(end, kEmptyByte);
    }
    std::copy(record.begin(), record.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(position));
    position += kRecordSize;
    return true;
}

bool DatabaseDraft::hasRoom() const {
    return programPosition_ + kDatabaseRoomReserve <= regionSize_;
}

bool commitDatabase(FlashImage& image, const DatabaseDraft& draft, DatabaseLayout layout,
                    std::uint16_t satelliteCount, std::uint16_t programCount) {
    const RegionBounds region = databaseRegion(image);
    if (!databaseRegionLiesInside(image) || draft.regionSize() != region.size()) {
        return false;
    }
    const auto target = image.buffer().subspan(region.start, region.size());
    const auto rest = std::copy(draft.written().begin(), draft.written().end(), target.begin());
    // Without this fill, records of a longer earlier list would remain behind the new ones.
    std::fill(rest, target.end(), kEmptyByte);
    SettingsBlock block(image);
    if (layout == DatabaseLayout::Grouped) {
        block.setWord(settings_field::kSatelliteCount, satelliteCount);
    }
    block.setWord(settings_field::kProgramCount, programCount);
    return true;
}

}  // namespace bintool
