// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The values a sheet row may hold, shared by the row steps that test them and by the export
// that predicts which rows an import would refuse.

#include <algorithm>
#include <array>
#include <cstdint>

namespace bintool {

inline constexpr std::array<std::uint16_t, 6> kLnbFrequencies{5150,  5750,  9750,
                                                              10600, 10750, 11300};
inline constexpr unsigned kMaxLongitude = 3600;
inline constexpr unsigned kMaxDiseqc = 4;
inline constexpr unsigned kMinFre = 3000, kMaxFre = 13450;
inline constexpr unsigned kMinSymbolRate = 1, kMaxSymbolRate = 45000;

inline bool isLnbFrequency(unsigned value) {
    return std::find(kLnbFrequencies.begin(), kLnbFrequencies.end(), value) !=
           kLnbFrequencies.end();
}

inline bool isAcceptedFre(unsigned value) {
    return value >= kMinFre && value <= kMaxFre;
}

inline bool isAcceptedSymbolRate(unsigned value) {
    return value >= kMinSymbolRate && value <= kMaxSymbolRate;
}

}  // namespace bintool
