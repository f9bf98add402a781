#pragma once
// The 24-byte records of the channel database and the row values they are built from.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "image/database_region.h"

namespace bintool {

inline constexpr std::size_t kSatelliteNameSize = 14;
inline constexpr std::size_t kProgramNameLimit = 12;

// A satellite row's values as staged: the flag fields hold only the bits the record keeps.
struct SatelliteFields {
    std::uint16_t longitude = 0;
    std::uint16_t localFre1 = 0;
    std::uint16_t localFre2 = 0;
    std::uint8_t lnb12V = 0;    // 1 bit
    std::uint8_t tone22K = 0;   // 1 bit
    std::uint8_t diseqc = 0;    // 3 bits
    std::uint8_t diseqc12 = 0;  // 1 bit
    std::array<std::uint8_t, kSatelliteNameSize> name{};
};

// What a flat program record carries of the last satellite row parsed.
struct CurrentSatellite {
    std::uint16_t localFre1 = 0;
    std::uint8_t diseqc = 0;
    std::uint8_t tone22K = 0;
    bool operator==(const CurrentSatellite&) const = default;
};

struct ProgramFields {
    std::uint16_t fre = 0;
    std::uint16_t symbolRate = 0;
    std::uint16_t videoPid = 0;     // 13 bits
    std::uint16_t audioPid = 0;     // 13 bits
    std::uint16_t pcrPid = 0;       // 13 bits
    std::uint8_t polarisation = 0;  // 0 horizontal, 1 vertical
    std::uint8_t scramble = 0;
    std::uint8_t hide = 0;
    std::uint8_t trackMode = 0;
    std::array<std::uint8_t, kProgramNameLimit> name{};
};

// Zero-fills the field, then copies the name's bytes to its start (at most the field's size).
template <std::size_t N>
void setName(std::array<std::uint8_t, N>& field, std::string_view bytes) {
    field.fill(0);
    std::copy_n(bytes.begin(), std::min(bytes.size(), N), field.begin());
}

CurrentSatellite currentSatelliteOf(const SatelliteFields& satellite);

std::uint8_t satelliteFlags(const SatelliteFields& satellite);
std::uint32_t pidWord(const ProgramFields& program, DatabaseLayout layout,
                      const CurrentSatellite& current);
std::uint16_t pcrWord(const ProgramFields& program);

RecordBytes encodeSatelliteRecord(const SatelliteFields& satellite,
                                  std::uint16_t groupProgramCount);
RecordBytes encodeGroupedProgramRecord(const ProgramFields& program);
RecordBytes encodeFlatProgramRecord(const ProgramFields& program, const CurrentSatellite& current);
// The form the layout asks for.
RecordBytes encodeProgramRecord(const ProgramFields& program, DatabaseLayout layout,
                                const CurrentSatellite& current);

}  // namespace bintool
