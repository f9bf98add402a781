// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/channel_fields.h"

#include <array>

#include "channels/accepted_values.h"
#include "text/code_page.h"

namespace bintool {
namespace {

// How the import tests a field, and the words its error line uses for it.
struct FieldRule {
    // Views of string literals, so what fieldWords returns stays valid for the whole run.
    std::string_view words;
    ValueRule rule;
};

// No bounds are given because takes() decides this kind from the LNB frequency list and does not
// read low or high.
constexpr ValueRule kLnb{RuleKind::Lnb};
constexpr ValueRule kFlag{RuleKind::Range, 0, 1};

// Indexed by the enum's value, so the rows must stay in the order of SatelliteField; a swapped
// pair would give each field the other's rule and words. The order also decides which bad value
// itemRefusal reports first. The same holds for kProgramRules and ProgramField.
constexpr std::array<FieldRule, 7> kSatelliteRules{{
    {"Satellite Longitude", {RuleKind::Range, 0, kMaxLongitude}},
    {"Satellite LocalFre1", kLnb},
    {"Satellite LocalFre2", kLnb},
    {"Satellite 12V", kFlag},
    {"Satellite 22K", kFlag},
    {"Satellite DiSEqC", {RuleKind::Range, 0, kMaxDiseqc}},
    {"Satellite DiSEqC1.2", kFlag},
}};

// A Flat program's carried values pass through a satellite row of the sheet.
constexpr std::array<FieldRule, 12> kProgramRules{{
    {"Program Fre", {RuleKind::Range, kMinFre, kMaxFre}},
    {"Program SymbolRate", {RuleKind::Range, kMinSymbolRate, kMaxSymbolRate}},
    {"Program Polar", {RuleKind::Polar}},
    {"Program VideoPid", {RuleKind::Range, 0, 8191}},
    {"Program AudioPid", {RuleKind::Range, 0, 8191}},
    {"Program PcrPid", {RuleKind::Range, 0, 8191}},
    {"Program Scramble", kFlag},
    {"Program Hide", kFlag},
    {"Program TrackMode", kFlag},
    {"Satellite LocalFre1", kLnb},
    {"Satellite DiSEqC", {RuleKind::Range, 0, kMaxDiseqc}},
    {"Satellite 22K", kFlag},
}};

// Both ends of a range are accepted: the DiSEqC rule of 0 to 4 takes 4 and refuses 5.
bool takes(const ValueRule& r, unsigned value) {
    switch (r.kind) {
        case RuleKind::Lnb:
            return isLnbFrequency(value);
        case RuleKind::Polar:
            return value <= 1;
        case RuleKind::Range:
            break;
    }
    return value >= r.low && value <= r.high;
}

// An empty result means accepted. Otherwise the rule travels with the refusal, so an error line
// can tell what the field takes.
ListRefusal refusal(ListField field, const ValueRule& rule, unsigned value) {
    if (takes(rule, value)) {
        return {};
    }
    ListRefusal why = ListRefusal::about(RefusalReason::Value, field);
    why.rule = rule;
    return why;
}

// The limit applies to the converted bytes, not to the UTF-8 text: 20 Cyrillic letters are 40
// bytes in UTF-8 but 20 in a single-byte code page. bytes is filled even when the name is refused,
// so callers must look at refusal first.
StoredName storedName(std::string_view utf8, std::size_t limit, NameOf name,
                      const CodePage& codePage) {
    StoredName out;
    bool lossy = false;
    out.bytes = codePage.fromUtf8(utf8, &lossy);
    // Tested before the length, so a name with both faults is reported for its characters. A name
    // of exactly limit bytes still fits.
    if (lossy) {
        out.refusal = ListRefusal::about(RefusalReason::NameCharacters, name);
    } else if (out.bytes.size() > limit) {
        out.refusal = ListRefusal::about(RefusalReason::NameTooLong, name);
        out.refusal.limit = limit;
    }
    out.refusal.codePage = out.refusal.empty() ? 0 : codePage.number();
    return out;
}

}  // namespace

unsigned fieldValue(const ChannelSatellite& satellite, SatelliteField field) {
    const SatelliteFields& f = satellite.fields;
    switch (field) {
        case SatelliteField::Longitude:
            return f.longitude;
        case SatelliteField::LocalFre1:
            return f.localFre1;
        case SatelliteField::LocalFre2:
            return f.localFre2;
        case SatelliteField::Lnb12V:
            return f.lnb12V;
        case SatelliteField::Tone22K:
            return f.tone22K;
        case SatelliteField::Diseqc:
            return f.diseqc;
        case SatelliteField::Diseqc12:
            return f.diseqc12;
    }
    // Reached only by a value outside the enum, since each enumerator returns above.
    return 0;
}

unsigned fieldValue(const ChannelProgram& program, ProgramField field) {
    const ProgramFields& f = program.fields;
    switch (field) {
        case ProgramField::Fre:
            return f.fre;
        case ProgramField::SymbolRate:
            return f.symbolRate;
        case ProgramField::Polar:
            return f.polarisation;
        case ProgramField::VideoPid:
            return f.videoPid;
        case ProgramField::AudioPid:
            return f.audioPid;
        case ProgramField::PcrPid:
            return f.pcrPid;
        case ProgramField::Scramble:
            return f.scramble;
        case ProgramField::Hide:
            return f.hide;
        case ProgramField::TrackMode:
            return f.trackMode;
        // The carried values live in program.carried, not in program.fields.
        case ProgramField::CarriedLocalFre1:
            return program.carried.localFre1;
        case ProgramField::CarriedDiseqc:
            return program.carried.diseqc;
        case ProgramField::CarriedTone22K:
            return program.carried.tone22K;
    }
    return 0;
}

// Callers pass accepted values only, so the narrowing keeps every bit.
void setFieldValue(ChannelSatellite& satellite, SatelliteField field, unsigned value) {
    SatelliteFields& f = satellite.fields;
    // Each case uses the copy as wide as its member. The largest accepted symbol rate, 45000, fits
    // 16 bits; a value of 300 put in an 8-bit member would turn into 44.
    const auto u16 = static_cast<std::uint16_t>(value);
    const auto u8 = static_cast<std::uint8_t>(value);
    switch (field) {
        case SatelliteField::Longitude:
            f.longitude = u16;
            break;
        case SatelliteField::LocalFre1:
            f.localFre1 = u16;
            break;
        case SatelliteField::LocalFre2:
            f.localFre2 = u16;
            break;
        case SatelliteField::Lnb12V:
            f.lnb12V = u8;
            break;
        case SatelliteField::Tone22K:
            f.tone22K = u8;
            break;
        case SatelliteField::Diseqc:
            f.diseqc = u8;
            break;
        case SatelliteField::Diseqc12:
            f.diseqc12 = u8;
            break;
    }
}

// Like the satellite version, this changes the value only. program.record keeps its old bytes
// until refreshRecord runs.
void setFieldValue(ChannelProgram& program, ProgramField field, unsigned value) {
    ProgramFields& f = program.fields;
    const auto u16 = static_cast<std::uint16_t>(value);
    const auto u8 = static_cast<std::uint8_t>(value);
    switch (field) {
        case ProgramField::Fre:
            f.fre = u16;
            break;
        case ProgramField::SymbolRate:
            f.symbolRate = u16;
            break;
        case ProgramField::Polar:
            f.polarisation = u8;
            break;
        case ProgramField::VideoPid:
            f.videoPid = u16;
            break;
        case ProgramField::AudioPid:
            f.audioPid = u16;
            break;
        case ProgramField::PcrPid:
            f.pcrPid = u16;
            break;
        case ProgramField::Scramble:
            f.scramble = u8;
            break;
        case ProgramField::Hide:
            f.hide = u8;
            break;
        case ProgramField::TrackMode:
            f.trackMode = u8;
            break;
        case ProgramField::CarriedLocalFre1:
            program.carried.localFre1 = u16;
            break;
        case ProgramField::CarriedDiseqc:
            program.carried.diseqc = u8;
            break;
        case ProgramField::CarriedTone22K:
            program.carried.tone22K = u8;
            break;
    }
}

// The index is not checked, so field must be a real enumerator; a cast from 7 or more would read
// past the table.
ValueRule valueRule(SatelliteField field) {
    return kSatelliteRules[static_cast<std::size_t>(field)].rule;
}

ValueRule valueRule(ProgramField field) {
    return kProgramRules[static_cast<std::size_t>(field)].rule;
}

// std::visit picks the overload by the type the variant holds. Names have no row in the rule
// tables, so their words are given here.
std::string_view fieldWords(const ListField& field) {
    struct Words {
        std::string_view operator()(SatelliteField f) const {
            return kSatelliteRules[static_cast<std::size_t>(f)].words;
        }
        std::string_view operator()(ProgramField f) const {
            return kProgramRules[static_cast<std::size_t>(f)].words;
        }
        std::string_view operator()(NameOf n) const {
            return n == NameOf::Satellite ? "Satellite Name" : "Program Name";
        }
    };
    return std::visit(Words{}, field);
}

// For Diseqc, 4 gives an empty refusal, while 5 gives a Value refusal holding the range 0 to 4.
ListRefusal valueRefusal(SatelliteField field, unsigned value) {
    return refusal(field, valueRule(field), value);
}

ListRefusal valueRefusal(ProgramField field, unsigned value) {
    return refusal(field, valueRule(field), value);
}

// Unlike programName, adds no test for an empty text or a leading '#'.
StoredName satelliteName(std::string_view utf8, const CodePage& codePage) {
    return storedName(utf8, kSatelliteNameSize, NameOf::Satellite, codePage);
}

// Adds two tests that run only if the conversion and the length passed, so those refusals are not
// replaced.
StoredName programName(std::string_view utf8, const CodePage& codePage) {
    StoredName out = storedName(utf8, kProgramNameLimit, NameOf::Program, codePage);
    // Must come before the '#' test, because front() on an empty view is undefined. Only the first
    // character counts there: "#1" is refused, "A#1" is not.
    if (out.refusal.empty() && utf8.empty()) {
        out.refusal = ListRefusal::about(RefusalReason::NameEmpty, NameOf::Program);
    } else if (out.refusal.empty() && utf8.front() == '#') {
        out.refusal = ListRefusal::about(RefusalReason::NameMakesSatelliteRow, NameOf::Program);
    }
    return out;
}

// The name goes first, then the fields in table order; the loop stops at the first refusal, so
// later bad values stay unreported until that one is mended.
ListRefusal itemRefusal(const ChannelSatellite& satellite, const CodePage& codePage) {
    ListRefusal why = satelliteName(satellite.name, codePage).refusal;
    for (std::size_t i = 0; why.empty() && i < kSatelliteRules.size(); ++i) {
        const auto field = static_cast<SatelliteField>(i);
        why = valueRefusal(field, fieldValue(satellite, field));
    }
    return why;
}

// Programs in front of every satellite row of a Flat sheet carry zeros; the list as a
// whole says where those may stand.
ListRefusal itemRefusal(const ChannelProgram& program, DatabaseLayout layout,
                        const CodePage& codePage) {
    ListRefusal why = programName(program.name, codePage).refusal;
    // Only a Flat program with some carried value set has those values tested. All-zero ones must
    // be skipped, since 0 is not an accepted LNB frequency and would refuse the program.
    const bool carries = layout == DatabaseLayout::Flat && program.carried != CurrentSatellite{};
    // 12 fields with the carried ones, otherwise 9, as TrackMode is number 8. This relies on the
    // carried fields standing last in the enum.
    const std::size_t fields =
        carries ? kProgramRules.size() : static_cast<std::size_t>(ProgramField::TrackMode) + 1;
    for (std::size_t i = 0; why.empty() && i < fields; ++i) {
        const auto field = static_cast<ProgramField>(i);
        why = valueRefusal(field, fieldValue(program, field));
    }
    return why;
}

// bytes is text already in the code page, as satelliteName returns it. The UTF-8 name is read back
// from the stored field, so setName must run first for the two to agree. The record is left alone.
void setStoredName(ChannelSatellite& satellite, std::string_view bytes, const CodePage& codePage) {
    setName(satellite.fields.name, bytes);
    satellite.name = codePage.toUtf8(nameText(satellite.fields.name));
}

void setStoredName(ChannelProgram& program, std::string_view bytes, const CodePage& codePage) {
    setName(program.fields.name, bytes);
    program.name = codePage.toUtf8(nameText(program.fields.name));
}

// The record also encodes programCount, so a changed count needs this call as much as a changed
// field does.
void refreshRecord(ChannelSatellite& satellite) {
    satellite.record = encodeSatelliteRecord(satellite.fields, satellite.programCount);
}

// Call it after the last change to the fields, the name or the carried values; the layout must be
// that of the list the program belongs to.
void refreshRecord(ChannelProgram& program, DatabaseLayout layout) {
    program.record = encodeProgramRecord(program.fields, layout, program.carried);
}

}  // namespace bintool
