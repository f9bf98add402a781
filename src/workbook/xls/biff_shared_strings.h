// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The shared-string table (SST) of a workbook, holding only the strings a sheet's cells use:
// a table may hold millions that the channel sheet never names, and each kept as a string of
// its own would cost several times the file.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace bintool::biff {

class SharedStrings {
public:
    // Reads the SST record's pieces (none: the workbook has no table), keeping the strings at
    // `used` (ascending, each once); every other string is read through unconverted. Total and
    // unique counts, then the unique strings; some writers overstate the unique count, so the
    // table may end early at a string boundary. False when a string is cut short.
    bool read(std::span<const std::span<const std::uint8_t>> pieces,
              const std::vector<std::uint32_t>& used);

    // How many strings the table holds, kept or not: a cell naming one past them is damaged.
    std::size_t size() const { return size_; }
    // A kept string as UTF-8; "" for one not kept.
    std::string_view at(std::uint32_t index) const;

private:
    std::size_t size_ = 0;
    std::vector<std::uint32_t> indices_;  // of the kept strings, ascending
    std::vector<std::size_t> ends_;       // where each ends in texts_
    std::string texts_;                   // back to back
};

}  // namespace bintool::biff
