// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/name_loss.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/case_name.h"

namespace bintool {
namespace {

using test::CaseName;

// Judges names against a code page from both sides: text that the code page cannot write, and
// stored bytes that it cannot read. The cases of the table run through one parameterised test,
// where a lost character shows as ? and at most three names are listed however many are counted.
// The byte test makes its input by writing with one code page and reading with another, and
// expects U+FFFD for what cannot be read.
struct LossCase {
    const char* name;
    unsigned codePage;
    std::vector<std::string> names;
    std::size_t count;
    std::vector<std::string> firstNames;
    std::optional<unsigned> holdingCodePage;
};

void PrintTo(const LossCase& c, std::ostream* os) {
    *os << c.name;
}

class LostCharacters : public ::testing::TestWithParam<LossCase> {};

TEST_P(LostCharacters, CountsTheNamesShowsTheFirstThreeAndFindsACodePageForAll) {
    const LossCase& c = GetParam();
    const NameLoss loss = findLostCharacters(c.names, *CodePage::fromNumber(c.codePage));
    EXPECT_EQ(loss.kind, NameLoss::Kind::CharactersLost);
    EXPECT_EQ(loss.count, c.count);
    EXPECT_EQ(loss.firstNames, c.firstNames);
    EXPECT_EQ(loss.holdingCodePage, c.holdingCodePage);
    // The kind is CharactersLost even with a count of 0, as in NamesThatFit, so empty() and not
    // the kind tells that nothing was lost.
    EXPECT_EQ(loss.empty(), c.count == 0);
    if (!loss.empty()) {
        EXPECT_EQ(loss.codePage, c.codePage);
    }
}

// In the first case four names are lost, but the fourth, 新闻频道, is only counted. In the last, no
// code page is found for Chinese beside the accented ά.
INSTANTIATE_TEST_SUITE_P(
    Names, LostCharacters,
    ::testing::Values(
        LossCase{"SimplifiedChineseIn950",
                 950,
                 {"中央电视台", "凤凰卫视", "CCTV-1", "湖南卫视", "新闻频道"},
                 4,
                 {"中央??台", "?凰??", "湖南??"},
                 936},
        LossCase{"UkrainianAndSerbianIn936",
                 936,
                 {"Україна", "Первый", "Ђаво"},
                 2,
                 {"Укра?на", "?аво"},
                 1251},
        LossCase{"NamesThatFit", 936, {"CCTV-1", "中央电视台", "Первый", ""}, 0, {}, std::nullopt},
        LossCase{"ChineseBesideAccentedGreek",
                 1253,
                 {"ΕΡΤ", "中文", "Ελλάδα"},
                 1,
                 {"??"},
                 std::nullopt}),
    CaseName());

// Bytes of names written in 1251, loaded as 936: the double-byte code pages are asked which
// reads them all; the single-byte ones read nearly any bytes, so they are not offered.
TEST(UnreadableNames, StoredBytesAreJudgedAsTheCodePageReadsThem) {
    const CodePage cyrillic = *CodePage::fromNumber(1251);
    const std::vector<std::string> written{cyrillic.fromUtf8("Россия"), "CCTV",
                                           cyrillic.fromUtf8("Мир")};
    const CodePage gbk = *CodePage::fromNumber(936);
    // Россия is D0 EE F1 F1 E8 FF in 1251; 936 reads the bytes in pairs, and FF cannot end one.
    // Мир is CC E8 F0, which leaves F0 without a partner.
    const NameLoss loss = findUnreadableNames(written, gbk);
    EXPECT_EQ(loss.kind, NameLoss::Kind::NotValidText);
    EXPECT_EQ(loss.count, 2u);
    ASSERT_EQ(loss.firstNames.size(), 2u);
    EXPECT_EQ(loss.firstNames[0], gbk.toUtf8(written[0]));
    EXPECT_NE(loss.firstNames[0].find("\xEF\xBF\xBD"), std::string::npos);
    EXPECT_EQ(loss.holdingCodePage, std::nullopt);

    // 0x80 is the euro sign in 936 and no character in 932.
    const NameLoss euro = findUnreadableNames(std::vector<std::string>{"\x80 TV", "CCTV"},
                                              *CodePage::fromNumber(932));
    EXPECT_EQ(euro.count, 1u);
    EXPECT_EQ(euro.firstNames, std::vector<std::string>{"\xEF\xBF\xBD TV"});
    EXPECT_EQ(euro.holdingCodePage, 936u);
}

}  // namespace
}  // namespace bintool
