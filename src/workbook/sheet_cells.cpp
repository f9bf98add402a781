#include "workbook/sheet_cells.h"

namespace bintool {

void SheetCells::set(std::uint32_t row, unsigned column, std::string cp936) {
    if (row == 0 || row > kSheetRowsKept || column >= kSheetColumns) {
        return;
    }
    if (rows_.size() < row) {
        rows_.resize(row);
    }
    rows_[row - 1][column] = std::move(cp936);
}

const std::string& SheetCells::text(std::uint32_t row, unsigned column) const {
    static const std::string empty;
    if (row == 0 || row > rows_.size() || column >= kSheetColumns) {
        return empty;
    }
    return rows_[row - 1][column];
}

}  // namespace bintool
