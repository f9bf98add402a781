// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Sheets and images for the import tests, built in memory.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "channels/channel_list.h"
#include "channels/sheet/compose_database.h"
#include "image/image_document.h"
#include "support/test_images.h"
#include "workbook/spreadsheet_reader.h"

namespace bintool::test {

using Row = std::vector<std::string>;

// A valid satellite row and program row; tests change the cells they are about.
inline Row satelliteRow(std::string name = "#Astra") {
    return {std::move(name), "192", "9750", "10600", "1", "0", "2", "1"};
}
inline Row programRow(std::string name = "Das Erste") {
    return {std::move(name), "11836", "27500", "H", "101", "102", "103", "0", "0", "0"};
}
inline Row with(Row row, char column, std::string text) {
    const auto i = static_cast<std::size_t>(column - 'A');
    if (row.size() <= i) {
        row.resize(i + 1);
    }
    row[i] = std::move(text);
    return row;
}

// A header in row 1, then the rows from row 2 on.
inline SpreadsheetReader sheetOf(const std::vector<Row>& rows) {
    SheetCells cells;
    const char* header[] = {"Name", "B", "C", "D", "E", "F", "G", "H", "I", "J"};
    for (unsigned c = 0; c < 10; ++c) {
        cells.set(1, c, header[c]);
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            cells.set(static_cast<std::uint32_t>(r + 2), static_cast<unsigned>(c), rows[r][c]);
        }
    }
    return SpreadsheetReader(std::move(cells));
}

inline constexpr std::uint32_t kSettingsOffset = 0x108;  // marker at 0x100
inline constexpr std::uint32_t kRegionStart = kSettingsOffset + 0x38;

// An image whose database region holds exactly `slots` records, filled with 0x5A. A satellite
// count of 0 gives the flat layout.
inline ImageDocument documentWith(std::uint32_t slots, std::uint16_t satelliteCount) {
    ImageSpec shape;
    shape.markerAt = 0x100;
    shape.fontStart = kRegionStart + 24 * slots;
    shape.satelliteCount = satelliteCount;
    shape.programCount = 0x1234;
    ImageDocument document;
    const auto bytes = buildImage(shape);
    if (!document.image().loadBytes(bytes, "test.bin")) {
        throw std::runtime_error("test image refused");
    }
    document.settings().DecodeSettings(document.image());
    return document;
}

inline std::span<const std::uint8_t> regionOf(const ImageDocument& d) {
    return std::span<const std::uint8_t>(d.image().buffer())
        .subspan(kRegionStart, d.image().trailer().fontStart - kRegionStart);
}
inline std::vector<std::uint8_t> recordAt(const ImageDocument& d, std::size_t index) {
    const auto r = regionOf(d).subspan(index * 24, 24);
    return {r.begin(), r.end()};
}
inline std::uint16_t countAt(const ImageDocument& d, std::uint32_t field) {
    const auto& b = d.image().buffer();
    return static_cast<std::uint16_t>(b[kSettingsOffset + field] << 8 |
                                      b[kSettingsOffset + field + 1]);
}

struct Region {
    std::vector<std::uint8_t> bytes;
    std::uint16_t satelliteCount = 0;
    std::uint16_t programCount = 0;
};

// The whole region a draft stands for: what was written, then empty bytes to its end.
inline std::vector<std::uint8_t> regionOf(const DatabaseDraft& draft) {
    std::vector<std::uint8_t> region(draft.written().begin(), draft.written().end());
    region.resize(draft.regionSize(), kEmptyByte);
    return region;
}

// The region an import of `rows` writes into a region of `slots` records.
inline Region imported(const std::vector<Row>& rows, DatabaseLayout layout,
                       std::uint32_t slots = 40, const CodePage& codePage = {}) {
    ErrorLog log;
    StagedRows staged;
    const ComposedDatabase db = composeDatabase(
        test::sheetOf(rows), {slots * kRecordSize, layout, true, codePage}, log, staged);
    if (db.end != ComposedDatabase::End::Accepted) {
        throw std::runtime_error("test sheet not accepted");
    }
    return {regionOf(*db.draft), db.satelliteCount, db.programCount};
}

inline std::vector<std::uint8_t> bytes(std::initializer_list<int> values) {
    std::vector<std::uint8_t> out;
    for (int v : values) {
        out.push_back(static_cast<std::uint8_t>(v));
    }
    return out;
}

// The region read back as the channel list it holds.
inline ChannelList decoded(const Region& r, DatabaseLayout layout, const CodePage& codePage = {}) {
    return decodeDatabase(r.bytes, layout, r.satelliteCount, r.programCount, codePage);
}

}  // namespace bintool::test
