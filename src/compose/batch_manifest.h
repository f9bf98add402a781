// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A batch manifest: a workbook whose header row names compose's options and whose every other
// row asks for one image.

#include <cstdint>
#include <string>
#include <vector>

#include "compose/compose_request.h"

namespace bintool {

// Far more rows than a production run needs, and few enough to hold in memory.
inline constexpr std::uint32_t kMaxManifestRows = 100000;

struct BatchRow {
    std::uint32_t sheetRow = 0;  // 2 for the first row under the header
    ComposeRequest request;      // relative paths already taken from the manifest's folder
};

// Reads and checks the whole manifest before anything is composed: every column is one of
// compose's options, every row names a source and an output and values the options take, no
// two rows write the same output and no row reads what another row writes. False with `error`
// naming the manifest and the row.
bool readBatchManifest(const std::string& path, std::vector<BatchRow>& rows, std::string& error);

}  // namespace bintool
