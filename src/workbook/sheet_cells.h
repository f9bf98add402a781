#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace bintool {

inline constexpr unsigned kSheetColumns = 10;  // A … J
// The import never reads past row 1501: a filled row 1501 already refuses the sheet.
inline constexpr std::uint32_t kSheetRowsKept = 1501;

// Cell texts of one sheet, columns A…J, rows 1…kSheetRowsKept, in code page 936.
class SheetCells {
public:
    // column 0 is A. Cells outside the kept rows and columns are ignored.
    void set(std::uint32_t row, unsigned column, std::string cp936);
    // "" for an empty or missing cell.
    const std::string& text(std::uint32_t row, unsigned column) const;
    const std::string& text(std::uint32_t row, char columnLetter) const {
        return text(row, static_cast<unsigned>(columnLetter - 'A'));
    }
    std::uint32_t rowCount() const { return static_cast<std::uint32_t>(rows_.size()); }

private:
    std::vector<std::array<std::string, kSheetColumns>> rows_;
};

}  // namespace bintool
