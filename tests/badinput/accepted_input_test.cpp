// SPDX-License-Identifier: GPL-3.0-or-later
// Input at the edge of what the import takes: it composes, and what the image holds is what
// the workbook said. The cell kinds each land on the side of the rule they belong to.

#include <algorithm>
#include <string>
#include <vector>

#include "bad_input.h"
#include "support/case_name.h"

namespace bintool::badinput {
namespace {

const std::string kFixtures = BINTOOL_FIXTURES_DIR;
const std::string kHeader = "Name,Fre,Symbol,Polar,Video,Audio,Pcr,Scramble,Hide,Track\n";
const std::string kSatellite = "#Astra,192,9750,10600,1,0,2,1\n";
const std::string kProgramTail = ",11836,27500,H,101,102,103,0,0,0\n";

std::string repeated(const std::string& row, std::size_t n) {
    std::string text;
    for (std::size_t i = 0; i < n; ++i) {
        text += row;
    }
    return text;
}

bool holds(const std::vector<std::uint8_t>& image, const std::string& text) {
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());  // unsigned, like the image
    return std::search(image.begin(), image.end(), bytes.begin(), bytes.end()) != image.end();
}

struct AcceptedCase {
    std::string name;
    std::string csv;     // UTF-8, as a spreadsheet application saves it
    std::string stored;  // code page 936 bytes the image must hold; "" to skip
};

class AcceptedWorkbook : public ::testing::TestWithParam<AcceptedCase> {};

TEST_P(AcceptedWorkbook, ComposesWithTheNamesInCodePage936) {
    Workspace ws;
    const std::string workbook = ws.put("channels.csv", GetParam().csv);
    const CliRun r = runCli({"compose", ws.source(), "-o", ws.output(), "--channels", workbook});
    ASSERT_EQ(r.code, cli::kExitOk) << r.err;
    EXPECT_FALSE(ws.names().contains("Error.log"));
    if (!GetParam().stored.empty()) {
        EXPECT_TRUE(holds(test::readFile(ws.output()), GetParam().stored));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AcceptedWorkbook,
    ::testing::Values(
        AcceptedCase{"ChineseNames",
                     kHeader + "#亚洲5号,192,9750,10600,1,0,2,1\n中央电视台" + kProgramTail,
                     "\xD6\xD0\xD1\xEB\xB5\xE7\xCA\xD3\xCC\xA8"},
        AcceptedCase{"CharactersCodePage936CannotHold",
                     kHeader + kSatellite + "Señal 😀" + kProgramTail, "Se?al ?"},
        AcceptedCase{"InvalidUtf8", kHeader + kSatellite + "Bad\xFF\xFEName" + kProgramTail,
                     "Bad??Name"},
        AcceptedCase{"DataRowsTo1500", kHeader + kSatellite + repeated("P" + kProgramTail, 1498),
                     ""},
        AcceptedCase{"Satellites100", kHeader + repeated(kSatellite, 100), ""}),
    test::CaseName{});

// Column E of rows 3…9 holds an integer, a fraction, a date, a boolean, an error, a formula
// and a text (make_fixtures.py beside the workbooks).
struct KindsCase {
    std::string name;
    std::string fixture;
};

class CellKinds : public ::testing::TestWithParam<KindsCase> {};

TEST_P(CellKinds, FractionsBooleansAndErrorsAreRejectedNumbersFormulasAndTextsAreNot) {
    Workspace ws;
    const std::string workbook =
        ws.put(GetParam().fixture, test::readFile(kFixtures + "/badinput/" + GetParam().fixture));
    const CliRun r = runCli({"compose", ws.source(), "-o", ws.output(), "--channels", workbook});
    EXPECT_EQ(r.code, cli::kExitRefused);
    const auto log = test::readFile(ws.dir.file("Error.log"));
    const std::string text(log.begin(), log.end());
    for (int row : {4, 6, 7}) {
        EXPECT_NE(text.find("Line " + std::to_string(row) + " : Program VideoPid"),
                  std::string::npos)
            << "row " << row << " in:\n"
            << text;
    }
    for (int row : {3, 8, 9}) {
        EXPECT_EQ(text.find("Line " + std::to_string(row) + " :"), std::string::npos)
            << "row " << row << " in:\n"
            << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, CellKinds,
                         ::testing::Values(KindsCase{"Xlsx", "typed.xlsx"},
                                           KindsCase{"Ods", "typed.ods"}),
                         test::CaseName{});

}  // namespace
}  // namespace bintool::badinput
