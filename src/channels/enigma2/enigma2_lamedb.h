// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An Enigma2 receiver's service list ("lamedb"): its transponders and services, as format 4
// (three lines a service) and format 5 (one line a record) write them.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "channels/enigma2/enigma2_note.h"

namespace bintool {

struct Enigma2TransponderKey {
    std::uint32_t dvbNamespace = 0;
    std::uint16_t tsid = 0;
    std::uint16_t onid = 0;
    auto operator<=>(const Enigma2TransponderKey&) const = default;
};

struct Enigma2Transponder {
    bool satellite = false;  // DVB-S/S2; cable and terrestrial ones carry no position
    std::uint32_t frequencyKHz = 0;
    std::uint32_t symbolRate = 0;  // symbols per second
    int polarisation = 0;          // 0 H, 1 V, 2 circular left, 3 circular right
    int position = 0;              // tenths of a degree east, 0 … 3599
};

struct Enigma2Service {
    std::uint16_t sid = 0;
    Enigma2TransponderKey transponder;
    int type = 0;
    std::string name;  // UTF-8, as the receiver stores it
    // c: items, two decimal digits of cache index and the value in hexadecimal of any length
    // (lamedb pads it to four digits, lamedb5 does not): PIDs and other cached values.
    std::map<int, std::uint32_t> cache;
    bool scrambled = false;  // a C: item is present
    std::uint32_t flags = 0;
    std::size_t line = 0;  // where the service starts, for warnings
};

struct Enigma2Lamedb {
    int format = 0;  // 4 or 5
    std::map<Enigma2TransponderKey, Enigma2Transponder> transponders;
    std::vector<Enigma2Service> services;  // file order
    std::vector<Enigma2Note> warnings;     // malformed lines and items, with their numbers
};

// Parses either format; nullopt with `error` when the text is no lamedb at all.
std::optional<Enigma2Lamedb> parseLamedb(std::string_view text, std::string& error);

// A position as the receiver writes it (tenths, west negative) in tenths east, 0 … 3599.
int eastPosition(long tenths);

}  // namespace bintool
