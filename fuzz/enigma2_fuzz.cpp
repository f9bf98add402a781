// SPDX-License-Identifier: GPL-3.0-or-later
// The lamedb and bouquet readers and the mapping fed arbitrary text: the first byte picks the
// selection, the rest is split into a lamedb and a userbouquet (read as an index too). Nothing may
// crash, and every row taken must hold a name, a satellite row before it, and values the sheet's
// rules take.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "channels/accepted_values.h"
#include "channels/enigma2_bouquets.h"
#include "channels/enigma2_rows.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace bintool;
    if (size == 0) {
        return 0;
    }
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t split = text.find("\n#NAME");
    Enigma2Files files;
    files.lamedb = std::string(text.substr(0, split));
    files.bouquets.push_back(parseBouquet("userbouquet.f.tv", split == std::string_view::npos
                                                                  ? std::string_view()
                                                                  : text.substr(split + 1)));
    Enigma2Selection selection;
    if (data[0] & 1) {
        selection.bouquet = "f";
    }
    if (data[0] & 2) {
        selection.positions.push_back(192);
    }
    selection.type = static_cast<Enigma2ServiceType>((data[0] >> 2) % 3);
    selection.freeOnly = (data[0] & 0x20) != 0;
    Enigma2Rows rows;
    std::string error;
    if (!selectEnigma2Rows(files, selection, rows, error)) {
        if (error.empty() || !rows.rows.empty()) {
            std::abort();
        }
        return 0;
    }
    if (rows.rows.empty() || !rows.rows.front().front().starts_with('#')) {
        std::abort();
    }
    for (const auto& row : rows.rows) {
        if (row.front().empty()) {
            std::abort();
        }
        if (!row.front().starts_with('#') &&
            (!isAcceptedFre(std::stoul(row[1])) || !isAcceptedSymbolRate(std::stoul(row[2])))) {
            std::abort();
        }
    }
    return 0;
}
