// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fields of a satellite row and a program row as an editor names them, and the values
// the import accepts in each, told in the words of its error lines.

#include <cstdint>
#include <string>
#include <string_view>

#include "channels/channel_list.h"
#include "channels/list_refusal.h"

namespace bintool {

enum class SatelliteField : std::uint8_t {
    Longitude,
    LocalFre1,
    LocalFre2,
    Lnb12V,
    Tone22K,
    Diseqc,
    Diseqc12
};

// The last three are the satellite values a Flat program record carries.
enum class ProgramField : std::uint8_t {
    Fre,
    SymbolRate,
    Polar,  // 0 horizontal, 1 vertical
    VideoPid,
    AudioPid,
    PcrPid,
    Scramble,
    Hide,
    TrackMode,
    CarriedLocalFre1,
    CarriedDiseqc,
    CarriedTone22K
};

unsigned fieldValue(const ChannelSatellite& satellite, SatelliteField field);
unsigned fieldValue(const ChannelProgram& program, ProgramField field);
void setFieldValue(ChannelSatellite& satellite, SatelliteField field, unsigned value);
void setFieldValue(ChannelProgram& program, ProgramField field, unsigned value);

// What the import takes in a field, and the words its error lines name the field with.
ValueRule valueRule(SatelliteField field);
ValueRule valueRule(ProgramField field);
std::string_view fieldWords(const ListField& field);

// Empty when the import takes the value; else the field and its rule.
ListRefusal valueRefusal(SatelliteField field, unsigned value);
ListRefusal valueRefusal(ProgramField field, unsigned value);

// The name bytes a UTF-8 name is stored as, or why it cannot be: longer than the record
// holds, characters the code page lacks, or (programs) a text that would not read back as a
// program row.
struct StoredName {
    std::string bytes;
    ListRefusal refusal;
};
StoredName satelliteName(std::string_view utf8, const CodePage& codePage);
StoredName programName(std::string_view utf8, const CodePage& codePage);

// The first value of the item the import would refuse; empty when none.
ListRefusal itemRefusal(const ChannelSatellite& satellite, const CodePage& codePage);
ListRefusal itemRefusal(const ChannelProgram& program, DatabaseLayout layout,
                        const CodePage& codePage);

// Names and records follow the fields: the name's UTF-8 from its bytes, the record re-encoded.
void setStoredName(ChannelSatellite& satellite, std::string_view bytes, const CodePage& codePage);
void setStoredName(ChannelProgram& program, std::string_view bytes, const CodePage& codePage);
void refreshRecord(ChannelSatellite& satellite);
void refreshRecord(ChannelProgram& program, DatabaseLayout layout);

}  // namespace bintool
