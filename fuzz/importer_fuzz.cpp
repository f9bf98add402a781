// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary cell texts through the whole importer, into the sample image in both database
// layouts. Input: a flags byte (bit 0: fit over-long names), then the sheet from row 1 as
// text: '\t' ends a cell, '\n' a row, '\f' skips 100 rows. Whatever the cells, an import
// that does not succeed leaves the image exactly as it was.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "channels/channel_importer.h"
#include "image/image_document.h"
#include "workbook/spreadsheet_reader.h"

namespace {

using namespace bintool;

SheetCells sheetFrom(const std::uint8_t* data, std::size_t size) {
    SheetCells cells;
    std::uint32_t row = 1;
    unsigned column = 0;
    std::string text;
    const auto put = [&] {
        if (!text.empty()) {
            cells.set(row, column, std::move(text));
        }
        text.clear();
    };
    for (std::size_t i = 0; i < size && row <= kSheetRowsKept; ++i) {
        switch (data[i]) {
            case '\t':
                put();
                ++column;
                break;
            case '\n':
                put();
                ++row;
                column = 0;
                break;
            case '\f':
                put();
                row += 100;
                column = 0;
                break;
            default:
                text.push_back(static_cast<char>(data[i]));
        }
    }
    put();
    return cells;
}

std::vector<std::uint8_t> sampleImage() {
    std::ifstream in(BINTOOL_SAMPLE_IMAGE, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    if (bytes.empty()) {
        std::abort();
    }
    return bytes;
}

struct Sample {
    explicit Sample(bool grouped) {
        auto bytes = sampleImage();
        FlashImage probe;
        if (!probe.loadBytes(bytes, "sample.bin") || !probe.hasSettingsMarker()) {
            std::abort();
        }
        // A satellite count of zero selects the flat layout.
        const std::uint32_t count = probe.settingsOffset() + 0x0A;
        if (!grouped) {
            bytes[count] = bytes[count + 1] = 0;
        } else if (bytes[count] == 0 && bytes[count + 1] == 0) {
            bytes[count + 1] = 1;
        }
        if (!doc.image().loadBytes(bytes, "sample.bin")) {
            std::abort();
        }
        doc.settings().DecodeSettings(doc.image());
        pristine.assign(doc.image().loadedBytes().begin(), doc.image().loadedBytes().end());
        if (doc.settings().hasSatelliteTable() != grouped) {
            std::abort();
        }
    }

    void import(ChannelImporter& importer, const SpreadsheetReader& sheet, bool autoFit,
                const CodePage& codePage) {
        const ImportResult result =
            importer.Import(doc, ImportRequest{"", autoFit, "/dev/null", false, codePage}, sheet);
        const auto now = doc.image().loadedBytes();
        if (result.outcome) {
            std::copy(pristine.begin(), pristine.end(), doc.image().buffer().begin());
        } else if (!std::equal(now.begin(), now.end(), pristine.begin(), pristine.end())) {
            std::abort();  // a refused import changed the image
        }
    }

    ImageDocument doc;
    std::vector<std::uint8_t> pristine;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    static Sample grouped(true);
    static Sample flat(false);
    const bool autoFit = data[0] & 1;
    const CodePage codePage =
        *CodePage::fromText(CodePage::kAccepted[(data[0] >> 1) % CodePage::kAccepted.size()]);
    const SpreadsheetReader sheet(sheetFrom(data + 1, size - 1));
    // One importer for both: staged values carry over from one import to the next.
    ChannelImporter importer;
    grouped.import(importer, sheet, autoFit, codePage);
    flat.import(importer, sheet, autoFit, codePage);
    return 0;
}
