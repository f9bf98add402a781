// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Finding programs anywhere in a channel list by what a technician types: a name, a frequency
// ("3760"), a frequency and polarisation ("3760 H"), a PID ("pid:512"), a symbol rate
// ("27500" or "sr:27500") or a flag ("scrambled", "hidden", or the Chinese window's words).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "channels/channel_list.h"

namespace bintool {

// Text compared as the window's name sort compares it: without regard to case or to the
// width of a character (full-width "ＣＣＴＶ" is "cctv"). UTF-8 in and out.
std::string searchFolded(std::string_view utf8);

// One word of a search. A program matches a search when it matches every word.
struct SearchTerm {
    enum class Kind : std::uint8_t {
        Text,        // in the program's or its satellite's name
        Number,      // the frequency or symbol rate, or in a name
        Frequency,   // with its polarisation: "3760 H", "3760H"
        Pid,         // the video, audio or PCR PID
        SymbolRate,  // "sr:27500"
        Scrambled,
        Hidden
    };
    Kind kind = Kind::Text;
    std::string text;               // folded, for the name tests
    unsigned number = 0;            // Number, Frequency, Pid, SymbolRate
    std::uint8_t polarisation = 0;  // Frequency: 0 horizontal, 1 vertical
    bool operator==(const SearchTerm&) const = default;
};

// The words of a search; none for a text of nothing but spaces.
std::vector<SearchTerm> parseSearch(std::string_view utf8);

struct SearchHits {
    std::vector<std::size_t> programs;      // ascending: region order, satellite by satellite
    std::vector<std::size_t> perSatellite;  // hits among each satellite's programs
    std::size_t uncounted = 0;              // hits among the programs no satellite counts
    std::vector<char> satellitesNamed;      // satellites whose name holds every word
    bool active = false;                    // the search had words; else nothing is a hit

    bool isHit(std::size_t program) const;
};

SearchHits searchPrograms(const ChannelList& list, const std::vector<SearchTerm>& terms);
SearchHits searchPrograms(const ChannelList& list, std::string_view utf8);

// The hit after (`forward`) or before `from`, round the list's end; without `from`, the first
// or the last hit. None without hits.
std::optional<std::size_t> nextHit(const SearchHits& hits, std::optional<std::size_t> from,
                                   bool forward);

}  // namespace bintool
