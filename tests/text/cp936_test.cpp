/*
 * Pins exact results for the conversions between UTF-8 and code page 936, the length cut on such
 * bytes, and the version text built from two four-part records. The conversion tests compare
 * literal bytes in both directions and also watch the flag that reports a lost character. The cut
 * and version tests are table-driven: each row holds the inputs and the one accepted result.
 */
#include <gtest/gtest.h>

#include "text/cp936.h"
#include "text/version.h"

namespace bintool {
namespace {

TEST(Cp936, RoundTripsChineseAndAscii) {
    const std::string utf8 = "V2.1 星河-S2";
    const std::string bytes = utf8ToCp936(utf8);
    EXPECT_EQ(bytes, std::string("V2.1 \xD0\xC7\xBA\xD3-S2"));
    EXPECT_EQ(cp936ToUtf8(bytes), utf8);
}

TEST(Cp936, CharactersTheCodePageCannotHoldBecomeQuestionMarks) {
    bool lossy = false;
    EXPECT_EQ(utf8ToCp936("a\xF0\x9F\x98\x80"
                          "b",
                          &lossy),
              "a?b");  // an emoji
    EXPECT_TRUE(lossy);
    EXPECT_EQ(utf8ToCp936("a\xFF"
                          "b",
                          &lossy),
              "a?b");  // not UTF-8 at all
    // The flag is still true from the calls above, so a false here shows that a clean conversion
    // resets it instead of leaving it alone.
    utf8ToCp936("plain", &lossy);
    EXPECT_FALSE(lossy);
}

TEST(Cp936, InvalidBytesShowAsReplacementCharacter) {
    EXPECT_EQ(cp936ToUtf8("A\x81"), "A\xEF\xBF\xBD");  // a lead byte without its trail byte
    // 0xFF starts no pair, so it is replaced alone and the A after it survives.
    EXPECT_EQ(cp936ToUtf8(std::string_view("\xFF\x41", 2)),
              "\xEF\xBF\xBD"
              "A");
}

struct CutCase {
    std::string text;  // code page 936 bytes
    std::size_t max;
    std::string expected;
};

class CutCp936 : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutCp936, NeverSplitsADoubleByteCharacter) {
    EXPECT_EQ(cutCp936(GetParam().text, GetParam().max), GetParam().expected);
}

// The limit counts bytes, not characters: with five bytes allowed, D1 would stay without EB, so
// four are kept. A limit beyond the end returns the text whole.
INSTANTIATE_TEST_SUITE_P(
    Cases, CutCp936,
    ::testing::Values(CutCase{"abcdef", 4, "abcd"}, CutCase{"abc", 12, "abc"},
                      CutCase{"ab\xD6\xD0\xD1\xEB", 4, "ab\xD6\xD0"},  // 中央: cut between
                      CutCase{"ab\xD6\xD0\xD1\xEB", 5, "ab\xD6\xD0"},  // would split 央
                      CutCase{"a\xD6\xD0", 2, "a"}, CutCase{"", 3, ""}));

struct VersionCase {
    VersionQuad product;
    VersionQuad file;
    const char* expected;
};

class VersionText : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionText, FormatsProductAndFileParts) {
    EXPECT_EQ(formatVersionText(GetParam().product, GetParam().file), GetParam().expected);
}

// The product's last three parts are joined without padding or dots, so 1, 10, 2, 3 gives V1.1023.
// File parts are padded to two digits but never shortened: 100, 0, 5, 65535 gives 100, 00, 05,
// 65535.
INSTANTIATE_TEST_SUITE_P(
    Cases, VersionText,
    ::testing::Values(VersionCase{{1, 0, 0, 3}, {7, 8, 30, 11}, "V1.003 Build 07083011"},
                      VersionCase{{1, 10, 2, 3}, {7, 8, 30, 11}, "V1.1023 Build 07083011"},
                      VersionCase{{1, 0, 0, 3}, {100, 0, 5, 65535}, "V1.003 Build 100000565535"}));

TEST(VersionText, ThisBuildCarriesItsRecord) {
    // The expected text is a literal, so a change to the build's version record must be matched
    // here.
    EXPECT_EQ(GetVersionText(), "V1.003 Build 07083011");
}

}  // namespace
}  // namespace bintool
