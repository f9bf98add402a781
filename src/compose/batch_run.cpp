// SPDX-License-Identifier: GPL-3.0-or-later
#include "compose/batch_run.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

#include "compose/batch_inputs.h"
#include "compose/compose_image.h"
#include "text/remove_on_signal.h"

namespace bintool {

// The calling thread and its helpers draw row indices from one atomic counter, so each row is
// composed once and rows may end in any order. A row's inputs are released before its result is
// reported, and the counts and the callback share one lock.
BatchSummary runBatch(const std::vector<BatchRow>& rows, unsigned jobs,
                      const std::function<void(const BatchRowDone&)>& done) {
    BatchSummary summary;
    if (rows.empty()) {
        return summary;
    }
    BatchInputs inputs(rows);
    std::mutex reporting;
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < rows.size(); i = next++) {
            const ComposeResult result = composeImage(rows[i].request, inputs);
            inputs.rowDone(i);
            const std::lock_guard lock(reporting);
            ++(result.end == ComposeResult::End::Composed ? summary.composed : summary.refused);
            done(BatchRowDone{rows[i], result});
        }
    };
    // The early return for no rows keeps the upper bound at 1 or more, as clamp requires. With 3
    // rows, 8 jobs give 3 threads and 0 jobs give 1.
    const std::size_t threads = std::clamp<std::size_t>(jobs, 1, rows.size());
    // The helpers inherit the blocked signals: none of them can be stopped by one part-way
    // through naming a file.
    RemoveOnSignal::watchSignals();
    {
        // Leaving this block joins the helpers, so the summary is complete when returned.
        std::vector<std::jthread> helpers;
        for (std::size_t t = 1; t < threads; ++t) {
            helpers.emplace_back(work);
        }
        work();
    }
    return summary;
}

}  // namespace bintool
