// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "channels/records.h"
#include "import_fixtures.h"
#include "text/big_endian.h"

namespace bintool {
namespace {

using test::bytes;

// Checks the 24-byte channel records byte by byte, then checks that decoding undoes encoding.
// Small builders fill satellite and program fields, the encoders turn them into records, and vec
// copies a record into a vector so that GoogleTest can compare it with a literal byte list. The
// packed words for flags, PIDs and PCR are tested alone before the whole records that contain
// them. Programs are covered in both the grouped form and the flat form, which carries values of
// the current satellite.
std::vector<std::uint8_t> vec(const RecordBytes& r) {
    return {r.begin(), r.end()};
}

ProgramFields programWithPids(std::uint16_t video, std::uint16_t audio, std::uint8_t vertical) {
    ProgramFields p;
    p.videoPid = video;
    p.audioPid = audio;
    p.polarisation = vertical;
    return p;
}

// With lnb12V at bit 7, tone22K at bit 6, diseqc in bits 5 to 3 and diseqc12 at bit 2, the first
// case is 0x80 + (2 << 3) + 0x04 = 0x94. The second is 0x40 + (4 << 3) = 0x60.
TEST(SatelliteRecord, FlagsPackTheSwitchesFromBit7Down) {
    SatelliteFields s;
    s.lnb12V = 1;
    s.tone22K = 0;
    s.diseqc = 2;
    s.diseqc12 = 1;
    EXPECT_EQ(satelliteFlags(s), 0x94);
    // Resetting the struct keeps the 12V and DiSEqC1.2 bits of the first case out of the second.
    s = {};
    s.tone22K = 1;
    s.diseqc = 4;
    EXPECT_EQ(satelliteFlags(s), 0x60);
}

TEST(SatelliteRecord, FieldsStandAtTheirOffsetsBigEndian) {
    SatelliteFields s;
    s.longitude = 192;
    s.localFre1 = 9750;
    s.localFre2 = 10600;
    s.lnb12V = 1;
    s.diseqc = 2;
    s.diseqc12 = 1;
    setName(s.name, "Astra 1KR+1L+");  // 13 bytes
    // Longitude 192 is 00 C0, 9750 is 26 16 and 10600 is 29 68; the program count follows at
    // offset 6 and the flags at offset 8. The 13-byte name leaves one zero byte at the end.
    EXPECT_EQ(
        vec(encodeSatelliteRecord(s, 0x0102)),
        bytes({0x00, 0xC0, 0x26, 0x16, 0x29, 0x68, 0x01, 0x02, 0x94, 0x00,  //
               'A',  's',  't',  'r',  'a',  ' ',  '1',  'K',  'R',  '+',  '1', 'L', '+', 0x00}));
}

TEST(SatelliteRecord, AFourteenByteNameFillsTheFieldWithoutATerminator) {
    SatelliteFields s;
    setName(s.name, "ABCDEFGHIJKLMN");
    const RecordBytes r = encodeSatelliteRecord(s, 0);
    EXPECT_EQ(std::vector<std::uint8_t>(r.begin() + 10, r.end()),
              bytes({'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N'}));
}

// The video PID is shifted left by 19 and the audio PID by 6, so 512 gives 0x10000000 and 650
// gives 0xA280. The low six bits differ by layout: grouped adds 0x08 and the polarisation bit,
// making 0x89, while flat adds port 2 << 3 and 22K << 2, making 0x94.
TEST(ProgramWords, MatchTheReceiverExamples) {
    const CurrentSatellite port2With22K{0, 2, 1};
    std::vector<std::uint8_t> word(4);
    writeU32BE(std::span<std::uint8_t, 4>(word.data(), 4),
               pidWord(programWithPids(512, 650, 1), DatabaseLayout::Grouped, {}));
    EXPECT_EQ(word, bytes({0x10, 0x00, 0xA2, 0x89}));
    writeU32BE(std::span<std::uint8_t, 4>(word.data(), 4),
               pidWord(programWithPids(512, 650, 0), DatabaseLayout::Flat, port2With22K));
    EXPECT_EQ(word, bytes({0x10, 0x00, 0xA2, 0x94}));
    // The grouped form ignores the current satellite.
    EXPECT_EQ(pidWord(programWithPids(0, 0, 0), DatabaseLayout::Grouped, port2With22K), 0x08u);

    // The PCR PID sits above three switch bits: 512 << 3 is 0x1000, and scramble with trackMode
    // adds 0x05. For 8191 the shift gives 0xFFF8 and hide adds 0x02.
    ProgramFields p;
    p.pcrPid = 512;
    p.scramble = 1;
    p.trackMode = 1;
    EXPECT_EQ(pcrWord(p), 0x1005);
    p = {};
    p.pcrPid = 8191;
    p.hide = 1;
    EXPECT_EQ(pcrWord(p), 0xFFFA);
}

ProgramFields exampleProgram(std::string_view name) {
    ProgramFields p = programWithPids(512, 650, 1);
    p.fre = 11836;
    p.symbolRate = 27500;
    p.pcrPid = 512;
    p.scramble = 1;
    p.trackMode = 1;
    setName(p.name, name);
    return p;
}

TEST(ProgramRecord, GroupedFormKeepsBytes22And23Zero) {
    EXPECT_EQ(
        vec(encodeGroupedProgramRecord(exampleProgram("ABCDEFGHIJKL"))),
        bytes({0x10, 0x00, 0xA2, 0x89, 0x2E, 0x3C, 0x6B, 0x6C, 0x10, 0x05,  //
               'A',  'B',  'C',  'D',  'E',  'F',  'G',  'H',  'I',  'J',  'K', 'L', 0x00, 0x00}));
}

TEST(ProgramRecord, FlatFormCarriesTheCurrentSatelliteAndATwelveByteName) {
    // The flat form inserts the frequency 10600 (29 68) after the PID word, which moves the later
    // fields two bytes on and lets the 12-byte name end exactly at byte 23.
    const CurrentSatellite current{10600, 3, 1};
    EXPECT_EQ(vec(encodeFlatProgramRecord(exampleProgram("ABCDEFGHIJKL"), current)),
              bytes({0x10, 0x00, 0xA2, 0x9D, 0x29, 0x68, 0x2E, 0x3C, 0x6B, 0x6C, 0x10, 0x05,  //
                     'A',  'B',  'C',  'D',  'E',  'F',  'G',  'H',  'I',  'J',  'K',  'L'}));
    EXPECT_EQ(vec(encodeProgramRecord(exampleProgram("X"), DatabaseLayout::Flat, current)),
              vec(encodeFlatProgramRecord(exampleProgram("X"), current)));
    EXPECT_EQ(vec(encodeProgramRecord(exampleProgram("X"), DatabaseLayout::Grouped, current)),
              vec(encodeGroupedProgramRecord(exampleProgram("X"))));
}

// Every field at its widest, at zero and at a mixed value: decoding gives back what was encoded.
TEST(RecordCodec, DecodingASatelliteRecordGivesBackItsFields) {
    // 7 is the largest value the three diseqc bits hold, so a field spilling into its neighbour
    // would show up here.
    SatelliteFields widest{0xFFFF, 0xFFFF, 0xFFFF, 1, 1, 7, 1, {}};
    widest.name.fill(0xFE);
    SatelliteFields mixed{192, 9750, 10600, 0, 1, 4, 0, {}};
    setName(mixed.name, "Astra");
    for (const auto& [fields, count] : std::vector<std::pair<SatelliteFields, std::uint16_t>>{
             {SatelliteFields{}, 0}, {widest, 0xFFFF}, {mixed, 17}}) {
        const DecodedSatellite decoded =
            decodeSatelliteRecord(encodeSatelliteRecord(fields, count));
        EXPECT_EQ(decoded.fields, fields);
        EXPECT_EQ(decoded.groupProgramCount, count);
    }
}

TEST(RecordCodec, DecodingAProgramRecordGivesBackItsFieldsInBothForms) {
    ProgramFields widest{0xFFFF, 0xFFFF, 0x1FFF, 0x1FFF, 0x1FFF, 1, 1, 1, 1, {}};
    widest.name.fill(0xFE);
    const std::vector<std::pair<ProgramFields, CurrentSatellite>> cases{
        {ProgramFields{}, CurrentSatellite{}},
        {widest, CurrentSatellite{0xFFFF, 7, 1}},
        {exampleProgram("ABCDEFGHIJKL"), CurrentSatellite{10600, 3, 1}},
        {exampleProgram("X"), CurrentSatellite{9750, 1, 0}},
    };
    for (const auto& [fields, current] : cases) {
        const DecodedProgram grouped =
            decodeGroupedProgramRecord(encodeGroupedProgramRecord(fields));
        EXPECT_EQ(grouped.fields, fields);
        // A grouped record has no room for satellite values, so decoding must report the defaults
        // whatever current satellite the case holds.
        EXPECT_EQ(grouped.carried, CurrentSatellite{});
        const DecodedProgram flat =
            decodeFlatProgramRecord(encodeFlatProgramRecord(fields, current));
        EXPECT_EQ(flat.fields, fields);
        EXPECT_EQ(flat.carried, current);
        EXPECT_EQ(decodeProgramRecord(encodeProgramRecord(fields, DatabaseLayout::Flat, current),
                                      DatabaseLayout::Flat)
                      .carried,
                  current);
    }
}

// The mark shares bits 5 to 2 with the flat form's port and 22K. Port 2 gives 0x10 and port 1 with
// 22K gives 0x0C, both unlike 0x08, but port 1 without 22K gives exactly 0x08. The mark alone
// therefore cannot prove that a record is grouped.
TEST(RecordCodec, OnlyGroupedPidWordsCarryTheGroupedMark) {
    const ProgramFields p = exampleProgram("X");
    EXPECT_TRUE(hasGroupedMark(pidWord(p, DatabaseLayout::Grouped, {})));
    EXPECT_FALSE(hasGroupedMark(pidWord(p, DatabaseLayout::Flat, CurrentSatellite{0, 2, 0})));
    EXPECT_FALSE(hasGroupedMark(pidWord(p, DatabaseLayout::Flat, CurrentSatellite{0, 1, 1})));
    // Port 1 without 22K sets the same bits in a flat record.
    EXPECT_TRUE(hasGroupedMark(pidWord(p, DatabaseLayout::Flat, CurrentSatellite{0, 1, 0})));
}

}  // namespace
}  // namespace bintool
