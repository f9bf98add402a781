#include "channels/records.h"

#include "text/big_endian.h"

namespace bintool {
namespace {

namespace satellite_record {
constexpr std::size_t kLongitude = 0;
constexpr std::size_t kLocalFre1 = 2;
constexpr std::size_t kLocalFre2 = 4;
constexpr std::size_t kGroupProgramCount = 6;
constexpr std::size_t kFlags = 8;  // byte 9 is reserved and stays 0
constexpr std::size_t kName = 10;
}  // namespace satellite_record

namespace grouped_program_record {
constexpr std::size_t kPidWord = 0;
constexpr std::size_t kFre = 4;
constexpr std::size_t kSymbolRate = 6;
constexpr std::size_t kPcrWord = 8;
constexpr std::size_t kName = 10;  // a 14-byte field; its last two bytes stay 0
}  // namespace grouped_program_record

namespace flat_program_record {
constexpr std::size_t kPidWord = 0;
constexpr std::size_t kLocalFre1 = 4;
constexpr std::size_t kFre = 6;
constexpr std::size_t kSymbolRate = 8;
constexpr std::size_t kPcrWord = 10;
constexpr std::size_t kName = 12;
}  // namespace flat_program_record

// Offsets are template arguments so that a field that overruns its record does not compile.
template <std::size_t At>
void put16(RecordBytes& r, std::uint16_t v) {
    static_assert(At + 2 <= kRecordSize);
    writeU16BE(std::span<std::uint8_t, 2>(r.data() + At, 2), v);
}

template <std::size_t At>
void put32(RecordBytes& r, std::uint32_t v) {
    static_assert(At + 4 <= kRecordSize);
    writeU32BE(std::span<std::uint8_t, 4>(r.data() + At, 4), v);
}

template <std::size_t At, std::size_t N>
void putName(RecordBytes& r, const std::array<std::uint8_t, N>& name) {
    static_assert(At + N <= kRecordSize);
    std::copy(name.begin(), name.end(), r.begin() + At);
}

}  // namespace

CurrentSatellite currentSatelliteOf(const SatelliteFields& satellite) {
    return CurrentSatellite{satellite.localFre1, satellite.diseqc, satellite.tone22K};
}

std::uint8_t satelliteFlags(const SatelliteFields& s) {
    return static_cast<std::uint8_t>((s.lnb12V & 1) << 7 | (s.tone22K & 1) << 6 |
                                     (s.diseqc & 7) << 3 | (s.diseqc12 & 1) << 2);
}

std::uint32_t pidWord(const ProgramFields& p, DatabaseLayout layout, const CurrentSatellite& c) {
    // Grouped records mark bits 5…3 with the constant 1; flat ones carry the satellite there.
    const std::uint32_t satelliteBits =
        layout == DatabaseLayout::Grouped ? 1u << 3 : (c.diseqc & 7u) << 3 | (c.tone22K & 1u) << 2;
    return (p.videoPid & 0x1FFFu) << 19 | (p.audioPid & 0x1FFFu) << 6 | satelliteBits |
           (p.polarisation & 1u);
}

std::uint16_t pcrWord(const ProgramFields& p) {
    return static_cast<std::uint16_t>((p.pcrPid & 0x1FFF) << 3 | (p.scramble & 1) << 2 |
                                      (p.hide & 1) << 1 | (p.trackMode & 1));
}

RecordBytes encodeSatelliteRecord(const SatelliteFields& s, std::uint16_t groupProgramCount) {
    using namespace satellite_record;
    RecordBytes r{};
    put16<kLongitude>(r, s.longitude);
    put16<kLocalFre1>(r, s.localFre1);
    put16<kLocalFre2>(r, s.localFre2);
    put16<kGroupProgramCount>(r, groupProgramCount);
    r[kFlags] = satelliteFlags(s);
    putName<kName>(r, s.name);
    return r;
}

RecordBytes encodeGroupedProgramRecord(const ProgramFields& p) {
    using namespace grouped_program_record;
    RecordBytes r{};
    put32<kPidWord>(r, pidWord(p, DatabaseLayout::Grouped, CurrentSatellite{}));
    put16<kFre>(r, p.fre);
    put16<kSymbolRate>(r, p.symbolRate);
    put16<kPcrWord>(r, pcrWord(p));
    putName<kName>(r, p.name);
    return r;
}

RecordBytes encodeFlatProgramRecord(const ProgramFields& p, const CurrentSatellite& c) {
    using namespace flat_program_record;
    RecordBytes r{};
    put32<kPidWord>(r, pidWord(p, DatabaseLayout::Flat, c));
    put16<kLocalFre1>(r, c.localFre1);
    put16<kFre>(r, p.fre);
    put16<kSymbolRate>(r, p.symbolRate);
    put16<kPcrWord>(r, pcrWord(p));
    putName<kName>(r, p.name);
    return r;
}

RecordBytes encodeProgramRecord(const ProgramFields& p, DatabaseLayout layout,
                                const CurrentSatellite& c) {
    return layout == DatabaseLayout::Grouped ? encodeGroupedProgramRecord(p)
                                             : encodeFlatProgramRecord(p, c);
}

}  // namespace bintool
