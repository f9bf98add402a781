// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Composes a manifest's rows side by side, reading each distinct input file once, when the
// first row that takes it runs, and holding it until the last has run.

#include <functional>
#include <string>
#include <vector>

#include "compose/batch_manifest.h"
#include "compose/compose_request.h"

namespace bintool {

struct BatchRowDone {
    const BatchRow& row;
    const ComposeResult& result;
};

struct BatchSummary {
    std::size_t composed = 0;
    std::size_t refused = 0;
};

// `jobs` rows at a time, each in its own image; `done` hears of each row as it ends, one row
// at a time. Every row writes what composeImage writes for its request.
BatchSummary runBatch(const std::vector<BatchRow>& rows, unsigned jobs,
                      const std::function<void(const BatchRowDone&)>& done);

}  // namespace bintool
