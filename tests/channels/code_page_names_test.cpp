// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <variant>

#include "channels/readback/export_channels.h"
#include "import_fixtures.h"
#include "support/script_names.h"
#include "workbook/cell_text.h"

namespace bintool {
namespace {

using test::decoded;
using test::imported;
using test::programRow;
using test::Region;
using test::Row;
using test::satelliteRow;

// Stores channel names in legacy code pages and checks that they come back as expected. A name is
// imported as a sheet row into a region of fixed-size records, whose raw name bytes are compared
// with what CodePage encodes and cuts. The region is then decoded to a list, and in the round-trip
// test exported and imported again, so the first region serves as reference for the second. The
// parameterised tests run once for each entry of test::kScriptNames.
constexpr std::size_t kSatelliteNameAt = 10;  // in a satellite record
constexpr std::size_t kGroupedNameAt = 10;    // in a Grouped program record
constexpr std::size_t kProgramNameBytes = 12;

// The result is dereferenced unchecked, so the script table may only name code pages that
// fromNumber knows.
CodePage pageOf(const test::ScriptName& s) {
    return *CodePage::fromNumber(s.codePage);
}

// Takes the full width including any padding, so a comparison also covers the bytes behind the
// name. There is no bounds check: the record must exist in the region.
std::string field(const Region& r, std::size_t record, std::size_t at, std::size_t width) {
    const auto begin = r.bytes.begin() + static_cast<std::ptrdiff_t>(record * kRecordSize + at);
    return std::string(begin, begin + static_cast<std::ptrdiff_t>(width));
}

// resize would also shorten a longer string at any byte, even inside a character. The callers
// therefore pass bytes that page.cut has already limited to the width, and only NULs are added
// here.
std::string padded(std::string_view bytes, std::size_t width) {
    std::string out(bytes);
    out.resize(width, '\0');
    return out;
}

// The exported sheet as the rows an import reads back.
std::vector<Row> rowsOf(const ChannelExport& e) {
    std::vector<Row> rows;
    // Starts at 1 to leave out the sheet's first row, since the rows given to imported() begin
    // directly with a satellite or a program.
    for (std::size_t r = 1; r < e.sheet.rows.size(); ++r) {
        Row row;
        for (const WrittenCell& cell : e.sheet.rows[r]) {
            if (const auto* text = std::get_if<std::string>(&cell)) {
                row.push_back(*text);
            } else if (const auto* number = std::get_if<double>(&cell)) {
                row.push_back(numberCellText(*number));
            } else {
                // A cell without a value still takes its place; dropping it would move the later
                // cells into the wrong columns.
                row.emplace_back();
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

class MarketNames : public ::testing::TestWithParam<test::ScriptName> {};

TEST_P(MarketNames, AreStoredInTheirCodePageAndCutWithoutSplittingACharacter) {
    const CodePage page = pageOf(GetParam());
    const std::string bytes = page.fromUtf8(GetParam().name);
    // The "#" marks a satellite row and is not part of the stored name, so the expected bytes
    // below lack it. The satellite becomes record 0 and the program record 1.
    const Region r = imported({satelliteRow("#" + GetParam().name), programRow(GetParam().name)},
                              DatabaseLayout::Grouped, 40, page);
    EXPECT_EQ(field(r, 0, kSatelliteNameAt, kSatelliteNameSize),
              padded(page.cut(bytes, kSatelliteNameSize), kSatelliteNameSize));
    // A cut that respects characters can end short of the field. One single-byte character and six
    // double-byte ones make 13 bytes; 11 are kept and one NUL fills the twelfth.
    EXPECT_EQ(field(r, 1, kGroupedNameAt, kProgramNameBytes),
              padded(page.cut(bytes, kProgramNameBytes), kProgramNameBytes));

    const ChannelList list = decoded(r, DatabaseLayout::Grouped, page);
    // The message is only evaluated when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(list.warnings.empty()) << list.warnings.front().text();
    EXPECT_EQ(list.programs.at(0).name, page.toUtf8(page.cut(bytes, kProgramNameBytes)));
    if (bytes.size() <= kProgramNameBytes) {
        EXPECT_EQ(list.programs.at(0).name, GetParam().name);
    }
}

TEST_P(MarketNames, StrictNamesRefuseWhatTakesMoreThanTwelveBytesInTheCodePage) {
    const CodePage page = pageOf(GetParam());
    // The limit counts encoded bytes, not characters or UTF-8 bytes: six Chinese characters take
    // 18 bytes in UTF-8 but 12 in code page 936, and so fit.
    const bool fits = page.fromUtf8(GetParam().name).size() <= kProgramNameBytes;
    ErrorLog log;
    StagedRows staged;
    const ComposedDatabase db =
        composeDatabase(test::sheetOf({programRow(GetParam().name)}),
                        {40 * kRecordSize, DatabaseLayout::Flat, false, page}, log, staged);
    EXPECT_EQ(db.end == ComposedDatabase::End::Accepted, fits);
    EXPECT_EQ(log.lines().size(), fits ? 0u : 1u);
}

TEST_P(MarketNames, ACharacterTheCodePageCannotHoldIsStoredAsQuestionMark) {
    const CodePage page = pageOf(GetParam());
    // The "1" shows that the replacement takes one position and that the text after it survives.
    const Region r =
        imported({programRow(GetParam().foreign + "1")}, DatabaseLayout::Flat, 40, page);
    const ChannelList list = decoded(r, DatabaseLayout::Flat, page);
    EXPECT_EQ(list.programs.at(0).name, "?1");
}

TEST_P(MarketNames, ExportedAndImportedAgainGiveTheSameBytes) {
    const CodePage page = pageOf(GetParam());
    for (const DatabaseLayout layout : {DatabaseLayout::Grouped, DatabaseLayout::Flat}) {
        const Region first = imported(
            {satelliteRow("#" + GetParam().name), programRow(GetParam().name)}, layout, 40, page);
        const ChannelExport e = exportChannels(decoded(first, layout, page));
        EXPECT_TRUE(e.notRoundTripping.empty()) << e.notRoundTripping.front().text();
        // Compares the whole region, not just the names. A name cut by the first import is
        // exported in its cut form, so the second import has nothing left to cut.
        EXPECT_EQ(imported(rowsOf(e), layout, 40, page).bytes, first.bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(Markets, MarketNames, ::testing::ValuesIn(test::kScriptNames),
                         [](const auto& p) { return std::string(p.param.script); });

TEST(MarketNames, MixedScriptsKeepWhatTheCodePageHolds) {
    const CodePage cyrillic = *CodePage::fromNumber(1251);
    const Region r = imported({programRow("Мир 中国 TV")}, DatabaseLayout::Flat, 40, cyrillic);
    EXPECT_EQ(decoded(r, DatabaseLayout::Flat, cyrillic).programs.at(0).name, "Мир ?? TV");
}

}  // namespace
}  // namespace bintool
