// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Names that do not survive the chosen code page: characters it cannot hold become "?" when
// they are stored, and bytes it does not define read as U+FFFD. What is stored stays as it
// is; this finds them so that the user hears of it, as data for each shell to word.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "text/code_page.h"

namespace bintool {

struct NameLoss {
    enum class Kind : std::uint8_t {
        CharactersLost,  // UTF-8 names stored with "?" for characters the code page lacks
        NotValidText,    // stored names with bytes the code page does not define
    };
    static constexpr std::size_t kNamesShown = 3;

    Kind kind = Kind::CharactersLost;
    unsigned codePage = 0;
    std::size_t count = 0;  // names affected
    // The first kNamesShown of them as they read in codePage: with "?" or U+FFFD.
    std::vector<std::string> firstNames;
    // The first accepted code page that holds every name of the list, if one does. Stored
    // names are read by the double-byte code pages only: a single-byte one reads almost any
    // bytes as some text, so that it reads them says nothing of what they were written in.
    std::optional<unsigned> holdingCodePage;

    bool empty() const { return count == 0; }
    bool operator==(const NameLoss&) const = default;
};

// UTF-8 names about to be encoded in `codePage`.
NameLoss findLostCharacters(std::span<const std::string> utf8Names, const CodePage& codePage);
// Names stored as `codePage` bytes (an image's).
NameLoss findUnreadableNames(std::span<const std::string> storedNames, const CodePage& codePage);

}  // namespace bintool
