#include "image/database_region.h"

#include "image/settings_block.h"

namespace bintool {

RegionBounds databaseRegion(const FlashImage& image) {
    return RegionBounds{image.settingsOffset() + kSettingsBlockSize, image.trailer().fontStart};
}

std::uint32_t databaseCapacity(const FlashImage& image) {
    return databaseRegion(image).size() / kRecordSize;
}

}  // namespace bintool
