// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/records.h"

namespace bintool {
namespace {

// Converts satellite and program rows to fixed-size records and back. Whole values go through put
// and get, flags and PIDs through pack and unpack, and both directions use the same Field and Bits
// constants, so a change of position reaches encoder and decoder together. Encoders start from a
// zeroed record, so whatever no field writes stays 0. A flat program record repeats three values
// of its satellite, handed in as CurrentSatellite; a grouped one leaves them out. No state is kept
// between calls.
template <Field F, std::size_t N>
void putName(RecordBytes& r, const std::array<std::uint8_t, N>& name) {
    // A name may be shorter than its field: 12 bytes go into the 14 of a grouped record. The rest
    // is not written here and is 0 only because the encoders start from zeros.
    static_assert(F.at + N <= kRecordSize && N <= F.width);
    std::copy(name.begin(), name.end(), r.begin() + F.at);
}

// Reads N bytes, not the field's full width, so the last two bytes of a grouped record's name
// field are not returned.
template <Field F, std::size_t N>
void getName(const RecordBytes& r, std::array<std::uint8_t, N>& name) {
    static_assert(F.at + N <= kRecordSize && N <= F.width);
    std::copy_n(r.begin() + F.at, N, name.begin());
}

// Cuts off high bits without a check, so T must be wide enough for the bits the caller unpacked or
// packed.
template <typename T>
T narrow(std::uint32_t v) {
    return static_cast<T>(v);
}

// The four fields fill all 16 bits. 0x0805 gives pcrPid 0x100, scramble 1, hide 0 and trackMode 1.
void unpackPcrWord(std::uint32_t word, ProgramFields& p) {
    p.pcrPid = narrow<std::uint16_t>(unpack(pcr_word::kPcrPid, word));
    p.scramble = narrow<std::uint8_t>(unpack(pcr_word::kScramble, word));
    p.hide = narrow<std::uint8_t>(unpack(pcr_word::kHide, word));
    p.trackMode = narrow<std::uint8_t>(unpack(pcr_word::kTrackMode, word));
}

// Takes only the bits that mean the same in both layouts; bits 5…1 are left to the caller.
void unpackPids(std::uint32_t word, ProgramFields& p) {
    p.videoPid = narrow<std::uint16_t>(unpack(pid_word::kVideoPid, word));
    p.audioPid = narrow<std::uint16_t>(unpack(pid_word::kAudioPid, word));
    p.polarisation = narrow<std::uint8_t>(unpack(pid_word::kPolarisation, word));
}

}  // namespace

CurrentSatellite currentSatelliteOf(const SatelliteFields& satellite) {
    // The values are matched by position, and diseqc and tone22K have the same type, so reordering
    // the struct's members would swap them without a compile error.
    return CurrentSatellite{satellite.localFre1, satellite.diseqc, satellite.tone22K};
}

// With lnb12V 1, tone22K 0, diseqc 5 and diseqc12 1 the byte is 0x80 | 0x28 | 0x04 = 0xAC. Bits 1
// and 0 stay 0.
std::uint8_t satelliteFlags(const SatelliteFields& s) {
    using namespace satellite_flags;
    return narrow<std::uint8_t>(pack(kLnb12V, s.lnb12V) | pack(kTone22K, s.tone22K) |
                                pack(kDiseqc, s.diseqc) | pack(kDiseqc12, s.diseqc12));
}

// The satellite is read for the flat layout only. Video PID 1, audio PID 2 and polarisation 1 give
// 0x00080089 when grouped: 0x80000, 0x80, the mark's 8 and 1.
std::uint32_t pidWord(const ProgramFields& p, DatabaseLayout layout, const CurrentSatellite& c) {
    using namespace pid_word;
    // Grouped records mark bits 5…3 with the constant 1; flat ones carry the satellite there.
    const std::uint32_t satelliteBits = layout == DatabaseLayout::Grouped
                                            ? pack(kGroupedBits, kGroupedMark)
                                            : pack(kDiseqc, c.diseqc) | pack(kTone22K, c.tone22K);
    return pack(kVideoPid, p.videoPid) | pack(kAudioPid, p.audioPid) | satelliteBits |
           pack(kPolarisation, p.polarisation);
}

// pack masks each value to its width, so one that is too large loses its high bits silently: a
// pcrPid of 0x2000 is stored as 0. Ranges have to be checked before this point.
std::uint16_t pcrWord(const ProgramFields& p) {
    using namespace pcr_word;
    return narrow<std::uint16_t>(pack(kPcrPid, p.pcrPid) | pack(kScramble, p.scramble) |
                                 pack(kHide, p.hide) | pack(kTrackMode, p.trackMode));
}

// A match does not prove the grouped layout: a flat word with diseqc 1 and tone22K 0 has the same
// five bits.
bool hasGroupedMark(std::uint32_t word) {
    return unpack(pid_word::kGroupedBits, word) == pid_word::kGroupedMark;
}

RecordBytes encodeSatelliteRecord(const SatelliteFields& s, std::uint16_t groupProgramCount) {
    using namespace satellite_record;
    // The zeros matter: the reserved byte at offset 9 is not written below.
    RecordBytes r{};
    put<kLongitude>(r, s.longitude);
    put<kLocalFre1>(r, s.localFre1);
    put<kLocalFre2>(r, s.localFre2);
    put<kGroupProgramCount>(r, groupProgramCount);
    put<kFlags>(r, satelliteFlags(s));
    putName<kName>(r, s.name);
    return r;
}

DecodedSatellite decodeSatelliteRecord(const RecordBytes& r) {
    using namespace satellite_record;
    DecodedSatellite out;
    SatelliteFields& s = out.fields;
    s.longitude = narrow<std::uint16_t>(get<kLongitude>(r));
    s.localFre1 = narrow<std::uint16_t>(get<kLocalFre1>(r));
    s.localFre2 = narrow<std::uint16_t>(get<kLocalFre2>(r));
    const std::uint32_t flags = get<kFlags>(r);
    s.lnb12V = narrow<std::uint8_t>(unpack(satellite_flags::kLnb12V, flags));
    s.tone22K = narrow<std::uint8_t>(unpack(satellite_flags::kTone22K, flags));
    s.diseqc = narrow<std::uint8_t>(unpack(satellite_flags::kDiseqc, flags));
    s.diseqc12 = narrow<std::uint8_t>(unpack(satellite_flags::kDiseqc12, flags));
    getName<kName>(r, s.name);
    // The count is returned beside the fields, just as the encoder takes it as a separate
    // argument: it describes the group, not the satellite row.
    out.groupProgramCount = narrow<std::uint16_t>(get<kGroupProgramCount>(r));
    return out;
}

RecordBytes encodeGroupedProgramRecord(const ProgramFields& p) {
    using namespace grouped_program_record;
    RecordBytes r{};
    // The empty satellite only fills the parameter; pidWord does not read it for this layout.
    put<kPidWord>(r, pidWord(p, DatabaseLayout::Grouped, CurrentSatellite{}));
    put<kFre>(r, p.fre);
    put<kSymbolRate>(r, p.symbolRate);
    put<kPcrWord>(r, pcrWord(p));
    putName<kName>(r, p.name);
    return r;
}

DecodedProgram decodeGroupedProgramRecord(const RecordBytes& r) {
    using namespace grouped_program_record;
    // carried keeps its default zeros, since this form stores nothing of the satellite.
    DecodedProgram out;
    ProgramFields& p = out.fields;
    unpackPids(get<kPidWord>(r), p);
    p.fre = narrow<std::uint16_t>(get<kFre>(r));
    p.symbolRate = narrow<std::uint16_t>(get<kSymbolRate>(r));
    unpackPcrWord(get<kPcrWord>(r), p);
    getName<kName>(r, p.name);
    return out;
}

// The satellite's localFre1 gets two bytes of its own, which moves the later fields two bytes on
// from the grouped form, while diseqc and tone22K go into the PID word.
RecordBytes encodeFlatProgramRecord(const ProgramFields& p, const CurrentSatellite& c) {
    using namespace flat_program_record;
    RecordBytes r{};
    put<kPidWord>(r, pidWord(p, DatabaseLayout::Flat, c));
    put<kLocalFre1>(r, c.localFre1);
    put<kFre>(r, p.fre);
    put<kSymbolRate>(r, p.symbolRate);
    put<kPcrWord>(r, pcrWord(p));
    putName<kName>(r, p.name);
    return r;
}

DecodedProgram decodeFlatProgramRecord(const RecordBytes& r) {
    using namespace flat_program_record;
    DecodedProgram out;
    ProgramFields& p = out.fields;
    // Kept in a variable because the word holds both the PIDs and the satellite's diseqc and
    // tone22K.
    const std::uint32_t word = get<kPidWord>(r);
    unpackPids(word, p);
    out.carried.diseqc = narrow<std::uint8_t>(unpack(pid_word::kDiseqc, word));
    out.carried.tone22K = narrow<std::uint8_t>(unpack(pid_word::kTone22K, word));
    out.carried.localFre1 = narrow<std::uint16_t>(get<kLocalFre1>(r));
    p.fre = narrow<std::uint16_t>(get<kFre>(r));
    p.symbolRate = narrow<std::uint16_t>(get<kSymbolRate>(r));
    unpackPcrWord(get<kPcrWord>(r), p);
    getName<kName>(r, p.name);
    return out;
}

// For the grouped layout c is ignored, so the caller may pass any value there.
RecordBytes encodeProgramRecord(const ProgramFields& p, DatabaseLayout layout,
                                const CurrentSatellite& c) {
    return layout == DatabaseLayout::Grouped ? encodeGroupedProgramRecord(p)
                                             : encodeFlatProgramRecord(p, c);
}

// The record itself is not examined, so the layout must be the one it was written with: read the
// wrong way, bytes 4 and 5 would turn a flat record's localFre1 into fre.
DecodedProgram decodeProgramRecord(const RecordBytes& r, DatabaseLayout layout) {
    return layout == DatabaseLayout::Grouped ? decodeGroupedProgramRecord(r)
                                             : decodeFlatProgramRecord(r);
}

}  // namespace bintool
