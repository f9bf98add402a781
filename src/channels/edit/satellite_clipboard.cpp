// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/edit/satellite_clipboard.h"

#include "channels/channel_fields.h"
#include "channels/edit/clipboard_rows.h"
#include "channels/edit/edit_steps.h"
#include "channels/edit/program_clipboard.h"
#include "channels/sheet/error_log.h"
#include "channels/sheet/program_row.h"
#include "channels/sheet/satellite_row.h"

namespace bintool {

using namespace edit_steps;

// Turns satellites and their programs into clipboard sheet rows and back, and puts pasted ones
// into a list. Copied text holds a '#' row per satellite with its programs' rows behind it;
// parsing walks the rows in order and hangs each program row on the last satellite row seen. The
// result then either goes into a Grouped list as one transaction, or becomes bare programs that
// carry their satellite's values. A rejected cell empties the parsed result, and adding tests the
// values before it touches the list.
std::string satelliteRowsText(const ChannelList& list, const std::vector<std::size_t>& satellites) {
    std::string text;
    for (const std::size_t s : satellites) {
        const ChannelSatellite& satellite = list.satellites.at(s);
        const SatelliteFields& f = satellite.fields;
        text += '#' + satellite.name;
        for (const unsigned n :
             {unsigned{f.longitude}, unsigned{f.localFre1}, unsigned{f.localFre2},
              unsigned{f.lnb12V}, unsigned{f.tone22K}, unsigned{f.diseqc}, unsigned{f.diseqc12}}) {
            text += '\t' + std::to_string(n);
        }
        text += "\r\n";
        std::vector<std::size_t> programs;
        const ProgramRange group = groupRange(list, s);
        for (std::size_t p = group.begin; p < group.end; ++p) {
            programs.push_back(p);
        }
        text += programRowsText(list, programs);
    }
    return text;
}

PastedSatellites parsePastedSatellites(std::string_view utf8Text, const CodePage& codePage,
                                       bool autoFitNames, DatabaseLayout layout) {
    PastedSatellites out;
    const ClipboardSheet pasted = readClipboardSheet(utf8Text, codePage);
    out.refusal = pasted.refusal;
    // The refusal is tested first, so the first row is looked at only in a paste that could be
    // read. That row must be a satellite's: the loop below hangs program rows on
    // satellites.back(), which needs one to exist.
    if (!out.refusal.empty() || !pasted.satelliteRows.front()) {
        return out;
    }
    out.holdsSatellites = true;
    out.lostNames = pasted.lostNames;
    ErrorLog log;  // never opened: the lines stay in memory
    for (std::size_t r = 0; r < pasted.rowCount(); ++r) {
        // Sheet rows count from 1, satelliteRows from 0.
        RowCells cells(pasted.sheet, static_cast<std::uint32_t>(r + 1), codePage, log);
        if (pasted.satelliteRows[r]) {
            PastedSatellite s;
            ParseSatelliteRow(cells, autoFitNames, s.satellite.fields);
            s.satellite.name = codePage.toUtf8(nameText(s.satellite.fields.name));
            out.satellites.push_back(std::move(s));
        } else {
            ChannelProgram p;
            ParseProgramRow(cells, autoFitNames, layout, p.fields);
            p.name = codePage.toUtf8(nameText(p.fields.name));
            out.satellites.back().programs.push_back(std::move(p));
        }
    }
    out.errorLines = log.lines();
    if (!out.errorLines.empty()) {
        out.rejectedCells = rejectedCells(out.errorLines, pasted.sheet);
        out.satellites.clear();
    }
    return out;
}

// Every value is tested before the first step, so a refusal changes nothing; the limits are
// the transaction's.
EditResult addSatellites(ChannelList& list, std::size_t at,
                         std::vector<PastedSatellite> satellites) {
    if (!grouped(list)) {
        return refused(RefusalReason::FlatHasNoSatellites);
    }
    if (satellites.empty()) {
        return refused(RefusalReason::ClipboardEmpty);
    }
    at = std::min(at, list.satellites.size());
    std::size_t programNumber = groupRange(list, at).begin;  // counted from 1 once increased
    for (std::size_t k = 0; k < satellites.size(); ++k) {
        ChannelSatellite& s = satellites[k].satellite;
        const StoredName name = satelliteName(s.name, list.codePage);
        ListRefusal why = name.refusal;
        if (why.empty()) {
            setStoredName(s, name.bytes, list.codePage);
            why = itemRefusal(s, list.codePage);
        }
        if (!why.empty()) {
            // The number is the place, counted from 1, that the satellite would have had: with at
            // = 2, the second one pasted (k = 1) is reported as 4.
            why.number = at + k + 1;
            return refused(std::move(why));
        }
        // The satellite goes in empty; its programs follow in a step of their own.
        s.programCount = 0;
        refreshRecord(s);
        for (ChannelProgram& p : satellites[k].programs) {
            ++programNumber;
            const StoredName stored = programName(p.name, list.codePage);
            why = stored.refusal;
            if (why.empty()) {
                setStoredName(p, stored.bytes, list.codePage);
                // The index the satellite will have once all of them are inserted, not one that is
                // valid now. The carried values are cleared because programs of a Grouped list
                // hold none.
                p.satellite = at + k;
                p.carried = {};
                why = itemRefusal(p, list.layout, list.codePage);
            }
            if (!why.empty()) {
                why.number = programNumber;
                return refused(std::move(why));
            }
            refreshRecord(p, list.layout);
        }
    }
    Transaction t(list);
    for (std::size_t k = 0; k < satellites.size(); ++k) {
        // Satellites go in before the programs, whose owners are these new indices. Each lands
        // right behind the one before it, so the pasted order is kept.
        t.apply(ChannelEdit::InsertSatellite{at + k, satellites[k].satellite});
    }
    ChannelEdit::InsertPrograms insert;
    // Looked up again, now that the new satellites stand in the list. The programs then take
    // consecutive places across satellites: two satellites with 2 and 1 programs and first = 10
    // fill 10, 11 and 12.
    const std::size_t first = groupRange(list, at).begin;
    for (PastedSatellite& s : satellites) {
        for (ChannelProgram& p : s.programs) {
            insert.programs.emplace_back(first + insert.programs.size(), std::move(p));
        }
    }
    if (!insert.programs.empty()) {
        t.apply(std::move(insert));
    }
    return t.finish();
}

std::vector<ChannelProgram> carriedPrograms(std::vector<PastedSatellite> satellites) {
    std::vector<ChannelProgram> out;
    for (PastedSatellite& s : satellites) {
        for (ChannelProgram& p : s.programs) {
            // Set before the move, while the satellite row is still at hand. A satellite without
            // programs leaves no trace in the result.
            p.carried = currentSatelliteOf(s.satellite.fields);
            out.push_back(std::move(p));
        }
    }
    return out;
}

}  // namespace bintool
