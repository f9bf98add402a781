// SPDX-License-Identifier: GPL-3.0-or-later
// Source images the tool must refuse, and trailers and markers that point where nothing may
// be written.

#include <cstdint>
#include <string>
#include <vector>

#include "bad_input.h"
#include "support/case_name.h"
#include "text/messages.h"

namespace bintool::badinput {
namespace {

using test::buildImage;
using test::ImageSpec;

// Feeds compose source images it must refuse: wrong lengths, paths that cannot be read, and
// trailers or markers that misplace a region. Small factories return an ArgsMaker, which writes
// the image and any input file into the case's own workspace when the case runs. The three lists
// of cases share the SourceImage suite, whose body hands each one to expectRefusedTwice, so both a
// missing and an earlier output are covered. The expected message says which check refused the
// image; this function builds its start for a misplaced region.
std::string outside(const char* region) {
    return "The " + std::string(region) + " region named by this image's trailer";
}

// A workbook with one satellite and one complete program, so that a refusal comes from the image's
// region and not from rejected cells.
const std::string kWorkbook =
    "Name\n#Astra,192,9750,10600,1,0,2,1\nDas Erste,11836,27500,H,101,102,103,0,0,0\n";

// The source of `shape`, then the option that works on the region the trailer misplaces.
ArgsMaker withImage(ImageSpec shape, const std::string& option) {
    // The shape and option are captured by value, since the cases are built when the suite is
    // registered and run later. An option other than --logo or --font gets the workbook, which
    // here means --channels.
    return [shape, option](Workspace& ws) -> std::vector<std::string> {
        const std::string source = ws.put("bad.bin", buildImage(shape));
        if (option == "--logo") {
            return {source, option, ws.put("logo.bin", test::taggedFile(10, 'E'))};
        }
        if (option == "--font") {
            return {source, option, ws.put("font.bin", test::taggedFile(10, 'F'))};
        }
        return {source, option, ws.put("channels.csv", kWorkbook)};
    };
}

// Starts from a good image of 0x60000 bytes and resizes it. Shorter lengths keep its first bytes
// and lose the trailer at the end; longer ones append 0x5A, so the last bytes are no longer a
// trailer.
ArgsMaker sourceOfLength(std::size_t length) {
    return [length](Workspace& ws) -> std::vector<std::string> {
        auto bytes = buildImage(ImageSpec{});
        bytes.resize(length, 0x5A);
        return {ws.put("bad.bin", bytes)};
    };
}

// Every wrong length expects the same message, whether the file is empty, between the two valid
// sizes or larger than the buffer.
BadCase refusedLength(const char* name, std::size_t length) {
    return BadCase{name, sourceOfLength(length), cli::kExitRefused,
                   std::string(messages::kNotFlashmapBin)};
}

// The two image lengths the tool accepts, 384 KiB and 896 KiB. The larger one still ends before
// the 1 MiB buffer does, so an address such as 0xF0000 in the trailer cases is past the image at
// 0xE0000 yet inside the buffer at 0x100000. A check against the buffer's size alone would let it
// through.
constexpr std::uint32_t kSmall = 0x60000, kLarge = 0xE0000;

class SourceImage : public BadInput {};
TEST_P(SourceImage, IsRefusedAndNothingIsWritten) {
    expectRefusedTwice(GetParam());
}

// Each valid length is tried one byte short and one byte long, so the match must be exact. Between
// comes to 0xA0000, halfway from 0x60000 to 0xE0000, and the last two lengths are the 1 MiB buffer
// exactly filled and exceeded by one byte.
INSTANTIATE_TEST_SUITE_P(Lengths, SourceImage,
                         ::testing::Values(refusedLength("Empty", 0), refusedLength("OneByte", 1),
                                           refusedLength("TrailerOnly", 12),
                                           refusedLength("SmallLessOne", kSmall - 1),
                                           refusedLength("SmallPlusOne", kSmall + 1),
                                           refusedLength("Between", (kSmall + kLarge) / 2),
                                           refusedLength("LargeLessOne", kLarge - 1),
                                           refusedLength("LargePlusOne", kLarge + 1),
                                           refusedLength("WholeBuffer", 0x100000),
                                           refusedLength("PastTheBuffer", 0x100001)),
                         test::CaseName{});

INSTANTIATE_TEST_SUITE_P(Unreadable, SourceImage,
                         ::testing::Values(BadCase{"Missing",
                                                   [](Workspace& ws) -> std::vector<std::string> {
                                                       // Nothing creates none.bin, so opening it fails, and
                                                       // the message has to name the file.
                                                       return {ws.dir.file("none.bin")};
                                                   },
                                                   cli::kExitRefused, "none.bin"},
                                           BadCase{"Folder",
                                                   [](Workspace& ws) -> std::vector<std::string> {
                                                       // The workspace folder itself is passed as the
                                                       // source. It exists, so the message must give the
                                                       // real reason instead of calling it missing.
                                                       return {ws.dir.path().string()};
                                                   },
                                                   cli::kExitRefused, "it is a folder"}),
                         test::CaseName{});

// Every word that misplaces a region, in both image lengths: the operation on that region
// is refused; none may write outside the image, even where the 1 MiB buffer goes on.
INSTANTIATE_TEST_SUITE_P(
    Trailers, SourceImage,
    ::testing::Values(
        BadCase{"FontStartPastTheImage",
                withImage({.fontStart = kSmall + 0x10, .fontEnd = kSmall + 0x20}, "--font"),
                cli::kExitRefused, outside("font")},
        BadCase{"FontEndPastTheImage", withImage({.fontEnd = kSmall + 1}, "--font"),
                cli::kExitRefused, outside("font")},
        BadCase{"FontEndInsideTheBufferOnly",
                withImage({.length = kLarge, .fontEnd = 0xF0000}, "--font"), cli::kExitRefused,
                outside("font")},
        BadCase{"FontBackwards", withImage({.fontStart = 0x30000, .fontEnd = 0x10000}, "--font"),
                cli::kExitRefused, outside("font")},
        BadCase{"FontWordsAllOnes",
                withImage({.fontStart = 0xFFFFFFF0, .fontEnd = 0xFFFFFFFF}, "--font"),
                cli::kExitRefused, outside("font")},
        BadCase{"LogoStartPastTheImage", withImage({.logoStart = kSmall + 4}, "--logo"),
                cli::kExitRefused, outside("logo")},
        BadCase{"LogoStartInTheTail", withImage({.logoStart = kSmall - 12}, "--logo"),
                cli::kExitRefused, outside("logo")},
        BadCase{"LogoStartInsideTheBufferOnly",
                withImage({.length = kLarge, .logoStart = 0xF0000}, "--logo"), cli::kExitRefused,
                outside("logo")},
        BadCase{"LogoStartAllOnes", withImage({.logoStart = 0xFFFFFFFF}, "--logo"),
                cli::kExitRefused, outside("logo")},
        BadCase{"DatabaseEndsBeforeTheSettings",
                withImage({.fontStart = 0x80, .fontEnd = 0x30000}, "--channels"), cli::kExitRefused,
                outside("channel database")},
        BadCase{"DatabaseEndsPastTheImage",
                withImage({.fontStart = kSmall + 0x1000, .fontEnd = kSmall + 0x2000}, "--channels"),
                cli::kExitRefused, outside("channel database")},
        BadCase{
            "DatabaseEndsInsideTheBufferOnly",
            withImage({.length = kLarge, .fontStart = 0xF0000, .fontEnd = 0xF8000}, "--channels"),
            cli::kExitRefused, outside("channel database")},
        BadCase{"NoMarkerWithChannels", withImage({.markerAt = -1}, "--channels"),
                cli::kExitRefused, outside("channel database")}),
    test::CaseName{});

}  // namespace
}  // namespace bintool::badinput
