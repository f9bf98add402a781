// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>

#include "image/flash_image.h"
#include "support/case_name.h"
#include "support/temp_dir.h"
#include "support/test_images.h"
#include "text/messages.h"

namespace bintool {
namespace {

using test::buildImage;
using test::ImageSpec;
using test::TempDir;

// Overwrites eight bytes in place, so the length stays the same. The vector is taken by value,
// which leaves the caller's bytes untouched. There is no bounds check: at + 8 must not exceed the
// size.
std::vector<std::uint8_t> withMarkerAt(std::vector<std::uint8_t> bytes, std::size_t at) {
    const std::string marker = "T7QMEJRV";
    std::copy(marker.begin(), marker.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    return bytes;
}

struct MarkerCase {
    const char* name;
    std::vector<std::uint8_t> data;
    // The offset just past the marker, where the settings block begins, or the size of the data
    // when no whole marker is found.
    std::uint32_t expected;
};

std::vector<std::uint8_t> bytesOf(const std::string& s) {
    return {s.begin(), s.end()};
}

class MarkerSearch : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(MarkerSearch, FindsTheFirstCompleteMarker) {
    EXPECT_EQ(FindSettingsMarker(GetParam().data), GetParam().expected);
}

// In OverlappingCandidate seven matching bytes are followed by a T that breaks the match but
// starts the real marker at 7, so the result is 7 + 8 = 15; a search that skipped past the failed
// match would miss it. AtTheVeryEnd gives 4 + 8 = 12, which is also the size of its data, so the
// result alone cannot tell a marker at the end from none.
INSTANTIATE_TEST_SUITE_P(
    Cases, MarkerSearch,
    ::testing::Values(MarkerCase{"AtOffsetZero", bytesOf("T7QMEJRVxxxx"), 8},
                      MarkerCase{"LowerOfTwoWins", bytesOf("abT7QMEJRVcdT7QMEJRV"), 10},
                      MarkerCase{"FirstByteRepeatedBefore", bytesOf("TT7QMEJRV"), 9},
                      MarkerCase{"OverlappingCandidate", bytesOf("T7QMEJRT7QMEJRV"), 15},
                      MarkerCase{"AtTheVeryEnd", bytesOf("0123T7QMEJRV"), 12},
                      MarkerCase{"CutOffAtTheEnd", bytesOf("0123T7QMEJR"), 11},
                      MarkerCase{"None", bytesOf("no marker here"), 14},
                      MarkerCase{"Empty", {}, 0}),
    test::CaseName{});

TEST(FlashImage, AcceptsBothLengthsAndReadsTheTrailerBigEndian) {
    TempDir dir;
    for (const std::uint32_t length : {0x60000u, 0xE0000u}) {
        ImageSpec shape;
        shape.length = length;
        // All four bytes of each value differ, so a wrong byte order or a swapped field shows in
        // the trailer comparison.
        shape.fontStart = 0x01020304;
        shape.fontEnd = 0x0A0B0C0D;
        shape.logoStart = 0x11223344;
        const std::string path = dir.file("image.bin");
        test::writeFile(path, buildImage(shape));

        FlashImage image;
        ASSERT_TRUE(image.load(path)) << length;
        EXPECT_EQ(image.loadedLength(), length);
        EXPECT_EQ(image.isSmallImage(), length == 0x60000u);
        EXPECT_EQ(image.sourcePath(), path);
        EXPECT_EQ(image.trailer(), (ImageTrailer{0x01020304, 0x0A0B0C0D, 0x11223344}));
        EXPECT_EQ(image.settingsOffset(), 0x108u);
        EXPECT_TRUE(image.hasSettingsMarker());
        // Bytes of the buffer past the loaded length must read as zero.
        const auto tail = image.buffer().subspan(length);
        EXPECT_TRUE(std::all_of(tail.begin(), tail.end(), [](auto b) { return b == 0; }));
    }
}

class RefusedLength : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(RefusedLength, IsRefusedAndTheLoadedImageStaysWhole) {
    TempDir dir;
    const auto original = buildImage(ImageSpec{});
    test::writeFile(dir.file("good.bin"), original);
    FlashImage image;
    // A good image has to be loaded first, or there would be no earlier state for the refused load
    // to disturb.
    ASSERT_TRUE(image.load(dir.file("good.bin")));

    test::writeFile(dir.file("bad.bin"), std::vector<std::uint8_t>(GetParam(), 0x33));
    const Outcome refused = image.load(dir.file("bad.bin"));
    ASSERT_FALSE(refused);
    // A file that can be read but has the wrong length gives a warning; one that cannot be read
    // gives a FileError.
    EXPECT_EQ(refused.message()->kind, MessageKind::Warning);
    EXPECT_EQ(refused.message()->text, messages::kNotFlashmapBin);
    EXPECT_EQ(image.sourcePath(), dir.file("good.bin"));
    // With both end iterators given, std::equal compares the lengths too, so a shortened or grown
    // image fails as well.
    EXPECT_TRUE(std::equal(original.begin(), original.end(), image.loadedBytes().begin(),
                           image.loadedBytes().end()));
}

// An empty file, the lengths one byte either side of 0x60000 and 0xE0000, and two larger ones:
// only an exact match is accepted, not a range.
INSTANTIATE_TEST_SUITE_P(Lengths, RefusedLength,
                         ::testing::Values(0u, 0x5FFFFu, 0x60001u, 0xDFFFFu, 0xE0001u, 0x100000u,
                                           0x100001u));

TEST(FlashImage, UnreadableSourceIsAFileErrorAndChangesNothing) {
    TempDir dir;
    test::writeFile(dir.file("good.bin"), buildImage(ImageSpec{}));
    FlashImage image;
    ASSERT_TRUE(image.load(dir.file("good.bin")));
    // A directory exists but cannot be read as a file; the other path does not exist. Both loads
    // go to the same object, so the second also runs after a failed one.
    for (const std::string& path : {dir.path().string(), dir.file("missing.bin")}) {
        const Outcome failed = image.load(path);
        ASSERT_FALSE(failed);
        EXPECT_EQ(failed.message()->kind, MessageKind::FileError);
        EXPECT_NE(failed.message()->text.find(path), std::string::npos);
        EXPECT_EQ(image.sourcePath(), dir.file("good.bin"));
        EXPECT_EQ(image.loadedLength(), 0x60000u);
    }
}

TEST(FlashImage, WithoutMarkerTheBlockLiesPastTheLoadedBytes) {
    ImageSpec shape;
    shape.markerAt = -1;
    FlashImage image;
    ASSERT_TRUE(image.loadBytes(buildImage(shape), "no-marker.bin"));
    // The offset equals the loaded length, one past the last byte, so it must not be used to read
    // a block.
    EXPECT_EQ(image.settingsOffset(), 0x60000u);
    EXPECT_FALSE(image.hasSettingsMarker());
}

TEST(FlashImage, MarkerAtTheVeryEndIsFound) {
    // The marker fills 0x5FFF8 to 0x5FFFF, so the offset is 0x60000, the same as with no marker.
    // Only hasSettingsMarker tells the two apart.
    auto bytes = withMarkerAt(buildImage(ImageSpec{.markerAt = -1}), 0x60000 - 8);
    FlashImage image;
    ASSERT_TRUE(image.loadBytes(bytes, "end.bin"));
    EXPECT_EQ(image.settingsOffset(), 0x60000u);
    EXPECT_TRUE(image.hasSettingsMarker());
}

TEST(FlashImage, WritesExactlyTheLoadedBytes) {
    TempDir dir;
    const auto original = buildImage(ImageSpec{.length = 0xE0000});
    test::writeFile(dir.file("in.bin"), original);
    FlashImage image;
    ASSERT_TRUE(image.load(dir.file("in.bin")));
    const Outcome written = image.write(dir.file("out.bin"));
    ASSERT_TRUE(written);
    // A successful write carries a message too, so having a message does not mean failure.
    EXPECT_EQ(written.message()->kind, MessageKind::Success);
    EXPECT_EQ(written.message()->text, messages::kBuildSuccess);
    // Comparing whole vectors also checks the file's length: any buffer bytes written past the
    // loaded ones would fail here.
    EXPECT_EQ(test::readFile(dir.file("out.bin")), original);
}

}  // namespace
}  // namespace bintool
