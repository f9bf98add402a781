// SPDX-License-Identifier: GPL-3.0-or-later
#include <string_view>

#include "workbook/formats.h"
#include "workbook/zipxml/ods_content.h"
#include "workbook/zipxml/opc_relationships.h"
#include "workbook/zipxml/xlsx_workbook_part.h"
#include "workbook/zipxml/zip_workbook_reader.h"

namespace bintool {
namespace {

constexpr std::string_view kOdsMimeType = "application/vnd.oasis.opendocument.spreadsheet";
// Enough for any package's first lines; the body of content.xml follows its styles.
constexpr std::size_t kPeekBytes = 64u << 10;
constexpr std::size_t kContentPeekBytes = 4u << 20;

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
        text.remove_suffix(1);
    }
    return text;
}

bool namesXlsxWorkbook(const ZipArchive& archive) {
    std::string xml;
    std::vector<OpcRelationship> relationships;
    std::string ignored;
    if (!archive.readPrefix("_rels/.rels", kPeekBytes, xml) ||
        !parseRelationships(xml, "_rels/.rels", "", relationships, ignored)) {
        return false;
    }
    const auto* main = findByKind(relationships, "officeDocument");
    return main && archive.readPrefix(main->target, kPeekBytes, xml) && isXlsxWorkbookPart(xml);
}

}  // namespace

WorkbookFormat detectArchiveFormat(const ZipArchive& archive) {
    if (archive.has("xl/workbook.xml")) {
        return WorkbookFormat::Xlsx;
    }
    std::string bytes;
    if (archive.readPrefix("mimetype", kPeekBytes, bytes) && trimmed(bytes) == kOdsMimeType) {
        return WorkbookFormat::Ods;
    }
    if (namesXlsxWorkbook(archive)) {
        return WorkbookFormat::Xlsx;
    }
    if (archive.readPrefix("content.xml", kContentPeekBytes, bytes) &&
        isOdsSpreadsheetContent(bytes)) {
        return WorkbookFormat::Ods;
    }
    return WorkbookFormat::Unknown;
}

WorkbookFormat detectZipWorkbookFormat(std::span<const std::uint8_t> file) {
    std::string ignored;
    const auto archive = ZipArchive::openMemory(file, ignored);
    // A ZIP that cannot be read at all goes to a reader, which says why; "not a workbook"
    // would hide that the file is damaged.
    return archive ? detectArchiveFormat(*archive) : WorkbookFormat::Xlsx;
}

}  // namespace bintool
