// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/code_page.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "support/script_names.h"

namespace bintool {
namespace {

CodePage page(unsigned number) {
    const std::optional<CodePage> found = CodePage::fromNumber(number);
    EXPECT_TRUE(found.has_value()) << number;
    return found.value_or(CodePage{});
}

TEST(CodePage, AcceptsTheMarketsCodePagesOnly) {
    EXPECT_EQ(CodePage{}.number(), 936u);
    for (const std::string_view text : CodePage::kAccepted) {
        EXPECT_EQ(std::to_string(CodePage::fromText(text)->number()), text);
    }
    EXPECT_EQ(CodePage::fromText("1251")->description(), "Cyrillic");
    for (const char* text : {"", "437", "65001", "1251x", "-936", " 936", "0x3A8"}) {
        EXPECT_FALSE(CodePage::fromText(text).has_value()) << text;
    }
    EXPECT_EQ(CodePage::acceptedList(),
              "936, 950, 932, 949, 874, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258");
}

TEST(CodePage, LeadBytesAreEachCodePagesOwn) {
    for (const std::string_view text : CodePage::kAccepted) {
        const unsigned number = CodePage::fromText(text)->number();
        const bool doubleByte = number == 932 || number == 936 || number == 949 || number == 950;
        EXPECT_EQ(page(number).isDoubleByte(), doubleByte) << number;
        EXPECT_FALSE(page(number).isLeadByte('H')) << number;
    }
    EXPECT_TRUE(page(936).isLeadByte(0x81));
    EXPECT_TRUE(page(936).isLeadByte(0xFE));
    EXPECT_TRUE(page(932).isLeadByte(0x81));
    EXPECT_FALSE(page(932).isLeadByte(0xA1));  // half-width katakana take one byte
    EXPECT_FALSE(page(932).isLeadByte(0xDF));
    EXPECT_TRUE(page(932).isLeadByte(0xE0));
    EXPECT_TRUE(page(949).isLeadByte(0xB0));
    EXPECT_TRUE(page(950).isLeadByte(0xA4));
}

class ScriptNames : public ::testing::TestWithParam<test::ScriptName> {};

TEST_P(ScriptNames, RoundTripThroughTheirCodePage) {
    const CodePage cp = page(GetParam().codePage);
    bool lossy = true;
    const std::string bytes = cp.fromUtf8(GetParam().name, &lossy);
    EXPECT_FALSE(lossy);
    bool invalid = true;
    EXPECT_EQ(cp.toUtf8(bytes, &invalid), GetParam().name);
    EXPECT_FALSE(invalid);
}

TEST_P(ScriptNames, CharactersTheCodePageCannotHoldBecomeQuestionMarks) {
    const CodePage cp = page(GetParam().codePage);
    bool lossy = false;
    EXPECT_EQ(cp.fromUtf8(GetParam().name + GetParam().foreign + "\xF0\x9F\x98\x80", &lossy),
              cp.fromUtf8(GetParam().name) + "??");
    EXPECT_TRUE(lossy);
}

TEST_P(ScriptNames, ACutNeverSplitsACharacter) {
    const CodePage cp = page(GetParam().codePage);
    const std::string bytes = cp.fromUtf8(GetParam().name);
    for (std::size_t max = 0; max <= bytes.size() + 1; ++max) {
        const std::string_view kept = cp.cut(bytes, max);
        const std::size_t whole = std::min(max, bytes.size());
        EXPECT_TRUE(kept.size() == whole || (cp.isDoubleByte() && kept.size() + 1 == whole)) << max;
        EXPECT_EQ(kept, std::string_view(bytes).substr(0, kept.size()));
        bool invalid = true;
        cp.toUtf8(kept, &invalid);
        EXPECT_FALSE(invalid) << max;
    }
}

INSTANTIATE_TEST_SUITE_P(Markets, ScriptNames, ::testing::ValuesIn(test::kScriptNames),
                         [](const auto& p) { return std::string(p.param.script); });

TEST(CodePage, VietnameseIsStoredAsBaseLetterAndToneMark) {
    const CodePage cp = page(1258);
    EXPECT_EQ(cp.fromUtf8("ế"), "\xEA\xEC");  // ê, then the combining acute accent
    EXPECT_EQ(cp.toUtf8("\xEA\xEC"), "ế");
    EXPECT_EQ(cp.toUtf8("Vi\xEA\xF2t"), "Việt");
}

struct InvalidCase {
    unsigned codePage;
    std::string bytes;
    std::string utf8;
};

class InvalidBytes : public ::testing::TestWithParam<InvalidCase> {};

TEST_P(InvalidBytes, ShowAsReplacementCharacters) {
    bool invalid = false;
    EXPECT_EQ(page(GetParam().codePage).toUtf8(GetParam().bytes, &invalid), GetParam().utf8);
    EXPECT_TRUE(invalid);
}

INSTANTIATE_TEST_SUITE_P(Cases, InvalidBytes,
                         ::testing::Values(InvalidCase{936, "A\x81",
                                                       "A\xEF\xBF\xBD"},  // a lead byte alone
                                           InvalidCase{936, std::string("\xFF\x41", 2),
                                                       "\xEF\xBF\xBD"
                                                       "A"},
                                           InvalidCase{932, "\x81", "\xEF\xBF\xBD"},
                                           InvalidCase{1252, "a\x81z", "a\xEF\xBF\xBDz"},
                                           InvalidCase{1251, "\x98", "\xEF\xBF\xBD"},
                                           InvalidCase{874, "\xDB", "\xEF\xBF\xBD"},
                                           InvalidCase{1258, "e\xEC\x81", "\xC3\xA9\xEF\xBF\xBD"}));

TEST(CodePage, BrokenUtf8BecomesQuestionMarks) {
    bool lossy = false;
    EXPECT_EQ(page(1251).fromUtf8("a\xFF"
                                  "b\xD0",
                                  &lossy),
              "a?b?");
    EXPECT_TRUE(lossy);
    page(1251).fromUtf8("plain", &lossy);
    EXPECT_FALSE(lossy);
}

// What iconv makes of the UTF-8 itself, each sequence it refuses as "?", as many bytes as a
// broken sequence announces: names are converted from code points, which must come to the same.
std::string straightFromUtf8(unsigned codePage, const std::string& utf8) {
    const iconv_t cd = iconv_open(("CP" + std::to_string(codePage)).c_str(), "UTF-8");
    std::string out;
    char* in = const_cast<char*>(utf8.data());
    std::size_t left = utf8.size();
    while (left > 0) {
        char chunk[64];
        char* dst = chunk;
        std::size_t room = sizeof chunk;
        const std::size_t rc = iconv(cd, &in, &left, &dst, &room);
        out.append(chunk, static_cast<std::size_t>(dst - chunk));
        if (rc != static_cast<std::size_t>(-1) || errno == E2BIG) {
            continue;
        }
        const auto lead = static_cast<unsigned char>(*in);
        const std::size_t announced = lead >= 0xF8   ? 1
                                      : lead >= 0xF0 ? 4
                                      : lead >= 0xE0 ? 3
                                      : lead >= 0xC0 ? 2
                                                     : 1;
        std::size_t n = 1;
        while (n < announced && n < left && (static_cast<unsigned char>(in[n]) & 0xC0) == 0x80) {
            ++n;
        }
        in += n;
        left -= n;
        out += '?';
    }
    iconv_close(cd);
    return out;
}

TEST(CodePage, ConvertsAsIconvConvertsTheUtf8) {
    const std::string texts[] = {
        "\xE4\xB8\xAD\xE6\x96\x87 CCTV-1",               // ideographs and ASCII
        "Caf\xC3\xA9 \xD0\x9F\xD0\xB5\xD1\x80\xD0\xB2",  // Latin and Cyrillic
        "\xF0\x9F\x93\xBA TV",                           // a character past the BMP
        "a\xC0\xAF"
        "b\xE0\x80\xAF"
        "c",                                  // overlong forms
        "\xED\xA0\x80x",                      // a surrogate
        "\xF4\x90\x80\x80y\xF5\x80\x80\x80",  // past U+10FFFF
        "\xE4\xB8"
        "A\xE4",                     // cut short, then at the end
        "\x80\xBF\xFE\xFF",          // lone continuation and invalid bytes
        "\xF3\xA0\x80\x81tag",       // a tag character
        "\xEF\xBF\xBD\xEF\xBF\xBE",  // U+FFFD and a noncharacter
    };
    for (const unsigned codePage : {936u, 950u, 932u, 949u, 874u, 1250u, 1251u, 1252u, 1258u}) {
        for (const std::string& text : texts) {
            EXPECT_EQ(page(codePage).fromUtf8(text), straightFromUtf8(codePage, text))
                << codePage << ": " << text;
        }
    }
}

}  // namespace
}  // namespace bintool
