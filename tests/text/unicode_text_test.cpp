// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/unicode_text.h"

#include <gtest/gtest.h>

#include "text/code_page.h"

namespace bintool {
namespace {

// A name typed decomposed is stored as the composed one is, in every code page that holds it.
TEST(CodePageNames, DecomposedLettersAreStoredAsTheComposedOnes) {
    const struct {
        unsigned codePage;
        const char* typed;
        const char* stored;
    } cases[] = {
        {1252, "Cafe\xCC\x81", "Caf\xE9"},
        {1252,
         "Espan\xCC\x83"
         "a",
         "Espa\xF1"
         "a"},
        {1250,
         "C\xCC\x8C"
         "T",
         "\xC8T"},
        {1251, "\xD0\x98\xCC\x86", "\xC9"},  // Й as И + breve
        {936, "\xEF\xA4\xAC", "\xFD\x9C"},   // a compatibility ideograph keeps its own bytes
        {936,
         "\xE8\x8A\x82\xE7\x9B\xAE"
         "e\xCC\x81 1",
         "\xBD\xDA\xC4\xBF\xA8\xA6 1"},  // 节目é, the é typed decomposed after ideographs
        {1258, "e\xCC\x82\xCC\x81", "\xEA\xEC"},  // ế: ê and the acute, as 1258 stores it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        bool lossy = true;
        EXPECT_EQ(CodePage::fromNumber(c.codePage)->fromUtf8(c.typed, &lossy), c.stored);
        EXPECT_FALSE(lossy);
    }
}

TEST(UnicodeText, FoldsCaseDropsControlCodesAndRepairsUtf8) {
    EXPECT_EQ(foldedCase("ESPA\xC3\x91"
                         "A Stra\xC3\x9F"
                         "e"),
              foldedCase("espa\xC3\xB1"
                         "a STRASSE"));
    EXPECT_EQ(foldedCase("Espan\xCC\x83"
                         "a"),
              foldedCase("ESPA\xC3\x91"
                         "A"));
    EXPECT_EQ(composedText("A\xFF\xCC\x81"), "A\xFF\xCC\x81");  // not UTF-8: left as it is
    EXPECT_EQ(withoutControlCodes("\xC2\x86"
                                  "GOD\xC2\x87 \x1B[2J\x7F"
                                  "Ch\xC2\x9B"
                                  "\xC2\xA0"
                                  "x"),
              "GOD [2JCh\xC2\xA0x");
    EXPECT_EQ(withoutControlCodes("bad \xC2 byte"), "bad \xC2 byte");
    EXPECT_EQ(validUtf8("ok \xC3\xA9 \xFF \xC3 \xE4\xB8"),
              "ok \xC3\xA9 \xEF\xBF\xBD \xEF\xBF\xBD "
              "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace bintool
