// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>

#include "image/flash_image.h"
#include "image/tagged_region.h"
#include "support/case_name.h"
#include "support/temp_dir.h"
#include "support/test_images.h"
#include "text/messages.h"

namespace bintool {
namespace {

using namespace test;

// Logo region of the default test image: 0x40000 up to 0x5FFE8; font region 0x10000…0x30000.
constexpr std::uint32_t kLogoSize = 0x5FFE8 - 0x40000;
// 0x30000 - 0x10000. The font may use its region right up to the end word, while the logo stops 24
// bytes before the image's end.
constexpr std::uint32_t kFontSize = 0x20000;

// The pattern repeats every 256 bytes and ends in the tag. It contains 0xFF itself, first at index
// 146 (146 * 7 + 1 = 1023), so file data cannot be told from fill by value alone.
std::vector<std::uint8_t> taggedFile(std::size_t length, std::uint8_t tag) {
    std::vector<std::uint8_t> bytes(length);
    for (std::size_t i = 0; i < length; ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 7 + 1);
    }
    // back() on an empty vector is undefined, so a file of length 0 goes without a tag.
    if (length > 0) {
        bytes.back() = tag;
    }
    return bytes;
}

struct TaggedCase {
    const char* name;
    bool logo;
    std::size_t length;
    std::uint8_t tag;
    std::string_view expectedMessage;  // empty: accepted
};

class TaggedFilePlacement : public ::testing::TestWithParam<TaggedCase> {};

// Checks either outcome in full: a refusal brings the expected warning and leaves the image as it
// was; an accepted file changes its own region and nothing outside it.
TEST_P(TaggedFilePlacement, TagThenSizeThenFillAndCopy) {
    const TaggedCase& c = GetParam();
    const TaggedFileKind& kind = c.logo ? kLogoFile : kFontFile;
    TempDir dir;
    FlashImage image;
    ASSERT_TRUE(image.loadBytes(buildImage(ImageSpec{}), "image.bin"));
    // A copy, because loadedBytes() shows the image's own bytes, which the placement changes.
    const std::vector<std::uint8_t> before(image.loadedBytes().begin(), image.loadedBytes().end());
    const auto file = taggedFile(c.length, c.tag);
    writeFile(dir.file("part.bin"), file);

    const Outcome placed = placeTaggedFile(image, kind, dir.file("part.bin"));
    const RegionBounds region = kind.region(image);
    if (!c.expectedMessage.empty()) {
        ASSERT_FALSE(placed);
        EXPECT_EQ(placed.message()->kind, MessageKind::Warning);
        EXPECT_EQ(placed.message()->text, c.expectedMessage);
        EXPECT_TRUE(std::equal(before.begin(), before.end(), image.loadedBytes().begin()));
        return;
    }
    ASSERT_TRUE(placed) << placed.message()->text;
    const auto bytes = image.loadedBytes();
    EXPECT_TRUE(std::equal(file.begin(), file.end() - 1, bytes.begin() + region.start));
    // The tag is checked but not stored, and fill starts where it would have landed: a logo file
    // of 4096 bytes takes 0x40000 to 0x40FFE, and 0xFF runs from 0x40FFF to the region's end.
    EXPECT_TRUE(std::all_of(bytes.begin() + region.start + c.length - 1, bytes.begin() + region.end,
                            [](auto b) { return b == 0xFF; }));
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + region.start, bytes.begin()));
    EXPECT_TRUE(std::equal(before.begin() + region.end, before.end(), bytes.begin() + region.end));
}

// The length limit counts the tag: a logo file of 131048 bytes stores 131047 and passes, and one
// byte more is refused although its data alone would fit. The tag is checked before the size, so
// an untagged file that is also too large gets the message about the wrong kind. A file of only a
// tag is accepted and leaves the region all 0xFF.
INSTANTIATE_TEST_SUITE_P(
    Cases, TaggedFilePlacement,
    ::testing::Values(
        TaggedCase{"LogoTypical", true, 4096, 'E', {}}, TaggedCase{"LogoTagOnly", true, 1, 'E', {}},
        TaggedCase{"LogoExactlyRegionSize", true, kLogoSize, 'E', {}},
        TaggedCase{"LogoLongerThanItsStagingBuffer", true, 51201, 'E', {}},
        TaggedCase{"LogoOneByteTooLarge", true, kLogoSize + 1, 'E', messages::kLogoTooLarge},
        TaggedCase{"LogoEmpty", true, 0, 'E', messages::kNotLogoFile},
        TaggedCase{"LogoLowerCaseTag", true, 100, 'e', messages::kNotLogoFile},
        TaggedCase{"LogoWithFontTag", true, 100, 'F', messages::kNotLogoFile},
        TaggedCase{"LogoUntaggedAndTooLarge", true, kLogoSize + 1, 'x', messages::kNotLogoFile},
        TaggedCase{"FontTypical", false, 8192, 'F', {}},
        TaggedCase{"FontTagOnly", false, 1, 'F', {}},
        TaggedCase{"FontExactlyRegionSize", false, kFontSize, 'F', {}},
        TaggedCase{"FontLongerThanItsStagingBuffer", false, 102401, 'F', {}},
        TaggedCase{"FontOneByteTooLarge", false, kFontSize + 1, 'F', messages::kFontTooLarge},
        TaggedCase{"FontLowerCaseTag", false, 100, 'f', messages::kNotFontFile},
        TaggedCase{"FontWithLogoTag", false, 100, 'E', messages::kNotFontFile}),
    test::CaseName{});

TEST(TaggedRegion, SecondLogoLeavesNoTraceOfTheFirst) {
    FlashImage image;
    ASSERT_TRUE(image.loadBytes(buildImage(ImageSpec{}), "image.bin"));
    ASSERT_TRUE(placeTaggedFile(image, kLogoFile, taggedFile(5000, 'E')));
    ASSERT_TRUE(placeTaggedFile(image, kLogoFile, taggedFile(10, 'E')));
    // The second file stores 9 bytes, so everything from 0x40009 on must be fill, including the
    // stretch the 4999 bytes of the first file had taken.
    const auto region = image.loadedBytes().subspan(0x40000 + 9, kLogoSize - 9);
    EXPECT_TRUE(std::all_of(region.begin(), region.end(), [](auto b) { return b == 0xFF; }));
}

struct BadBounds {
    const char* name;
    ImageSpec shape;
    bool logo;
};

class RegionOutsideImage : public ::testing::TestWithParam<BadBounds> {};

TEST_P(RegionOutsideImage, IsRefusedAndNothingIsWritten) {
    FlashImage image;
    const auto original = buildImage(GetParam().shape);
    ASSERT_TRUE(image.loadBytes(original, "image.bin"));
    // The file is 2 bytes long with the right tag, so the bounds are the only reason left to
    // refuse it.
    const Outcome placed = placeTaggedFile(image, GetParam().logo ? kLogoFile : kFontFile,
                                           taggedFile(2, GetParam().logo ? 'E' : 'F'));
    ASSERT_FALSE(placed);
    EXPECT_NE(placed.message()->text.find("does not lie inside the image"), std::string::npos);
    EXPECT_TRUE(std::equal(original.begin(), original.end(), image.loadedBytes().begin()));
}

// 0x5FFF0 still lies inside the image but past the logo's end at 0x5FFE8. Such an inverted region
// is refused with the same message as a font ending at 0x70000, beyond the image's 0x60000 bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegionOutsideImage,
    ::testing::Values(BadBounds{"LogoStartPastTheEnd", {.logoStart = 0x5FFF0}, true},
                      BadBounds{"LogoStartFarAway", {.logoStart = 0xFFFFFFF0}, true},
                      BadBounds{
                          "FontEndBeforeStart", {.fontStart = 0x20000, .fontEnd = 0x10000}, false},
                      BadBounds{"FontEndPastTheImage", {.fontEnd = 0x70000}, false}),
    test::CaseName{});

TEST(TaggedRegion, UnreadableFileIsAFileErrorNamingIt) {
    TempDir dir;
    FlashImage image;
    ASSERT_TRUE(image.loadBytes(buildImage(ImageSpec{}), "image.bin"));
    // A directory's path cannot be read as a file, so the read itself fails, which is reported as
    // FileError and not as the Warning a wrong tag gets.
    const Outcome placed = placeTaggedFile(image, kFontFile, dir.path().string());
    ASSERT_FALSE(placed);
    EXPECT_EQ(placed.message()->kind, MessageKind::FileError);
    EXPECT_NE(placed.message()->text.find(dir.path().string()), std::string::npos);
}

}  // namespace
}  // namespace bintool
