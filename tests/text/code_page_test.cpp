// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/code_page.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "support/script_names.h"
#include "text/legacy_code_pages.h"
#include "text/unicode_text.h"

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
                                           // an undefined pair: the character after it stays
                                           InvalidCase{949, "\xA2\xE8Z", "\xEF\xBF\xBDZ"},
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

// Converts with iconv as the program did before it had tables of its own: each sequence
// iconv refuses becomes `replacement`, and `skip` tells how many bytes that sequence takes.
template <typename SkipFn>
std::string straightConversion(const std::string& to, const std::string& from,
                               const std::string& text, std::string_view replacement, SkipFn skip,
                               bool* replaced = nullptr) {
    const iconv_t cd = iconv_open(to.c_str(), from.c_str());
    std::string out;
    char* in = const_cast<char*>(text.data());
    std::size_t left = text.size();
    const auto drain = [&](char** src, std::size_t* srcLeft) {
        char chunk[64];
        char* dst = chunk;
        std::size_t room = sizeof chunk;
        const std::size_t rc = iconv(cd, src, srcLeft, &dst, &room);
        out.append(chunk, static_cast<std::size_t>(dst - chunk));
        return rc != static_cast<std::size_t>(-1) || errno == E2BIG;
    };
    while (left > 0) {
        if (drain(&in, &left)) {
            continue;
        }
        const std::size_t n = skip(reinterpret_cast<const unsigned char*>(in), left);
        in += n;
        left -= n;
        drain(nullptr, nullptr);  // what a decoder held back comes before the replacement
        out += replacement;
        if (replaced != nullptr) {
            *replaced = true;
        }
    }
    drain(nullptr, nullptr);
    iconv_close(cd);
    return out;
}

std::string iconvName(unsigned codePage) {
    return "CP" + std::to_string(codePage);
}

// What iconv makes of the UTF-8 itself, each sequence it refuses as "?", as many bytes as a
// broken sequence announces: names are converted from code points, which must come to the same.
std::string straightFromUtf8(unsigned codePage, const std::string& utf8, bool* replaced = nullptr) {
    const auto skip = [](const unsigned char* in, std::size_t left) {
        const unsigned char lead = in[0];
        const std::size_t announced = lead >= 0xF8   ? 1
                                      : lead >= 0xF0 ? 4
                                      : lead >= 0xE0 ? 3
                                      : lead >= 0xC0 ? 2
                                                     : 1;
        std::size_t n = 1;
        while (n < announced && n < left && (in[n] & 0xC0) == 0x80) {
            ++n;
        }
        return n;
    };
    return straightConversion(iconvName(codePage), "UTF-8", utf8, "?", skip, replaced);
}

// What iconv makes of `bytes` from a fresh start, empty when it refuses them; `incomplete`
// tells whether it found them cut short.
std::optional<std::string> iconvDecodes(unsigned codePage, std::string_view bytes,
                                        bool* incomplete = nullptr) {
    const iconv_t cd = iconv_open("UTF-8", iconvName(codePage).c_str());
    char out[16];
    char* src = const_cast<char*>(bytes.data());
    char* dst = out;
    std::size_t srcLeft = bytes.size();
    std::size_t dstLeft = sizeof out;
    const bool ok = iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<std::size_t>(-1) &&
                    iconv(cd, nullptr, nullptr, &dst, &dstLeft) != static_cast<std::size_t>(-1);
    if (incomplete != nullptr) {
        *incomplete = !ok && errno == EINVAL;
    }
    iconv_close(cd);
    return ok ? std::optional(std::string(out, static_cast<std::size_t>(dst - out))) : std::nullopt;
}

// What iconv makes of the code page's bytes character by character: a byte it finds
// incomplete on its own takes the byte after it, and what it refuses shows as U+FFFD. (Asked
// for many characters at once, iconv's CP949 swallows the character after the refused pair
// A2 E8.)
std::string characterwiseToUtf8(unsigned codePage, std::string_view bytes, bool* replaced) {
    std::string out;
    while (!bytes.empty()) {
        bool incomplete = false;
        std::optional<std::string> decoded =
            iconvDecodes(codePage, bytes.substr(0, 1), &incomplete);
        std::size_t taken = 1;
        if (incomplete && bytes.size() >= 2) {
            decoded = iconvDecodes(codePage, bytes.substr(0, 2));
            taken = 2;
        }
        bytes.remove_prefix(taken);
        if (!decoded) {
            *replaced = true;
        }
        out += decoded.value_or("\xEF\xBF\xBD");
    }
    return out;
}

// As iconv decodes the whole text: the converters of 1255 and 1258 join a letter with the
// mark after it. A refused byte shows as U+FFFD.
std::string straightToUtf8(unsigned codePage, const std::string& bytes, bool* replaced) {
    return straightConversion(
        "UTF-8", iconvName(codePage), bytes, "\xEF\xBF\xBD", [](auto, auto) { return 1; },
        replaced);
}

unsigned numberOf(std::string_view text) {
    return static_cast<unsigned>(std::stoul(std::string(text)));
}

// Every character, in runs of 64 so that a converter that carried anything from one
// character to the next would show it, converts as iconv converts the composed text.
TEST(CodePage, EncodesEveryCharacterAsIconvDoes) {
    std::vector<std::string> runs;
    std::string run;
    for (char32_t c = 0; c < 0x10000; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) {
            continue;
        }
        appendUtf8(run, c);
        if (c % 64 == 63) {
            runs.push_back(std::exchange(run, {}));
        }
    }
    for (const char32_t c : {0x1F4FAu, 0xE0000u, 0xE0041u, 0xE007Fu, 0xE0080u, 0x10FFFFu}) {
        std::string around = "a";
        appendUtf8(around, c);
        runs.push_back(around + "b");
    }
    for (const std::string_view text : CodePage::kAccepted) {
        const unsigned number = numberOf(text);
        for (const std::string& utf8 : runs) {
            bool replaced = false;
            const std::string expected = straightFromUtf8(number, composedText(utf8), &replaced);
            bool lossy = !replaced;
            ASSERT_EQ(page(number).fromUtf8(utf8, &lossy), expected) << number << ": " << utf8;
            ASSERT_EQ(lossy, replaced) << number << ": " << utf8;
        }
    }
}

// The bytes that stand for combining marks (Hebrew points, Vietnamese tones), as iconv reads them.
std::string markBytes(unsigned codePage) {
    std::string marks;
    for (unsigned byte = 0x80; byte < 256; ++byte) {
        const std::string one(1, static_cast<char>(byte));
        const std::string utf8 = iconvDecodes(codePage, one).value_or("");
        // U+0300 … U+036F and U+0591 … U+05C7 begin with CC, CD, D6 or D7 in UTF-8.
        const auto lead = utf8.empty() ? 0 : static_cast<unsigned char>(utf8[0]);
        if (lead == 0xCC || lead == 0xCD || lead == 0xD6 || lead == 0xD7) {
            marks += one;
        }
    }
    return marks;
}

// Every byte alone and in a row, every lead byte with every byte after it, and random bytes,
// many of them marks after letters, decode as iconv decodes them.
TEST(CodePage, DecodesEveryByteAsIconvDoes) {
    std::mt19937 random(936);
    for (const std::string_view text : CodePage::kAccepted) {
        const unsigned number = numberOf(text);
        const CodePage cp = page(number);
        std::vector<std::string> inputs;
        std::string all;
        for (unsigned byte = 0; byte < 256; ++byte) {
            inputs.emplace_back(1, static_cast<char>(byte));
            all += static_cast<char>(byte);
            if (cp.isLeadByte(static_cast<unsigned char>(byte))) {
                std::string pairs;
                for (unsigned trail = 0; trail < 256; ++trail) {
                    pairs += {static_cast<char>(byte), static_cast<char>(trail)};
                }
                inputs.push_back(pairs);
            }
        }
        inputs.push_back(all);
        const std::string marks = markBytes(number);
        for (int i = 0; i < 2000; ++i) {
            std::string bytes(1 + random() % 12, '\0');
            for (char& b : bytes) {
                const unsigned pick = random() % 3;
                b = static_cast<char>(pick == 0                     ? 'a' + random() % 26
                                      : pick == 1 && !marks.empty() ? marks[random() % marks.size()]
                                                                    : random() % 256);
            }
            inputs.push_back(bytes);
        }
        for (const std::string& bytes : inputs) {
            bool replaced = false;
            const bool joinsMarks = !marks.empty();
            const std::string expected = joinsMarks ? straightToUtf8(number, bytes, &replaced)
                                                    : characterwiseToUtf8(number, bytes, &replaced);
            bool invalid = !replaced;
            ASSERT_EQ(cp.toUtf8(bytes, &invalid), expected) << number << ": " << bytes;
            ASSERT_EQ(invalid, replaced) << number << ": " << bytes;
        }
    }
}

// What iconv makes of `bytes` as a whole, by iconv's name of the code page; nullopt when it
// refuses any of them.
std::optional<std::string> iconvWhole(std::string_view iconvName, const std::string& bytes) {
    const iconv_t cd = iconv_open("UTF-8", std::string(iconvName).c_str());
    std::string out(bytes.size() * 4 + 4, '\0');
    char* src = const_cast<char*>(bytes.data());
    char* dst = out.data();
    std::size_t srcLeft = bytes.size();
    std::size_t dstLeft = out.size();
    const bool ok = iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<std::size_t>(-1) &&
                    iconv(cd, nullptr, nullptr, &dst, &dstLeft) != static_cast<std::size_t>(-1);
    iconv_close(cd);
    out.resize(out.size() - dstLeft);
    return ok ? std::optional(out) : std::nullopt;
}

// A file's older code pages read each byte, each pair and random bytes as iconv does, or
// refuse the text where iconv refuses any of it.
TEST(LegacyCodePages, DecodeAsIconvDoes) {
    std::mt19937 random(437);
    for (const LegacyCodePage& page : kLegacyCodePages) {
        std::vector<std::string> inputs;
        std::string all;
        for (unsigned byte = 0; byte < 256; ++byte) {
            inputs.emplace_back(1, static_cast<char>(byte));
            all += static_cast<char>(byte);
            for (unsigned trail = 0; trail < 256 && page.number == 1361; ++trail) {
                inputs.push_back({static_cast<char>(byte), static_cast<char>(trail)});
            }
        }
        inputs.push_back(all);
        for (int i = 0; i < 300; ++i) {
            std::string bytes(1 + random() % 8, '\0');
            for (char& b : bytes) {
                b = static_cast<char>(random() % 256);
            }
            inputs.push_back(bytes);
        }
        for (const std::string& bytes : inputs) {
            ASSERT_EQ(legacyCodePageToUtf8(page.number, bytes), iconvWhole(page.iconvName, bytes))
                << page.number << ": " << bytes;
        }
    }
    EXPECT_EQ(legacyCodePageToUtf8(12345, "ok"), std::nullopt);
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
