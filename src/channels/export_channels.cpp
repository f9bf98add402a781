// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/export_channels.h"

#include "channels/accepted_values.h"
#include "channels/sheet_count.h"
#include "text/code_page.h"

namespace bintool {
namespace {

// One header serves both row kinds: the text before a slash applies to program rows, the text
// after it to satellite rows. Satellite rows fill the first eight columns, program rows all ten.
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

// A double holds every 32-bit unsigned value exactly, so no digits are lost in the cell.
WrittenCell number(unsigned value) {
    return static_cast<double>(value);
}

// The name bytes an import of the exported UTF-8 text stores, in a field of N bytes.
template <std::size_t N>
std::array<std::uint8_t, N> reimportedName(const std::string& utf8, std::size_t limit,
                                           const CodePage& codePage) {
    std::array<std::uint8_t, N> field{};
    setName(field, codePage.cut(codePage.fromUtf8(utf8), limit));
    return field;
}

// Turns a channel list into sheet rows and, alongside, collects notes on whatever an import of
// that sheet would not reproduce. Each row writer adds its row first and then reports its reasons
// through note(); checkWhole() comes last, since it needs the finished row counts. An instance
// serves for one run(), which moves the result out, and the list must outlive it.
class Exporter {
public:
    explicit Exporter(const ChannelList& list) : list_(list) {}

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
        // Holds program indexes per satellite, so the list is walked once and each group keeps the
        // list's order.
        std::vector<std::vector<std::size_t>> groups(list_.satellites.size());
        for (std::size_t i = 0; i < list_.programs.size(); ++i) {
            const auto owner = list_.programs[i].satellite;
            if (!owner) {
                // Programs without an owner go out at once, ahead of the first satellite row, so
                // that they do not end up beneath a satellite they do not belong to.
                writeProgram(list_.programs[i]);
            } else {
                // An owner must be a valid index into the list's satellites; it is not checked
                // here.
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
        // Starts at zeros, so leading programs that carry only zeros get no satellite row.
        // Programs carrying A, A, B, A, with A not zero, produce three: one for A, one for B and
        // one for A again.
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
        // The name is made up from the carried values: LocalFre1 9750, DiSEqC 1 and 22K 1 give
        // "#9750 D1 22K1". The leading "#" is what marks a satellite row.
        std::string name = "#" + std::to_string(c.localFre1) + " D" + std::to_string(c.diseqc) +
                           " 22K" + std::to_string(c.tone22K);
        // Programs carry a single local frequency, so it fills both LNB columns; longitude, 12V
        // and DiSEqC1.2 are not carried and are written as 0.
        out_.sheet.rows.push_back({name, number(0), number(c.localFre1), number(c.localFre1),
                                   number(0), number(c.tone22K), number(c.diseqc), number(0)});
        std::vector<std::string> why;
        if (!isLnbFrequency(c.localFre1)) {
            why.push_back("programs carry LocalFre1 " + std::to_string(c.localFre1) +
                          ", which the import refuses in a satellite row");
        }
        if (c.diseqc > kMaxDiseqc) {
            why.push_back("programs carry DiSEqC " + std::to_string(c.diseqc) +
                          ", which the import refuses");
        }
        note(why);
    }

    // `programs` is the size of the group collected from the list, which is compared with the
    // count stored in the satellite itself.
    void writeSatellite(const ChannelSatellite& s, std::size_t programs) {
        const SatelliteFields& f = s.fields;
        out_.sheet.rows.push_back({"#" + s.name, number(f.longitude), number(f.localFre1),
                                   number(f.localFre2), number(f.lnb12V), number(f.tone22K),
                                   number(f.diseqc), number(f.diseqc12)});
        std::vector<std::string> why;
        nameReasons(s.name, nameText(f.name), why);
        if (f.longitude > kMaxLongitude) {
            why.push_back("longitude " + std::to_string(f.longitude) + " is above 3600");
        }
        for (const unsigned lnb : {f.localFre1, f.localFre2}) {
            if (!isLnbFrequency(lnb)) {
                why.push_back("LNB frequency " + std::to_string(lnb) +
                              " is not one the import takes");
            }
        }
        if (f.diseqc > kMaxDiseqc) {
            why.push_back("DiSEqC " + std::to_string(f.diseqc) + " is above 4");
        }
        if (programs != s.programCount) {
            why.push_back("its group count " + std::to_string(s.programCount) + " becomes " +
                          std::to_string(programs));
        }
        // Encodes the record as an import of this row would and compares it with the original,
        // which catches differences that no column shows. It is done only when no other reason was
        // found, since a specific reason says more than this general one.
        SatelliteFields again = f;
        again.name = reimportedName<kSatelliteNameSize>(s.name, kSatelliteNameSize, list_.codePage);
        if (why.empty() && encodeSatelliteRecord(again, s.programCount) != s.record) {
            why.push_back("the record holds bits or bytes the import never writes");
        }
        note(why);
    }

    void writeProgram(const ChannelProgram& p) {
        if (isEmptyRecord(p.record)) {
            return;  // the decoder has said so; a row of 0xFF values helps no one
        }
        // Counted after the check for empty records, so checkWhole() compares the image's count
        // with the rows really written.
        ++programRows_;
        const ProgramFields& f = p.fields;
        out_.sheet.rows.push_back({p.name, number(f.fre), number(f.symbolRate),
                                   std::string(f.polarisation ? "V" : "H"), number(f.videoPid),
                                   number(f.audioPid), number(f.pcrPid), number(f.scramble),
                                   number(f.hide), number(f.trackMode)});
        std::vector<std::string> why;
        // The empty name is tested first because front() needs at least one character.
        if (p.name.empty()) {
            why.push_back("an empty name ends the sheet for the import");
        } else if (p.name.front() == '#') {
            why.push_back("a name starting with \"#\" makes it a satellite row");
        }
        nameReasons(p.name, nameText(f.name), why);
        if (!isAcceptedFre(f.fre)) {
            why.push_back("Fre " + std::to_string(f.fre) + " is outside 3000 to 13450");
        }
        if (!isAcceptedSymbolRate(f.symbolRate)) {
            why.push_back("SymbolRate " + std::to_string(f.symbolRate) + " is outside 1 to 45000");
        }
        // The same comparison as for satellites; the layout and the carried values are passed
        // along because the encoding of a program takes them too.
        ProgramFields again = f;
        again.name = reimportedName<kProgramNameLimit>(p.name, kProgramNameLimit, list_.codePage);
        if (why.empty() && encodeProgramRecord(again, list_.layout, p.carried) != p.record) {
            why.push_back("the record holds bits or bytes the import never writes");
        }
        note(why);
    }

    // Converts the displayed name back to the code page and compares it with the stored bytes. A
    // lossy conversion is reported even if the bytes happen to match.
    void nameReasons(const std::string& utf8, std::string_view stored,
                     std::vector<std::string>& why) const {
        bool lossy = false;
        if (list_.codePage.fromUtf8(utf8, &lossy) != stored || lossy) {
            why.push_back("the name is not valid code page " +
                          std::to_string(list_.codePage.number()));
        }
    }

    void checkWhole() {
        auto& notes = out_.notRoundTripping;
        // Compares the layout the records were read in with the one the image loads with.
        if (list_.layout != list_.loadedLayout) {
            notes.push_back(
                "The image loads with the Flat layout, so an import writes Flat "
                "records where this image holds Grouped ones.");
        }
        // The satellite count is compared only when the image loads with the Grouped layout; for
        // Flat, the program count alone decides.
        const bool grouped = list_.loadedLayout == DatabaseLayout::Grouped;
        if (programRows_ != list_.programCount ||
            (grouped && list_.satellites.size() != list_.satelliteCount)) {
            notes.push_back("The image counts " + counts(list_.satelliteCount, list_.programCount) +
                            ", the sheet holds " + counts(list_.satellites.size(), programRows_) +
                            ".");
        }
        // Leaves out the header row; the satellite rows that writeFlat() inserts do count.
        const std::size_t dataRows = out_.sheet.rows.size() - 1;
        if (dataRows > kMaxLastRow - 1) {
            notes.push_back("The sheet has " + std::to_string(dataRows) +
                            " data rows; the import takes at most 1499.");
        }
        if (list_.satellites.size() > kMaxSatelliteGroups) {
            notes.push_back("The sheet has " + std::to_string(list_.satellites.size()) +
                            " satellite rows; the import takes at most 100.");
        }
        // Counts the list's entries, not the sheet's rows, so empty program records are included.
        // With 100 slots, 98 records pass and 99 bring the note.
        const std::size_t records = list_.satellites.size() + list_.programs.size();
        if (records + 2 > list_.slotCount) {
            notes.push_back("The " + std::to_string(records) +
                            " records leave fewer than the two free slots the import keeps.");
        }
    }

    static std::string counts(std::size_t satellites, std::size_t programs) {
        return std::to_string(satellites) + " satellites and " + std::to_string(programs) +
               " programs";
    }

    // Joins all reasons for one row into a single note, such as "Row 2: first; second.", and adds
    // nothing when there are none.
    void note(const std::vector<std::string>& why) {
        if (why.empty()) {
            return;
        }
        // The header is the first entry of `rows`, so the size right after a row is added is that
        // row's number in the sheet, counted from 1. note() must therefore run before the next row
        // is added.
        std::string text = "Row " + std::to_string(out_.sheet.rows.size()) + ": ";
        for (std::size_t i = 0; i < why.size(); ++i) {
            text += (i ? "; " : "") + why[i];
        }
        out_.notRoundTripping.push_back(text + ".");
    }

    const ChannelList& list_;
    ChannelExport out_;
    // Program rows written so far, without satellite rows and skipped empty records.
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
