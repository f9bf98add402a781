// SPDX-License-Identifier: GPL-3.0-or-later
// --menu-language names a language of the image or its position, read whole: anything else is a
// usage error that lists what the image offers.

#include <string>
#include <vector>

#include "bad_input.h"
#include "support/case_name.h"

namespace bintool::badinput {
namespace {

// Runs compose with different values of --menu-language and checks how they are matched against
// the image's two languages. The refused values go through expectRefusedTwice, which wants the
// usage exit code, the list of languages and an output left as it was. The accepted values run
// once, and the byte the option sets is read back from the written image. The value 00002 counts
// as 2, one past the last position, 1.
const BadCase kCases[] = {
    {"LeadingZerosPastTheList",
     [](Workspace& ws) -> std::vector<std::string> {
         return {ws.source(), "--menu-language", "00002"};
     },
     cli::kExitUsage, "(0 English, 1 Chinese)"},
    {"NumberTooLargeForAnyInteger",
     [](Workspace& ws) -> std::vector<std::string> {
         return {ws.source(), "--menu-language", "99999999999999999999999"};
     },
     cli::kExitUsage, "(0 English, 1 Chinese)"},
    {"Empty",
     [](Workspace& ws) -> std::vector<std::string> {
         return {ws.source(), "--menu-language", ""};
     },
     cli::kExitUsage,
     "--menu-language: \"\" is not one of this image's languages (0 English, "
     "1 Chinese)."},
};

class MenuLanguage : public BadInput {};

TEST_P(MenuLanguage, IsAUsageErrorThatListsTheImagesLanguages) {
    expectRefusedTwice(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Values, MenuLanguage, ::testing::ValuesIn(kCases), test::CaseName{});

struct PositionCase {
    const char* name;
    std::string value;
    std::uint8_t written;
};

class MenuLanguagePosition : public ::testing::TestWithParam<PositionCase> {};

TEST_P(MenuLanguagePosition, SelectsTheWholeNumbersEntry) {
    Workspace ws;
    const CliRun r = compose({ws.source(), "--menu-language", GetParam().value}, ws.output());
    ASSERT_EQ(r.code, cli::kExitOk) << r.err;
    // The settings block of the built image starts at 0x108; kBlockMenu is the offset of the
    // language byte inside it.
    EXPECT_EQ(test::readFile(ws.output())[0x108 + test::kBlockMenu], GetParam().written);
}

// A reader that stopped after four digits would take 00001 for 0, so that case expects 1. A name
// selects its position whatever its letter case: cHINESE writes 1.
INSTANTIATE_TEST_SUITE_P(Values, MenuLanguagePosition,
                         ::testing::Values(PositionCase{"Zero", "0", 0},
                                           PositionCase{"LeadingZeros", "0001", 1},
                                           PositionCase{"FifthDigitCounts", "00001", 1},
                                           PositionCase{"NameInOtherCase", "cHINESE", 1}),
                         test::CaseName{});

}  // namespace
}  // namespace bintool::badinput
