// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/sheet/program_row.h"

#include <optional>

#include "channels/accepted_values.h"

namespace bintool {
namespace {

// Tests the ten cells of a program row and stages their values. The name and the polarisation have
// steps of their own, which store only what passes; the eight numbers go through
// RowCells::numeric(), which stores first and tests afterwards. Each step logs its own rejected
// cell and returns a flag, and the flags are joined without skipping a step.
bool stageName(RowCells& cells, bool autoFitNames, ProgramFields& staged) {
    const std::string_view text = cells.text('A');
    const bool fits = text.size() <= kProgramNameLimit;
    // With auto-fit on, the check always passes and the cut below shortens a long name. With it
    // off, a long name is logged and the staged one stays.
    if (cells.check(autoFitNames || fits, CellError::ProgramName)) {
        setName(staged.name, cells.codePage().cut(text, kProgramNameLimit));
        return true;
    }
    return false;
}

// Whether the text holds the ASCII letter; the trail byte of a double-byte character does
// not count, so a Chinese or Japanese text never reads as a letter by accident.
bool holdsLetter(std::string_view text, char letter, const CodePage& codePage) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // If 0x8A is a lead byte, the pair 0x8A 0x56 is skipped whole, although 0x56 alone is "V".
        // A lead byte at the very end has no trail byte to skip.
        if (codePage.isLeadByte(byte) && i + 1 < text.size()) {
            ++i;
        } else if (text[i] == letter) {
            return true;
        }
    }
    return false;
}

// Searched in this order, so a text with both an H and a V is horizontal.
std::optional<std::uint8_t> polarisationOf(std::string_view text, const CodePage& codePage) {
    // The letter may stand anywhere: "Vertical" holds no h and gives 1, but "V high" gives 0.
    if (holdsLetter(text, 'H', codePage) || holdsLetter(text, 'h', codePage)) {
        return 0;
    }
    if (holdsLetter(text, 'V', codePage) || holdsLetter(text, 'v', codePage)) {
        return 1;
    }
    return std::nullopt;
}

bool stagePolarisation(RowCells& cells, ProgramFields& staged) {
    const std::optional<std::uint8_t> polarisation =
        polarisationOf(cells.text('D'), cells.codePage());
    if (cells.check(polarisation.has_value(), CellError::ProgramPolar)) {
        staged.polarisation = *polarisation;
        return true;
    }
    return false;
}

}  // namespace

bool ParseProgramRow(RowCells& cells, bool autoFitNames, DatabaseLayout layout, ProgramFields& p) {
    const CellError audioPidError = layout == DatabaseLayout::Grouped
                                        ? CellError::ProgramAudioPidGrouped
                                        : CellError::ProgramAudioPidFlat;
    bool ok = stageName(cells, autoFitNames, p);
    // Each `&=` runs its test even after a failure, so one row can log several cells. For example,
    // 70000 is staged as 4464, which would be in range, but the test sees 70000 and rejects it.
    ok &=
        cells.numeric('B', CellError::ProgramFre, p.fre, low16, convertedWithin(kMinFre, kMaxFre));
    ok &= cells.numeric('C', CellError::ProgramSymbolRate, p.symbolRate, low16,
                        convertedWithin(kMinSymbolRate, kMaxSymbolRate));
    ok &= stagePolarisation(cells, p);
    // No lower bound is needed, because a minus sign already fails the digit test. An empty cell
    // reads as 0 and passes. The limit 8191 is the largest value low13 keeps whole; 8192 would be
    // staged as 0.
    ok &= cells.numeric('E', CellError::ProgramVideoPid, p.videoPid, low13, convertedAtMost(8191));
    ok &= cells.numeric('F', audioPidError, p.audioPid, low13, convertedAtMost(8191));
    ok &= cells.numeric('G', CellError::ProgramPcrPid, p.pcrPid, low13, convertedAtMost(8191));
    ok &= cells.numeric('H', CellError::ProgramScramble, p.scramble, lowBit, convertedAtMost(1));
    ok &= cells.numeric('I', CellError::ProgramHide, p.hide, lowBit, convertedAtMost(1));
    ok &= cells.numeric('J', CellError::ProgramTrackMode, p.trackMode, lowBit, convertedAtMost(1));
    return ok;
}

}  // namespace bintool
