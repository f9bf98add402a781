/*
 * Turns number, boolean and error cells into display text.
 */
#include "import/spreadsheet/cell_text.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace bintool {

std::string numberCellText(double value) {
    if (!std::isfinite(value)) {
        return "#NUM!";
    }
    char text[64];
    // Below 1e15 a whole number prints in full, without an exponent.
    if (value == std::trunc(value) && std::fabs(value) < 1e15) {
        std::snprintf(text, sizeof text, "%.0f", value);
        // Negative zero would otherwise show its sign.
        return std::strcmp(text, "-0") == 0 ? "0" : text;
    }
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 gives 0.3.
    std::snprintf(text, sizeof text, "%.15G", value);
    return text;
}

std::string booleanCellText(bool value) { return value ? "TRUE" : "FALSE"; }

std::string errorCellText(unsigned biffErrorCode) {
    switch (biffErrorCode) {
        case 0x00: return "#NULL!";
        case 0x07: return "#DIV/0!";
        case 0x0F: return "#VALUE!";
        case 0x17: return "#REF!";
        case 0x1D: return "#NAME?";
        case 0x24: return "#NUM!";
        // Any code not listed also becomes #N/A.
        default: return "#N/A";
    }
}

}  // namespace bintool
