// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>

#include "image/flash_map.h"
#include "image/tagged_region.h"
#include "support/case_name.h"
#include "support/test_images.h"

namespace bintool {
namespace {

using test::buildImage;
using test::ImageSpec;

// Builds flash images in memory, loads them and checks the picture flashMap draws: the regions in
// file order, how full the data regions are, and which parts it leaves out and why. Well-formed
// images are compared region by region or by fill level; images with broken address words go
// through one parameterized test that demands a picture without holes or overlaps. Each test makes
// its own image, so none depends on another. The constant is 0x140: the block starts 8 bytes after
// the marker and is 0x38 long.
constexpr std::uint32_t kBlockEnd = 0x108 + 0x38;  // marker at 0x100

FlashImage loaded(const ImageSpec& shape) {
    FlashImage image;
    // EXPECT_TRUE, not ASSERT_TRUE: the fatal form returns without a value and does not compile in
    // a function that returns an image.
    EXPECT_TRUE(image.loadBytes(buildImage(shape), "image.bin"));
    return image;
}

// Every picture must cover the image once, in order, with nothing drawn zero wide.
void expectCoversImage(const FlashMap& map) {
    std::uint32_t covered = 0;
    for (const MapRegion& r : map.regions) {
        // covered is the end of the previous region, so each start must meet it exactly: a larger
        // one means a hole, a smaller one an overlap.
        EXPECT_EQ(r.bounds.start, covered);
        EXPECT_LT(r.bounds.start, r.bounds.end);
        covered = r.bounds.end;
    }
    EXPECT_EQ(covered, map.length);
}

struct Expected {
    ImagePart part;
    std::uint32_t start;
    std::uint32_t end;
};

TEST(FlashMap, EmptyBeforeALoad) {
    const FlashMap map = flashMap(FlashImage{});
    EXPECT_TRUE(map.regions.empty());
    EXPECT_TRUE(map.skipped.empty());
}

TEST(FlashMap, RegionsInFileOrderWithTheGapsBetween) {
    const FlashMap map = flashMap(loaded({.logoStart = 0x38000}));
    const Expected expected[] = {
        {ImagePart::Code, 0, 0x100},
        {ImagePart::Settings, 0x100, kBlockEnd},
        {ImagePart::Database, kBlockEnd, 0x10000},
        {ImagePart::Font, 0x10000, 0x30000},
        {ImagePart::Gap, 0x30000, 0x38000},
        {ImagePart::Logo, 0x38000, 0x60000 - 24},
        {ImagePart::Gap, 0x60000 - 24, 0x60000 - 12},  // the 12 bytes nobody touches
        {ImagePart::Trailer, 0x60000 - 12, 0x60000},
    };
    // Fatal, because the loop indexes expected by the map's own count and would read past the
    // array if the map had more regions.
    ASSERT_EQ(map.regions.size(), std::size(expected));
    for (std::size_t i = 0; i < map.regions.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(map.regions[i].part, expected[i].part);
        EXPECT_EQ(map.regions[i].bounds.start, expected[i].start);
        EXPECT_EQ(map.regions[i].bounds.end, expected[i].end);
        const bool holdsData = expected[i].part == ImagePart::Database ||
                               expected[i].part == ImagePart::Font ||
                               expected[i].part == ImagePart::Logo;
        // Only these three regions report a fill level; the others must leave it unset rather than
        // zero.
        EXPECT_EQ(map.regions[i].fullness.has_value(), holdsData);
    }
    EXPECT_TRUE(map.skipped.empty());
}

const MapRegion& regionOf(const FlashMap& map, ImagePart part) {
    const auto r = std::find_if(map.regions.begin(), map.regions.end(),
                                [part](const MapRegion& m) { return m.part == part; });
    EXPECT_NE(r, map.regions.end());
    return *r;
}

TEST(FlashMap, DatabaseCountsTheFilledSlotsWhereverTheyLie) {
    FlashImage image = loaded({.fill = 0xFF});
    image.buffer()[kBlockEnd] = 0x01;                // slot 0
    // Slots 1 to 4 stay all 0xFF and do not count, so the result is 2 and not 6. One differing
    // byte, even the last of the 24, makes a slot filled.
    image.buffer()[kBlockEnd + 5 * 24 + 23] = 0x00;  // the last byte of slot 5
    const std::uint32_t trailing = 0x10000 - kBlockEnd;
    // The map is a temporary that dies at the end of this statement, so fullness is copied out
    // instead of keeping a reference to the region.
    const auto fullness = regionOf(flashMap(image), ImagePart::Database).fullness;
    ASSERT_TRUE(fullness);
    EXPECT_EQ(fullness->used, 2u);
    // 65216 bytes give 2717 slots of 24, with 8 bytes over.
    EXPECT_EQ(fullness->total, trailing / 24);  // spare bytes behind the last slot left out
}

TEST(FlashMap, PlacedFilesFillTheirRegionsUpToTheirLastByte) {
    FlashImage image = loaded({});  // every region full of 0x5A
    const Fullness before = *regionOf(flashMap(image), ImagePart::Font).fullness;
    EXPECT_EQ(before.used, before.total);
    ASSERT_TRUE(placeTaggedFile(image, kFontFile, test::taggedFile(40961, 'F')));
    ASSERT_TRUE(placeTaggedFile(image, kLogoFile, test::taggedFile(1001, 'E')));
    const FlashMap map = flashMap(image);
    // The tag is not stored, so 40961 bytes leave 40960. The old 0x5A bytes behind them must have
    // become fill, or used would still equal total.
    EXPECT_EQ(regionOf(map, ImagePart::Font).fullness->used, 40960u);
    EXPECT_EQ(regionOf(map, ImagePart::Font).fullness->total, 0x20000u);
    EXPECT_EQ(regionOf(map, ImagePart::Logo).fullness->used, 1000u);
    EXPECT_EQ(regionOf(map, ImagePart::Logo).fullness->total, 0x20000u - 24);
}

// A 0xFF byte inside the file is data when data follows it.
TEST(FlashMap, FillInsideARegionIsUsedWhenDataFollows) {
    FlashImage image = loaded({.fill = 0xFF});
    image.buffer()[0x10000 + 100] = 0x00;
    // Used runs up to the last byte that is not 0xFF: offset 100 makes 101 bytes, the 100 fill
    // bytes before it included.
    EXPECT_EQ(regionOf(flashMap(image), ImagePart::Font).fullness->used, 101u);
    EXPECT_EQ(regionOf(flashMap(image), ImagePart::Logo).fullness->used, 0u);
}

struct BrokenCase {
    const char* name;
    ImageSpec shape;
    std::vector<std::pair<ImagePart, SkipReason>> skipped;
};

class BrokenWords : public ::testing::TestWithParam<BrokenCase> {};

// The words come from the file: whatever they say, the picture covers the image once and
// names what it leaves out.
TEST_P(BrokenWords, LeaveOutWhatCannotBeDrawn) {
    const FlashMap map = flashMap(loaded(GetParam().shape));
    expectCoversImage(map);
    std::vector<std::pair<ImagePart, SkipReason>> skipped;
    for (const SkippedPart& s : map.skipped) {
        skipped.emplace_back(s.described.part, s.reason);
    }
    // Compared as a vector, so the order in which the parts are reported matters too.
    EXPECT_EQ(skipped, GetParam().skipped);
    for (const auto& [part, reason] : skipped) {
        EXPECT_TRUE(std::none_of(map.regions.begin(), map.regions.end(),
                                 [part](const MapRegion& r) { return r.part == part; }));
    }
}

// A start beyond its end is Inverted, a start equal to it Empty: the logo ends at 0x5FFE8, so
// 0x5FFF0 gives the first and 0x5FFE8 the second. In a conflict the trailer stays: a font up to
// 0x5FFFC passes the trailer's start at 0x5FFF4 and is dropped. The settings block stays over the
// logo, and so does the database when the logo starts at 0x8000. With the marker at 0x60000 - 68
// the block spans 0x5FFC4 to 0x5FFFC, again into the trailer.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenWords,
    ::testing::Values(
        BrokenCase{"FontInverted",
                   {.fontStart = 0x20000, .fontEnd = 0x10000},
                   {{ImagePart::Font, SkipReason::Inverted}}},
        BrokenCase{"LogoStartPastItsEnd",
                   {.logoStart = 0x5FFF0},
                   {{ImagePart::Logo, SkipReason::Inverted}}},
        BrokenCase{
            "FontEndOutside", {.fontEnd = 0x70000}, {{ImagePart::Font, SkipReason::Outside}}},
        BrokenCase{
            "FontRunsIntoTheTrailer",
            {.fontEnd = 0x60000 - 4, .logoStart = 0x5FFE8},
            {{ImagePart::Font, SkipReason::Overlapping}, {ImagePart::Logo, SkipReason::Empty}}},
        BrokenCase{"WordsFarOutside",
                   {.fontStart = 0xFFFFFFF0, .fontEnd = 0xFFFFFFFF, .logoStart = 0xFFFFFFFF},
                   {{ImagePart::Database, SkipReason::Outside},
                    {ImagePart::Font, SkipReason::Outside},
                    {ImagePart::Logo, SkipReason::Inverted}}},
        BrokenCase{"LogoInsideTheDatabase",
                   {.logoStart = 0x8000},
                   {{ImagePart::Logo, SkipReason::Overlapping}}},
        BrokenCase{
            "EmptyDatabase", {.fontStart = kBlockEnd}, {{ImagePart::Database, SkipReason::Empty}}},
        BrokenCase{"NoMarker", {.markerAt = -1}, {{ImagePart::Database, SkipReason::Inverted}}},
        BrokenCase{"MarkerAtTheStart", {.markerAt = 0}, {{ImagePart::Code, SkipReason::Empty}}},
        // The code is only what lies before the marker: it gives way to any region.
        BrokenCase{"BlockRunsIntoTheTrailer",
                   {.markerAt = 0x60000 - 68},
                   {{ImagePart::Code, SkipReason::Overlapping},
                    {ImagePart::Settings, SkipReason::Overlapping},
                    {ImagePart::Database, SkipReason::Inverted}}},
        BrokenCase{"MarkerInsideTheLogoRegion",
                   {.markerAt = 0x50000},
                   {{ImagePart::Code, SkipReason::Overlapping},
                    {ImagePart::Database, SkipReason::Inverted},
                    {ImagePart::Logo, SkipReason::Overlapping}}}),
    test::CaseName{});

}  // namespace
}  // namespace bintool
