// SPDX-License-Identifier: GPL-3.0-or-later
// Settings options at their edges: each one alone, even at its lowest value, needs a usable
// settings block; a software version that fills its field exactly is stored whole.

#include <string>
#include <vector>

#include "bad_input.h"
#include "support/case_name.h"
#include "text/messages.h"

namespace bintool::badinput {
namespace {

using test::buildImage;
using test::ImageSpec;

// Checks the settings options at two edges: an image without a settings block, and a software
// version of exactly 34 bytes. The first part builds one BadCase per option value, each run
// through expectRefusedTwice, and includes zero and empty values that could be mistaken for an
// option not given. The second part composes a good image and compares the stored field, then the
// bytes after it, with what is expected.
std::vector<BadCase> aloneWithoutBlock() {
    const std::vector<std::pair<std::string, std::vector<std::string>>> options{
        {"VolumeZero", {"--volume", "0"}}, {"VolumeTop", {"--volume", "36"}},
        {"TvMode", {"--tv-mode", "Auto"}}, {"MenuLanguage", {"--menu-language", "0"}},
        {"OsdZero", {"--osd", "0%"}},      {"EmptySoftwareVersion", {"--software-version", ""}},
    };
    std::vector<BadCase> cases;
    for (const auto& [name, option] : options) {
        cases.push_back({name,
                         [option](Workspace& ws) {
                             // The option is captured by value because this runs long after the
                             // local options list is gone. A markerAt of -1 builds an image with
                             // no settings marker.
                             std::vector<std::string> args{
                                 ws.put("flat.bin", buildImage(ImageSpec{.markerAt = -1}))};
                             args.insert(args.end(), option.begin(), option.end());
                             return args;
                         },
                         cli::kExitRefused, std::string(messages::kNoSettingsBlock)});
    }
    return cases;
}

class SettingsWithoutBlock : public BadInput {};

TEST_P(SettingsWithoutBlock, IsRefusedWhateverItsValue) {
    expectRefusedTwice(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Options, SettingsWithoutBlock, ::testing::ValuesIn(aloneWithoutBlock()),
                         test::CaseName{});

struct VersionCase {
    std::string name;
    std::string utf8;
    std::string cp936;  // the 34 bytes expected in the field
};

class FullSoftwareVersion : public ::testing::TestWithParam<VersionCase> {};

TEST_P(FullSoftwareVersion, IsStoredWhole) {
    const VersionCase& c = GetParam();
    // Guards the test data itself: a shorter expected value would no longer fill the field to its
    // last byte.
    ASSERT_EQ(c.cp936.size(), 34u);
    Workspace ws;
    const CliRun r = compose({ws.source(), "--software-version", c.utf8}, ws.output());
    ASSERT_EQ(r.code, cli::kExitOk) << r.err;
    const auto out = test::readFile(ws.output());
    constexpr std::size_t kField = 0x108 + test::kBlockVersion;
    EXPECT_EQ(std::string(out.begin() + kField, out.begin() + kField + 34), c.cp936);
    // The field ends where the language list starts: nothing past it may change.
    const auto source = test::readFile(ws.source());
    // A terminator or padding written after a full field would land in the language list, and this
    // comparison would catch it.
    EXPECT_TRUE(std::equal(out.begin() + kField + 34, out.end(), source.begin() + kField + 34));
}

std::string repeated(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) {
        all += text;
    }
    return all;
}

// The limit counts code page 936 bytes, not UTF-8 bytes: 17 two-byte characters take 51 bytes in
// UTF-8 but 34 when stored, and 32 letters plus one such character take 35 but are stored as 34.
INSTANTIATE_TEST_SUITE_P(
    Versions, FullSoftwareVersion,
    ::testing::Values(VersionCase{"Ascii", std::string(34, 'v'), std::string(34, 'v')},
                      VersionCase{"TwoByteCharacters", repeated("测", 17),
                                  repeated("\xB2\xE2", 17)},
                      VersionCase{"EndsInATwoByteCharacter", std::string(32, 'v') + "试",
                                  std::string(32, 'v') + "\xCA\xD4"}),
    test::CaseName{});

}  // namespace
}  // namespace bintool::badinput
