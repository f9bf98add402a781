// SPDX-License-Identifier: GPL-3.0-or-later
// The XML parts of .xlsx and .ods packages alone, without a ZIP around them. The first byte
// picks the part; the rest is its text.

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "workbook/zipxml/ods_content.h"
#include "workbook/zipxml/opc_relationships.h"
#include "workbook/zipxml/xlsx_sheet_part.h"
#include "workbook/zipxml/xlsx_strings.h"
#include "workbook/zipxml/xlsx_workbook_part.h"

namespace {

using namespace bintool;

// A refusal must say why.
void check(bool ok, const std::string& error) {
    if (!ok && error.empty()) {
        std::abort();
    }
}

}  // namespace

// Feeds one text to the parser of one package part per run. Each parser must give an error text
// when it refuses; the calls with a discarded result are only run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // An input of one byte gives an empty text, so the parsers meet that too.
    const std::string_view xml(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string error;
    // The remainder is 0 to 4, and 4 goes to the default case: a first byte of 9 picks the .ods
    // content.
    switch (data[0] % 5) {
        case 0: {
            std::vector<XlsxCell> cells;
            check(parseXlsxSheet(xml, "xl/worksheets/sheet1.xml", cells, error), error);
            // Runs after a refusal as well, so cells left behind by a failed parse must also lie
            // within the sheet. Rows count from 1, columns from 0.
            for (const auto& cell : cells) {
                if (cell.row < 1 || cell.row > kSheetRowsKept || cell.column >= kSheetColumns) {
                    std::abort();  // only kept cells come back
                }
            }
            break;
        }
        case 1: {
            std::map<std::uint32_t, std::string> found;
            check(parseXlsxSharedStrings(xml, "xl/sharedStrings.xml", {0, 1, 2, 3, 7, 1000}, found,
                                         error),
                  error);
            (void)decodeXlsxEscapes(xml);
            break;
        }
        case 2: {
            std::string id;
            (void)isXlsxWorkbookPart(xml);
            // Runs whatever isXlsxWorkbookPart answered, so the search also meets text that is no
            // workbook part.
            check(findXlsxSheetRelationship(xml, "xl/workbook.xml", id, error), error);
            break;
        }
        case 3: {
            std::vector<OpcRelationship> links;
            check(parseRelationships(xml, "xl/_rels/workbook.xml.rels", "xl/workbook.xml", links,
                                     error),
                  error);
            (void)findByKind(links, "worksheet");
            // substr clamps the length, so a text shorter than 16 bytes is passed whole.
            std::uint64_t row = 0, column = 0;
            (void)parseCellReference(xml.substr(0, 16), row, column);
            break;
        }
        default: {
            SheetCells cells;
            (void)isOdsSpreadsheetContent(xml);
            check(parseOdsContent(xml, "content.xml", cells, error), error);
            break;
        }
    }
    return 0;
}
