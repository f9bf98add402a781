#include "workbook/sheet_cells.h"

#include "workbook/cell_text.h"

namespace bintool {

std::string SheetCells::storedText(std::string_view utf8) const {
    return request_.form == SheetRequest::TextForm::Cp936 ? cp936CellText(utf8) : std::string(utf8);
}

void SheetCells::set(std::uint32_t row, unsigned column, std::string text) {
    if (!keeps(row, column)) {
        return;
    }
    const std::size_t needed = std::size_t{row} * request_.columns;
    if (texts_.size() < needed) {
        texts_.resize(needed);
    }
    texts_[(row - 1) * std::size_t{request_.columns} + column] = std::move(text);
}

const std::string& SheetCells::text(std::uint32_t row, unsigned column) const {
    static const std::string empty;
    if (row == 0 || row > rowCount() || column >= request_.columns) {
        return empty;
    }
    return texts_[(row - 1) * std::size_t{request_.columns} + column];
}

}  // namespace bintool
