// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/enigma2/enigma2_list.h"

#include <charconv>

namespace bintool {
namespace {

// The rows hold decimal numbers the mapping wrote, all within the fields' ranges.
template <typename T>
T number(const std::string& text) {
    // Text with no leading digits leaves this 0 in place, and the cast keeps only the bits that
    // fit T, so the ranges must already hold in the rows.
    unsigned value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return static_cast<T>(value);
}

}  // namespace

// A row whose first cell starts with "#" opens a satellite, and the rows after it are its programs
// until the next such row. That one character is all that tells the two kinds apart, which is why
// the selection refuses service names starting with "#".
ChannelList channelListOf(const Enigma2Rows& rows, const CodePage& codePage) {
    ChannelList list;
    list.layout = list.loadedLayout = DatabaseLayout::Grouped;
    list.codePage = codePage;
    for (const auto& row : rows.rows) {
        if (row.front().starts_with('#')) {
            ChannelSatellite& s = list.satellites.emplace_back();
            // The shown name drops the "#", while the stored bytes set next keep it.
            s.name = row[0].substr(1);
            setName(s.fields.name, codePage.fromUtf8(row[0]));
            s.fields.longitude = number<std::uint16_t>(row[1]);
            s.fields.localFre1 = number<std::uint16_t>(row[2]);
            s.fields.localFre2 = number<std::uint16_t>(row[3]);
            s.fields.lnb12V = number<std::uint8_t>(row[4]);
            s.fields.tone22K = number<std::uint8_t>(row[5]);
            s.fields.diseqc = number<std::uint8_t>(row[6]);
            s.fields.diseqc12 = number<std::uint8_t>(row[7]);
            continue;
        }
        ChannelProgram& p = list.programs.emplace_back();
        // Index of the satellite added last. With none added yet the subtraction would wrap and
        // back() would be undefined, so a program row must never come first.
        p.satellite = list.satellites.size() - 1;  // the mapping starts with a satellite row
        ++list.satellites.back().programCount;
        p.name = row[0];
        setName(p.fields.name, codePage.fromUtf8(row[0]));
        p.fields.fre = number<std::uint16_t>(row[1]);
        p.fields.symbolRate = number<std::uint16_t>(row[2]);
        p.fields.polarisation = row[3] == "V" ? 1 : 0;
        p.fields.videoPid = number<std::uint16_t>(row[4]);
        p.fields.audioPid = number<std::uint16_t>(row[5]);
        p.fields.pcrPid = number<std::uint16_t>(row[6]);
        p.fields.scramble = number<std::uint8_t>(row[7]);
        p.fields.hide = number<std::uint8_t>(row[8]);
        p.fields.trackMode = number<std::uint8_t>(row[9]);
    }
    list.satelliteCount = static_cast<std::uint16_t>(list.satellites.size());
    list.programCount = static_cast<std::uint16_t>(list.programs.size());
    return list;
}

}  // namespace bintool
