// SPDX-License-Identifier: GPL-3.0-or-later
// Logo and font files that must be refused. Tests run as root in CI, where chmod 000 does not
// stop a read: a missing file and a folder stand for files that cannot be read.

#include <cstdint>
#include <string>
#include <vector>

#include "bad_input.h"
#include "support/case_name.h"
#include "text/messages.h"

namespace bintool::badinput {
namespace {

// Region sizes of the default test image: the logo from 0x40000 to 24 bytes before the end,
// the font from 0x10000 to 0x30000.
constexpr std::size_t kLogoRegion = 0x60000 - 24 - 0x40000;
constexpr std::size_t kFontRegion = 0x30000 - 0x10000;

struct Kind {
    const char* option;
    char tag;
    char otherTag;
    std::size_t region;
    std::string_view notTagged;
    std::string_view tooLarge;
};
const Kind kLogo{"--logo", 'E', 'F', kLogoRegion, messages::kNotLogoFile, messages::kLogoTooLarge};
const Kind kFont{"--font", 'F', 'E', kFontRegion, messages::kNotFontFile, messages::kFontTooLarge};

ArgsMaker fileOf(const Kind& kind, std::vector<std::uint8_t> bytes) {
    return [option = kind.option, bytes](Workspace& ws) -> std::vector<std::string> {
        return {ws.source(), option, ws.put("part.bin", bytes)};
    };
}

std::vector<BadCase> casesFor(const Kind& k, const std::string& prefix) {
    const auto name = [&](const char* what) { return prefix + what; };
    return {
        {name("Empty"), fileOf(k, {}), cli::kExitRefused, std::string(k.notTagged)},
        {name("Untagged"), fileOf(k, test::taggedFile(100, 'X')), cli::kExitRefused,
         std::string(k.notTagged)},
        {name("TaggedForTheOtherRegion"), fileOf(k, test::taggedFile(100, k.otherTag)),
         cli::kExitRefused, std::string(k.notTagged)},
        {name("OnlyTheTagInLowerCase"), fileOf(k, {static_cast<std::uint8_t>(k.tag + 32)}),
         cli::kExitRefused, std::string(k.notTagged)},
        {name("OneByteTooLarge"), fileOf(k, test::taggedFile(k.region + 1, k.tag)),
         cli::kExitRefused, std::string(k.tooLarge)},
        {name("FarTooLarge"), fileOf(k, test::taggedFile(0x100001, k.tag)), cli::kExitRefused,
         std::string(k.tooLarge)},
        {name("Missing"),
         [option = k.option](Workspace& ws) -> std::vector<std::string> {
             return {ws.source(), option, ws.dir.file("none.bin")};
         },
         cli::kExitRefused, "none.bin"},
        {name("Folder"),
         [option = k.option](Workspace& ws) -> std::vector<std::string> {
             return {ws.source(), option, ws.dir.path().string()};
         },
         cli::kExitRefused, "it is a folder"},
    };
}

std::vector<BadCase> allCases() {
    auto cases = casesFor(kLogo, "Logo");
    const auto font = casesFor(kFont, "Font");
    cases.insert(cases.end(), font.begin(), font.end());
    return cases;
}

class TaggedFile : public BadInput {};
TEST_P(TaggedFile, IsRefusedAndNothingIsWritten) {
    expectRefusedTwice(GetParam());
}
INSTANTIATE_TEST_SUITE_P(Cases, TaggedFile, ::testing::ValuesIn(allCases()), test::CaseName{});

// The largest file that fits is placed: the refusal above is one byte, not a rounding.
TEST(TaggedFileLimit, AFileThatJustFitsIsPlaced) {
    for (const Kind* k : {&kLogo, &kFont}) {
        Workspace ws;
        const std::string part = ws.put("part.bin", test::taggedFile(k->region, k->tag));
        const CliRun r = runCli({"compose", ws.source(), "-o", ws.output(), k->option, part});
        EXPECT_EQ(r.code, cli::kExitOk) << k->option << ": " << r.err;
    }
}

}  // namespace
}  // namespace bintool::badinput
