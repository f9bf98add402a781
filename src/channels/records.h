// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 24-byte records of the channel database and the row values they are built from. Each
// record's fields are described once, below; the encoders and the decoders both use them.

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "image/database_region.h"
#include "text/big_endian.h"

namespace bintool {

inline constexpr std::size_t kSatelliteNameSize = 14;
inline constexpr std::size_t kProgramNameLimit = 12;

// A run of bytes in a record, and a run of bits in a word (shift counts from bit 0).
struct Field {
    std::size_t at;
    std::size_t width;
};
struct Bits {
    unsigned shift;
    unsigned width;
};

namespace satellite_record {
inline constexpr Field kLongitude{0, 2};
inline constexpr Field kLocalFre1{2, 2};
inline constexpr Field kLocalFre2{4, 2};
inline constexpr Field kGroupProgramCount{6, 2};
inline constexpr Field kFlags{8, 1};
inline constexpr Field kReserved{9, 1};  // always 0
inline constexpr Field kName{10, kSatelliteNameSize};
}  // namespace satellite_record

namespace satellite_flags {
inline constexpr Bits kLnb12V{7, 1};
inline constexpr Bits kTone22K{6, 1};
inline constexpr Bits kDiseqc{3, 3};
inline constexpr Bits kDiseqc12{2, 1};
inline constexpr std::uint32_t kFixedMask = 0x03;  // bits 1 and 0, always 0
}  // namespace satellite_flags

namespace grouped_program_record {
inline constexpr Field kPidWord{0, 4};
inline constexpr Field kFre{4, 2};
inline constexpr Field kSymbolRate{6, 2};
inline constexpr Field kPcrWord{8, 2};
// 14 bytes, of which a name uses at most the first 12: the last two stay 0.
inline constexpr Field kName{10, 14};
}  // namespace grouped_program_record

namespace flat_program_record {
inline constexpr Field kPidWord{0, 4};
inline constexpr Field kLocalFre1{4, 2};
inline constexpr Field kFre{6, 2};
inline constexpr Field kSymbolRate{8, 2};
inline constexpr Field kPcrWord{10, 2};
inline constexpr Field kName{12, kProgramNameLimit};
}  // namespace flat_program_record

namespace pid_word {
inline constexpr Bits kVideoPid{19, 13};
inline constexpr Bits kAudioPid{6, 13};
inline constexpr Bits kDiseqc{3, 3};   // flat form; the grouped form holds kGroupedMark there
inline constexpr Bits kTone22K{2, 1};  // flat form; 0 in the grouped form
inline constexpr Bits kPolarisation{0, 1};
inline constexpr Bits kGroupedBits{1, 5};  // bits 5…1 of the grouped form: always 00100
inline constexpr std::uint32_t kGroupedMark = 0b00100;
inline constexpr std::uint32_t kAlwaysZero = 1u << 1;  // bit 1, in both forms
}  // namespace pid_word

namespace pcr_word {
inline constexpr Bits kPcrPid{3, 13};
inline constexpr Bits kScramble{2, 1};
inline constexpr Bits kHide{1, 1};
inline constexpr Bits kTrackMode{0, 1};
}  // namespace pcr_word

// A field that overruns its record does not compile.
template <Field F>
void put(RecordBytes& r, std::uint32_t v) {
    static_assert(F.at + F.width <= kRecordSize && (F.width == 1 || F.width == 2 || F.width == 4));
    if constexpr (F.width == 4) {
        writeU32BE(std::span<std::uint8_t, 4>(r.data() + F.at, 4), v);
    } else if constexpr (F.width == 2) {
        writeU16BE(std::span<std::uint8_t, 2>(r.data() + F.at, 2), static_cast<std::uint16_t>(v));
    } else {
        r[F.at] = static_cast<std::uint8_t>(v);
    }
}

template <Field F>
std::uint32_t get(const RecordBytes& r) {
    static_assert(F.at + F.width <= kRecordSize && (F.width == 1 || F.width == 2 || F.width == 4));
    if constexpr (F.width == 4) {
        return readU32BE(std::span<const std::uint8_t, 4>(r.data() + F.at, 4));
    } else if constexpr (F.width == 2) {
        return readU16BE(std::span<const std::uint8_t, 2>(r.data() + F.at, 2));
    } else {
        return r[F.at];
    }
}

template <Field F>
std::span<const std::uint8_t, F.width> bytesOf(const RecordBytes& r) {
    static_assert(F.at + F.width <= kRecordSize);
    return std::span<const std::uint8_t, F.width>(r.data() + F.at, F.width);
}

inline constexpr std::uint32_t mask(Bits b) {
    return (1u << b.width) - 1u;
}
inline constexpr std::uint32_t pack(Bits b, std::uint32_t v) {
    return (v & mask(b)) << b.shift;
}
inline constexpr std::uint32_t unpack(Bits b, std::uint32_t word) {
    return word >> b.shift & mask(b);
}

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
    bool operator==(const SatelliteFields&) const = default;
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
    bool operator==(const ProgramFields&) const = default;
};

// Zero-fills the field, then copies the name's bytes to its start (at most the field's size).
template <std::size_t N>
void setName(std::array<std::uint8_t, N>& field, std::string_view bytes) {
    field.fill(0);
    std::copy_n(bytes.begin(), std::min(bytes.size(), N), field.begin());
}

// A name field's bytes up to its first zero byte (all of them without one).
template <std::size_t N>
std::string_view nameText(const std::array<std::uint8_t, N>& field) {
    const auto end = std::find(field.begin(), field.end(), std::uint8_t{0});
    return {reinterpret_cast<const char*>(field.data()),
            static_cast<std::size_t>(end - field.begin())};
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

// The decoders read every field the encoders write; bits the encoders always leave 0 are
// not part of the values: the export compares whole records to find them.
struct DecodedSatellite {
    SatelliteFields fields;
    std::uint16_t groupProgramCount = 0;
};
struct DecodedProgram {
    ProgramFields fields;
    CurrentSatellite carried;  // flat form only; zeros for the grouped form
};
DecodedSatellite decodeSatelliteRecord(const RecordBytes& record);
DecodedProgram decodeGroupedProgramRecord(const RecordBytes& record);
DecodedProgram decodeFlatProgramRecord(const RecordBytes& record);
DecodedProgram decodeProgramRecord(const RecordBytes& record, DatabaseLayout layout);

// Whether bits 5…1 of the word hold the grouped form's fixed 00100.
bool hasGroupedMark(std::uint32_t pidWord);

}  // namespace bintool
