// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/capped_text.h"

#include <gtest/gtest.h>

#include <string>

namespace bintool {
namespace {

// Characters, not bytes, count; a character that does not fit whole is dropped whole.
TEST(CappedText, KeepsWholeCharactersUpToTheCap) {
    const std::string chinese = "\xE4\xB8\xAD";
    // One character short of the cap, so the next character decides what happens at the last free
    // place.
    const std::string nearlyFull(kMaxCellCharacters - 1, 'a');
    // In "multi-byte last" the first of the two Chinese characters takes that place with all three
    // bytes and the second is dropped, so the kept text is two bytes longer than the cap is in
    // characters.
    const struct {
        const char* name;
        std::vector<std::string> pieces;
        std::string kept;
    } cases[] = {
        {"short", {"ab", chinese}, "ab" + chinese},
        {"multi-byte last", {nearlyFull, chinese + chinese}, nearlyFull + chinese},
        {"piece after full", {nearlyFull + "b", "c", chinese}, nearlyFull + "b"},
        {"stray continuation after full", {nearlyFull + "b", "\xB8\xAD", "d"}, nearlyFull + "b"},
        {"huge piece", {std::string(1u << 20, 'x')}, std::string(kMaxCellCharacters, 'x')},
    };
    for (const auto& c : cases) {
        CappedText text;
        for (const std::string& piece : c.pieces) {
            text.append(piece);
        }
        // Comparing inside EXPECT_TRUE keeps a failure message to the name and a byte count
        // instead of two very long texts.
        EXPECT_TRUE(text.str() == c.kept) << c.name << ": " << text.size() << " bytes kept";
    }
    CappedText spaces;
    spaces.append("a");
    // The "a" leaves room for kMaxCellCharacters - 1 of these four billion spaces.
    spaces.append(std::size_t{4000000000}, ' ');
    EXPECT_TRUE(spaces.str() == "a" + std::string(kMaxCellCharacters - 1, ' ')) << spaces.size();
    EXPECT_TRUE(spaces.full());
}

}  // namespace
}  // namespace bintool
