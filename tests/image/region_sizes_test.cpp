// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "image/flash_image.h"
#include "image/region_sizes.h"
#include "support/case_name.h"
#include "support/test_images.h"

namespace bintool {
namespace {

using test::buildImage;
using test::ImageSpec;

// Loads built images and checks the logo and font byte counts that regionSizes returns, one
// parameter set per case. Both are signed differences of a region's end and start, so they go
// negative when the words in the image are out of order. The constant is 0x140, the end of the
// settings block; several cases place the font relative to it.
constexpr std::uint32_t kRegionStart = 0x108 + 0x38;  // marker at 0x100

struct SizeCase {
    const char* name;
    ImageSpec shape;
    std::int32_t logo;
    std::int32_t font;
};

class RegionSizesShown : public ::testing::TestWithParam<SizeCase> {};

TEST_P(RegionSizesShown, AsTheWindowShowsThem) {
    FlashImage image;
    ASSERT_TRUE(image.loadBytes(buildImage(GetParam().shape), "image.bin"));
    const RegionSizes sizes = regionSizes(image);
    EXPECT_EQ(sizes.logo, GetParam().logo);
    EXPECT_EQ(sizes.font, GetParam().font);
}

// The logo ends 24 bytes before the image does: 0x60000 - 24 - 0x40000 = 131048, and -8 for a
// start at 0x5FFF0. A font starting 911 bytes (37 slots and 23 spare bytes) past 0x140 gets
// 0x30000 - 1231 = 195377.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegionSizesShown,
    ::testing::Values(
        SizeCase{"Exactly1500Slots",
                 {.fontStart = kRegionStart + 36000},
                 0x60000 - 0x40000 - 24,
                 0x30000 - 36000 - kRegionStart},
        SizeCase{"Slots1501",
                 {.fontStart = kRegionStart + 36024},
                 131048,
                 0x30000 - 36024 - kRegionStart},
        SizeCase{
            "Slots100", {.fontStart = kRegionStart + 2400}, 131048, 0x30000 - 2400 - kRegionStart},
        SizeCase{"SpareBytesTruncate",
                 {.fontStart = kRegionStart + 37 * 24 + 23},
                 131048,
                 static_cast<std::int32_t>(0x30000 - (37 * 24 + 23) - kRegionStart)},
        SizeCase{"LogoStartPastItsEndIsNegative", {.logoStart = 0x5FFF0}, -8, 0x20000},
        SizeCase{"FontEndBeforeStartIsNegative",
                 {.fontStart = 0x20000, .fontEnd = 0x10000},
                 131048,
                 -0x10000},
        SizeCase{"NoMarker", {.markerAt = -1}, 131048, 0x20000},
        SizeCase{"LargeImage", {.length = 0xE0000, .logoStart = 0xC0000}, 0x20000 - 24, 0x20000}),
    test::CaseName{});

}  // namespace
}  // namespace bintool
