// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/sheet/satellite_row.h"

#include "channels/accepted_values.h"

namespace bintool {
namespace {

// Turns the cells of one satellite row into staged fields, column A as text and columns B to H as
// numbers. Each result is folded into one flag with &=, which does not short-circuit, so a
// rejected cell never keeps the cells after it from being read and logged.
bool lnbFrequency(std::int32_t converted) {
    // The sign is tested before the cast, because -1 would turn into 4294967295 as an unsigned
    // number.
    return converted >= 0 && isLnbFrequency(static_cast<unsigned>(converted));
}

// The limit counts the leading "#", which is dropped whatever it is.
bool stageName(RowCells& cells, bool autoFitNames, SatelliteFields& staged) {
    const std::string_view text = cells.text('A');
    const bool fits = text.size() <= kSatelliteNameSize;
    if (cells.check(autoFitNames || fits, CellError::SatelliteName)) {
        // An empty cell has no first byte to drop, and substr(1) on an empty text would throw
        // std::out_of_range.
        const std::string_view name = text.substr(text.empty() ? 0 : 1);
        setName(staged.name, cells.codePage().cut(name, kSatelliteNameSize));
        return true;
    }
    return false;
}

}  // namespace

bool ParseSatelliteRow(RowCells& cells, bool autoFitNames, SatelliteFields& s) {
    bool ok = stageName(cells, autoFitNames, s);
    ok &= cells.numeric('B', CellError::SatelliteLongitude, s.longitude, low16,
                        convertedAtMost(kMaxLongitude));
    ok &= cells.numeric('C', CellError::SatelliteLocalFre1, s.localFre1, low16, lnbFrequency);
    ok &= cells.numeric('D', CellError::SatelliteLocalFre2, s.localFre2, low16, lnbFrequency);
    ok &= cells.numeric('E', CellError::Satellite12V, s.lnb12V, lowBit, convertedAtMost(1));
    ok &= cells.numeric('F', CellError::Satellite22K, s.tone22K, lowBit, convertedAtMost(1));
    ok &=
        cells.numeric('G', CellError::SatelliteDiSEqC, s.diseqc, low3, convertedAtMost(kMaxDiseqc));
    ok &= cells.numeric('H', CellError::SatelliteDiSEqC12, s.diseqc12, lowBit, convertedAtMost(1));
    return ok;
}

}  // namespace bintool
