// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// ZIP packages built in memory, for workbooks and settings packs no application would save.

#include <gsf/gsf-outfile-zip.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/gsf_ptr.h"

namespace bintool::test {

struct ZipMember {
    std::string name;
    std::string data;
    std::size_t repeat = 1;  // data written this many times
};

// Members deflated, or stored as they are (so their bytes can be found and altered).
enum class ZipMethod { Deflated, Stored };

inline std::vector<std::uint8_t> zipOf(const std::vector<ZipMember>& members,
                                       ZipMethod method = ZipMethod::Deflated) {
    gsf_init();
    GsfPtr<GsfOutput> memory(gsf_output_memory_new());
    GsfPtr<GsfOutfile> zip(gsf_outfile_zip_new(memory.get(), nullptr));
    for (const auto& member : members) {
        GsfPtr<GsfOutput> child(gsf_outfile_new_child_full(
            zip.get(), member.name.c_str(), FALSE, "compression-level",
            method == ZipMethod::Stored ? GSF_ZIP_STORED : GSF_ZIP_DEFLATED, nullptr));
        for (std::size_t i = 0; i < member.repeat; ++i) {
            gsf_output_write(child.get(), member.data.size(),
                             reinterpret_cast<const guint8*>(member.data.data()));
        }
        gsf_output_close(child.get());
    }
    gsf_output_close(GSF_OUTPUT(zip.get()));
    const guint8* bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory.get()));
    return {bytes, bytes + gsf_output_size(memory.get())};
}

// The workbook part of a minimal .xlsx and its relationships: Sheet1 in xl/worksheets/sheet1.xml.
inline const std::string kSheet1WorkbookRels =
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="r1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
    R"(</Relationships>)";
inline const std::string kSheet1Workbook =
    R"(<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
    R"(<sheets><sheet name="Sheet1" r:id="r1"/></sheets></workbook>)";

// An .xlsx whose Sheet1 holds `cells` inline-string cells of `cellBytes` letters each, ten to a
// row from row 2: tens of kilobytes packed, tens of megabytes of cell text unpacked.
inline std::vector<std::uint8_t> hugeCellsXlsx(std::size_t cells, std::size_t cellBytes) {
    std::string sheet =
        R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
        R"(<row r="1"><c r="A1" t="inlineStr"><is><t>Name</t></is></c></row>)";
    const std::string text(cellBytes, 'x');
    for (std::size_t i = 0; i < cells; ++i) {
        const std::string row = std::to_string(2 + i / 10);
        if (i % 10 == 0) {
            sheet += (i ? "</row>" : "") + std::string("<row r=\"") + row + "\">";
        }
        sheet += std::string("<c r=\"") + static_cast<char>('A' + i % 10) + row +
                 "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
    }
    sheet += std::string(cells ? "</row>" : "") + "</sheetData></worksheet>";
    return zipOf({{"xl/workbook.xml", kSheet1Workbook},
                  {"xl/_rels/workbook.xml.rels", kSheet1WorkbookRels},
                  {"xl/worksheets/sheet1.xml", sheet}});
}

}  // namespace bintool::test
