/*
 * Reads one worksheet from a workbook stream: the globals come first, because they list the
 * sheets, then the wanted sheet is found by name and read from its offset. Each step that fails
 * ends the read with false.
 */
#include "import/xls/biff_workbook.h"

#include <algorithm>
#include <string_view>

#include "import/xls/biff_globals.h"
#include "import/xls/biff_sheet.h"
#include "import/xls/xls_messages.h"

namespace bintool {
namespace {

constexpr std::string_view kSheetName = "Sheet1";

// Sheet names compare without regard to ASCII case, as the spreadsheet application does.
bool isWantedSheet(const biff::SheetEntry& sheet) {
    // Another kind of sheet with the same name is passed over. Giving std::equal both ends makes
    // names of different length unequal, so "Sheet10" does not match.
    return sheet.kind == biff::kSheetKindWorksheet &&
           std::equal(sheet.name.begin(), sheet.name.end(), kSheetName.begin(), kSheetName.end(),
                      [](char a, char b) {
                          const auto lower = [](char c) {
                              return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
                          };
                          return lower(a) == lower(b);
                      });
}

}  // namespace

bool readBiffWorkbook(std::span<const std::uint8_t> stream, SheetCells& cells, std::string& error) {
    biff::Globals globals;
    if (!biff::readGlobals(stream, globals, error)) {
        return false;
    }
    // If several entries match, the first in the list is taken.
    const auto sheet = std::find_if(globals.sheets.begin(), globals.sheets.end(), isWantedSheet);
    if (sheet == globals.sheets.end()) {
        error = xls_messages::kNoSheet1;
        return false;
    }
    return biff::readSheet(stream, sheet->offset, globals, cells, error);
}

}  // namespace bintool
