// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/readback/export_channels.h"

#include "channels/accepted_values.h"
#include "channels/sheet/sheet_count.h"
#include "text/code_page.h"

namespace bintool {
namespace {

// Writes a channel list as sheet rows and works out, row by row, what an import would not restore.
// The Exporter writes the header, then the rows in the order the layout asks for, and ends with
// checks on the whole list that need the final row totals. Each row writer pushes its row, gathers
// reasons and hands them to note(), which takes the row number from the sheet's current size, so a
// note must be made before the next row is pushed. Program and satellite rows share columns: in a
// header with a slash, the first name is for programs and the second for satellites.
const std::vector<WrittenCell> kHeaderCells{std::string("Name"),
                                            std::string("Fre / Longitude"),
                                            std::string("SymbolRate / LocalFre1"),
                                            std::string("Polar / LocalFre2"),
                                            std::string("VideoPid / 12V"),
                                            std::string("AudioPid / 22K"),
                                            std::string("PcrPid / DiSEqC"),
                                            std::string("Scramble / DiSEqC1.2"),
                                            std::string("Hide"),
                                            std::string("TrackMode")};

// Sheet numbers are doubles, which hold every 32-bit unsigned value exactly.
WrittenCell number(unsigned value) {
    return static_cast<double>(value);
}

// The name bytes an import of the exported UTF-8 text stores, in a field of N bytes.
template <std::size_t N>
std::array<std::uint8_t, N> reimportedName(const std::string& utf8, std::size_t limit,
                                           const CodePage& codePage) {
    // Converting comes before cutting, so the limit applies to code page bytes and not to UTF-8
    // ones.
    std::array<std::uint8_t, N> field{};
    setName(field, codePage.cut(codePage.fromUtf8(utf8), limit));
    return field;
}

class Exporter {
public:
    explicit Exporter(const ChannelList& list) : list_(list) {}

    // Moves the result out at the end, so an Exporter is good for one run.
    ChannelExport run() {
        out_.sheet.rows.push_back(channelSheetHeader());
        if (list_.layout == DatabaseLayout::Grouped) {
            writeGrouped();
        } else {
            writeFlat();
        }
        checkWhole();
        return std::move(out_);
    }

private:
    void writeGrouped() {
        // Holds program indices per satellite, in list order. Programs without a satellite are
        // written during this pass, which puts them ahead of the first satellite row; below one
        // they would count as its programs.
        std::vector<std::vector<std::size_t>> groups(list_.satellites.size());
        for (std::size_t i = 0; i < list_.programs.size(); ++i) {
            const auto owner = list_.programs[i].satellite;
            if (!owner) {
                writeProgram(list_.programs[i]);
            } else {
                groups[*owner].push_back(i);
            }
        }
        for (std::size_t s = 0; s < list_.satellites.size(); ++s) {
            writeSatellite(list_.satellites[s], groups[s].size());
            for (const std::size_t i : groups[s]) {
                writeProgram(list_.programs[i]);
            }
        }
    }

    // A satellite row changes nothing but the values flat programs carry, so one is written
    // wherever they change; programs before the first one carry zeros, as on a fresh import.
    void writeFlat() {
        // For programs carrying zeros, A, A, B, A, satellite rows go before the first A, before B
        // and before the last A, three in all.
        CurrentSatellite current{};
        for (const ChannelProgram& p : list_.programs) {
            if (p.carried != current) {
                writeCarrier(p.carried);
                current = p.carried;
            }
            writeProgram(p);
        }
    }

    void writeCarrier(const CurrentSatellite& c) {
        // The leading "#" makes this a satellite row. LocalFre1 5150, DiSEqC 1 and 22K 0 give
        // "#5150 D1 22K0".
        std::string name = "#" + std::to_string(c.localFre1) + " D" + std::to_string(c.diseqc) +
                           " 22K" + std::to_string(c.tone22K);
        // Flat programs carry just one LNB frequency, so it fills both LNB columns; the values
        // they do not carry are written as 0.
        out_.sheet.rows.push_back({name, number(0), number(c.localFre1), number(c.localFre1),
                                   number(0), number(c.tone22K), number(c.diseqc), number(0)});
        std::vector<RoundTripReason> why;
        if (!isLnbFrequency(c.localFre1)) {
            why.push_back({RoundTrip::CarriedLnb, c.localFre1});
        }
        if (c.diseqc > kMaxDiseqc) {
            why.push_back({RoundTrip::CarriedDiseqc, c.diseqc});
        }
        note(std::move(why));
    }

    void writeSatellite(const ChannelSatellite& s, std::size_t programs) {
        const SatelliteFields& f = s.fields;
        out_.sheet.rows.push_back({"#" + s.name, number(f.longitude), number(f.localFre1),
                                   number(f.localFre2), number(f.lnb12V), number(f.tone22K),
                                   number(f.diseqc), number(f.diseqc12)});
        std::vector<RoundTripReason> why;
        nameReasons(s.name, nameText(f.name), why);
        if (f.longitude > kMaxLongitude) {
            why.push_back({RoundTrip::Longitude, f.longitude});
        }
        for (const unsigned lnb : {f.localFre1, f.localFre2}) {
            if (!isLnbFrequency(lnb)) {
                why.push_back({RoundTrip::Lnb, lnb});
            }
        }
        if (f.diseqc > kMaxDiseqc) {
            why.push_back({RoundTrip::Diseqc, f.diseqc});
        }
        // The rows under the satellite decide its count after an import: a stored 5 with 3
        // programs listed is noted as 5 becoming 3.
        if (programs != s.programCount) {
            why.push_back({RoundTrip::GroupCount, s.programCount, programs});
        }
        // Encodes the fields again with the name as an import would store it. A difference from
        // the original bytes then means the record holds something the fields do not. This is
        // tried only when no other reason was found, as those already explain a difference; the
        // stored count can be used because it equals the listed one by then.
        SatelliteFields again = f;
        again.name = reimportedName<kSatelliteNameSize>(s.name, kSatelliteNameSize, list_.codePage);
        if (why.empty() && encodeSatelliteRecord(again, s.programCount) != s.record) {
            why.push_back({RoundTrip::UnwrittenBits});
        }
        note(std::move(why));
    }

    void writeProgram(const ChannelProgram& p) {
        if (isEmptyRecord(p.record)) {
            return;  // the decoder has said so; a row of 0xFF values helps no one
        }
        // Counts rows, not records, so a skipped empty record shows up as a difference in
        // checkWhole().
        ++programRows_;
        const ProgramFields& f = p.fields;
        out_.sheet.rows.push_back({p.name, number(f.fre), number(f.symbolRate),
                                   std::string(f.polarisation ? "V" : "H"), number(f.videoPid),
                                   number(f.audioPid), number(f.pcrPid), number(f.scramble),
                                   number(f.hide), number(f.trackMode)});
        std::vector<RoundTripReason> why;
        // The empty case has to come first, because front() on an empty string is undefined.
        if (p.name.empty()) {
            why.push_back({RoundTrip::EmptyName});
        } else if (p.name.front() == '#') {
            why.push_back({RoundTrip::NameMakesSatellite});
        }
        nameReasons(p.name, nameText(f.name), why);
        if (!isAcceptedFre(f.fre)) {
            why.push_back({RoundTrip::Fre, f.fre});
        }
        if (!isAcceptedSymbolRate(f.symbolRate)) {
            why.push_back({RoundTrip::SymbolRate, f.symbolRate});
        }
        ProgramFields again = f;
        again.name = reimportedName<kProgramNameLimit>(p.name, kProgramNameLimit, list_.codePage);
        // The layout and the carried values are needed too, since a flat record also stores values
        // from its satellite row.
        if (why.empty() && encodeProgramRecord(again, list_.layout, p.carried) != p.record) {
            why.push_back({RoundTrip::UnwrittenBits});
        }
        note(std::move(why));
    }

    // Converts the text back and compares it with the stored bytes; a mismatch or a lossy
    // conversion is enough for the reason.
    void nameReasons(const std::string& utf8, std::string_view stored,
                     std::vector<RoundTripReason>& why) const {
        bool lossy = false;
        if (list_.codePage.fromUtf8(utf8, &lossy) != stored || lossy) {
            why.push_back({RoundTrip::NameNotInCodePage, list_.codePage.number()});
        }
    }

    void checkWhole() {
        auto& notes = out_.notRoundTripping;
        if (list_.layout != list_.loadedLayout) {
            whole(notes, {RoundTrip::LoadsFlat});
        }
        const bool grouped = list_.loadedLayout == DatabaseLayout::Grouped;
        // Satellite counts are compared only when the image loads as Grouped, because no satellite
        // records are read from a Flat one.
        if (programRows_ != list_.programCount ||
            (grouped && list_.satellites.size() != list_.satelliteCount)) {
            whole(notes, {RoundTrip::CountsDiffer, list_.satelliteCount, list_.satellites.size(),
                          list_.programCount, programRows_});
        }
        // The header row is left out here, and likewise taken off kMaxLastRow in the comparison.
        const std::size_t dataRows = out_.sheet.rows.size() - 1;
        if (dataRows > kMaxLastRow - 1) {
            whole(notes, {RoundTrip::TooManyRows, dataRows});
        }
        if (list_.satellites.size() > kMaxSatelliteGroups) {
            whole(notes, {RoundTrip::TooManySatelliteRows, list_.satellites.size()});
        }
        const std::size_t records = list_.satellites.size() + list_.programs.size();
        // Two slots must remain free: with 100 slots, 98 records pass and 99 are noted. Empty
        // records count, as they take up slots.
        if (records + 2 > list_.slotCount) {
            whole(notes, {RoundTrip::NoFreeSlots, records});
        }
    }

    static void whole(std::vector<RoundTripNote>& notes, const RoundTripReason& reason) {
        notes.push_back({0, {reason}});
    }

    // Called right after the row is pushed, when the sheet's size is that row's number counted
    // from 1; the first row below the header is 2. No reasons means no note.
    void note(std::vector<RoundTripReason> why) {
        if (!why.empty()) {
            out_.notRoundTripping.push_back({out_.sheet.rows.size(), std::move(why)});
        }
    }

    // Held by reference, so the list must outlive the Exporter.
    const ChannelList& list_;
    ChannelExport out_;
    std::size_t programRows_ = 0;
};

}  // namespace

ChannelExport exportChannels(const ChannelList& list) {
    return Exporter(list).run();
}

const std::vector<WrittenCell>& channelSheetHeader() {
    return kHeaderCells;
}

}  // namespace bintool
