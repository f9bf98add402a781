// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/formats.h"
#include "workbook/zipxml/ods_content.h"
#include "workbook/zipxml/xml_reader.h"
#include "workbook/zipxml/zip_archive.h"
#include "workbook/zipxml/zip_workbook_reader.h"

namespace bintool {
namespace {

// Opens an .ods package, turns away an encrypted one and streams content.xml through the XML
// reader into the cells. The encryption test has to come first: ciphertext would otherwise go to
// the XML reader as if it were markup.
constexpr std::size_t kManifestPeekBytes = 1u << 20;

// An encrypted package keeps its ZIP, but its parts are ciphertext.
bool isEncrypted(const ZipArchive& archive) {
    // A package whose manifest cannot be read counts as not encrypted; the pull of content.xml
    // then decides.
    std::string manifest;
    return archive.readPrefix("META-INF/manifest.xml", kManifestPeekBytes, manifest) &&
           manifest.find("encryption-data") != std::string::npos;
}

}  // namespace

bool readOdsArchive(const ZipArchive& archive, SheetCells& cells, std::string& error) {
    if (isEncrypted(archive)) {
        error = "the workbook is password-protected; save it without a password and try again";
        return false;
    }
    auto pull = archive.pull("content.xml", error);
    if (!pull) {
        return false;
    }
    XmlReader reader(std::move(pull), "content.xml");
    return parseOdsContent(reader, "content.xml", cells, error);
}

bool readOdsSheet(std::span<const std::uint8_t> file, SheetCells& cells, std::string& error) {
    const auto archive = ZipArchive::openMemory(file, error);
    // With no archive the && stops short, before the dereference.
    return archive && readOdsArchive(*archive, cells, error);
}

}  // namespace bintool
