// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/edit/program_clipboard.h"

#include "channels/edit/clipboard_rows.h"
#include "channels/sheet/error_log.h"
#include "channels/sheet/program_row.h"
#include "channels/sheet/row_cells.h"
#include "text/code_page.h"

namespace bintool {

// Turns programs into tab-separated rows and pasted rows back into programs. Pasted text is first
// read into a sheet, which can refuse the paste as a whole; then each row goes through the
// import's row parser, with one in-memory log shared by the rows. The caller ends up with a
// refusal, the programs, or the error lines with their rejected cells.
std::string programRowsText(const ChannelList& list, const std::vector<std::size_t>& programs) {
    std::string text;
    for (const std::size_t i : programs) {
        const ProgramFields& f = list.programs.at(i).fields;
        const unsigned numbers[] = {f.videoPid, f.audioPid, f.pcrPid,
                                    f.scramble, f.hide,     f.trackMode};
        text += list.programs[i].name + '\t' + std::to_string(f.fre) + '\t' +
                std::to_string(f.symbolRate) + '\t' + (f.polarisation ? "V" : "H");
        for (const unsigned n : numbers) {
            text += '\t' + std::to_string(n);
        }
        text += "\r\n";
    }
    return text;
}

PastedPrograms parsePastedPrograms(std::string_view utf8Text, const CodePage& codePage,
                                   bool autoFitNames) {
    PastedPrograms out;
    const ClipboardSheet pasted = readClipboardSheet(utf8Text, codePage);
    out.refusal = pasted.refusal;
    if (!out.refusal.empty()) {
        return out;
    }
    // Checked before a row is parsed, so one satellite row refuses the whole paste; its number
    // counts from 1.
    for (std::size_t r = 0; r < pasted.rowCount(); ++r) {
        if (pasted.satelliteRows[r]) {
            out.refusal = ListRefusal::because(RefusalReason::ClipboardSatelliteRow, r + 1);
            return out;
        }
    }
    out.lostNames = pasted.lostNames;
    ErrorLog log;  // never opened: the lines stay in memory
    for (std::size_t r = 0; r < pasted.rowCount(); ++r) {
        RowCells rowCells(pasted.sheet, static_cast<std::uint32_t>(r + 1), codePage, log);
        ChannelProgram program;
        ParseProgramRow(rowCells, autoFitNames, DatabaseLayout::Grouped, program.fields);
        // The name is read back from the parsed field, so it shows what the field holds after any
        // cutting.
        program.name = codePage.toUtf8(nameText(program.fields.name));
        out.programs.push_back(std::move(program));
    }
    out.errorLines = log.lines();
    // One rejected cell drops the good rows too.
    if (!out.errorLines.empty()) {
        out.rejectedCells = rejectedCells(out.errorLines, pasted.sheet);
        out.programs.clear();
    }
    return out;
}

}  // namespace bintool
