// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/batch_command.h"

#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <thread>

#include "cli/cli_app.h"
#include "cli/name_loss_text.h"
#include "cli/path_option.h"
#include "compose/batch_manifest.h"
#include "compose/batch_run.h"
#include "text/display_path.h"

namespace bintool::cli {
namespace {

// The reason on one line: messages made for a message box break their lines.
std::string oneLine(const std::vector<std::string>& lines) {
    // Composes the images listed in a manifest workbook and reports each row as it finishes. The
    // constructor binds the options to the members; execute() reads the manifest, then passes its
    // rows to runBatch with a callback that prints. Results go to `out`, while warnings and the
    // progress counter go to `err`, so the results can be redirected alone.
    std::string text = lines.empty() ? std::string("refused") : lines.back();
    std::string joined;
    // A run of line breaks becomes a single space, and leading ones vanish: "a\n\nb" gives "a b".
    for (const char c : text) {
        if (c != '\n') {
            joined += c;
        } else if (!joined.empty() && joined.back() != ' ') {
            joined += ' ';
        }
    }
    return joined;
}

}  // namespace

BatchCommand::BatchCommand(CLI::App* command) : Command(command) {
    addPathOption(*command_, "MANIFEST", manifestPath_,
                  "Workbook whose header names compose's options, one image per row")
        ->required();
    // Decimal only: the parser would read "010" as octal and "0x10" as hexadecimal.
    const CLI::Validator decimal(
        [](std::string& value) -> std::string {
            if (value.empty() || value.find_first_not_of("0123456789") != std::string::npos) {
                return "Value " + value + " is not a decimal number";
            }
            // Drops leading zeros but keeps the last digit, so "010" becomes "10" and "000"
            // becomes "0", which the range check then rejects.
            value.erase(0, std::min(value.find_first_not_of('0'), value.size() - 1));
            return {};
        },
        "DECIMAL");
    command_->add_option("-j,--jobs", jobs_, "Images composed at a time (default: one per CPU)")
        ->transform(decimal)
        ->check(CLI::Range(1u, 256u));
}

int BatchCommand::execute(std::ostream& out, std::ostream& err) const {
    std::vector<BatchRow> rows;
    if (std::string error; !readBatchManifest(manifestPath_, rows, error)) {
        err << error << '\n';
        return kExitUsage;
    }
    // 0 means that -j was not given, as its range starts at 1. hardware_concurrency() may return 0
    // when the count is unknown, hence the lower bound of one job.
    const unsigned jobs = jobs_ > 0 ? jobs_ : std::max(1u, std::thread::hardware_concurrency());
    // isatty looks at the process's own stderr, so its answer counts only when `err` is that very
    // stream.
    const bool progress = &err == &std::cerr && isatty(STDERR_FILENO) == 1;
    std::size_t finished = 0;
    const BatchSummary summary = runBatch(rows, jobs, [&](const BatchRowDone& done) {
        const bool ok = done.result.end == ComposeResult::End::Composed;
        if (progress) {
            // Wipes the counter, which was left without a line break, and flushes so that the wipe
            // reaches the terminal before the result does.
            err << "\r\033[K" << std::flush;
        }
        out << "row " << done.row.sheetRow << ", " << displayPath(done.row.request.output) << ": "
            << (ok ? std::string("ok") : oneLine(done.result.lines)) << std::endl;
        for (const auto& warning : done.result.warnings) {
            err << "row " << done.row.sheetRow << ": " << warning << '\n';
        }
        if (!done.result.lostNames.empty()) {
            err << "row " << done.row.sheetRow
                << ": Warning: " << nameLossText(done.result.lostNames) << '\n';
        }
        if (progress) {
            err << ++finished << " of " << rows.size() << " images" << std::flush;
        }
    });
    if (progress) {
        err << "\r\033[K" << std::flush;
    }
    out << summary.composed << " composed, " << summary.refused << " refused\n";
    return summary.refused == 0 ? kExitOk : kExitRefused;
}

}  // namespace bintool::cli
