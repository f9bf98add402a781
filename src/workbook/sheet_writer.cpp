#include "workbook/sheet_writer.h"

#include "workbook/sheet_encoders.h"

namespace bintool {

bool encodeWorkbook(WorkbookFormat format, const WrittenSheet& sheet,
                    std::vector<std::uint8_t>& bytes, std::string& error) {
    switch (format) {
        case WorkbookFormat::Csv:
            bytes = encodeCsv(sheet);
            return true;
        case WorkbookFormat::Xlsx:
        case WorkbookFormat::Ods:
        case WorkbookFormat::Xls:
        case WorkbookFormat::Unknown:
            break;
    }
    error = "only .csv can be written so far; choose --format csv";
    return false;
}

}  // namespace bintool
