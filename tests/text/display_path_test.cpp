// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/display_path.h"

#include <gtest/gtest.h>

namespace bintool {
namespace {

TEST(DisplayPath, EscapesControlCharactersOnly) {
    const std::pair<std::string, std::string> cases[] = {
        {"/tmp/plain name.bin", "/tmp/plain name.bin"},
        {"a\nNew FlashMap build success!\n.bin", "a\\nNew FlashMap build success!\\n.bin"},
        {"tab\there\rcr", "tab\\there\\rcr"},
        {std::string("nul\0x", 5), "nul\\x00x"},
        {"\x1B[31mred\x7F", "\\x1B[31mred\\x7F"},
        {"频道/列表.xls", "频道/列表.xls"},  // UTF-8 stays as it is
        {"back\\slash", "back\\slash"},
        // C1 controls in UTF-8, as Enigma2 names carry them; other two-byte letters stay.
        {"\xC2\x86ZDF\xC2\x87 HD\xC2\x9B\xC2\xA0", "\\u0086ZDF\\u0087 HD\\u009B\xC2\xA0"},
        {"cut \xC2", "cut \xC2"},
    };
    for (const auto& [path, shown] : cases) {
        EXPECT_EQ(displayPath(path), shown);
    }
}

}  // namespace
}  // namespace bintool
