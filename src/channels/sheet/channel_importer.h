// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Turns a channel workbook into the default channel database of the loaded image.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "channels/sheet/rejected_cells.h"
#include "image/image_document.h"
#include "text/code_page.h"
#include "text/name_loss.h"
#include "text/outcome.h"
#include "workbook/spreadsheet_reader.h"

namespace bintool {

struct ImportRequest {
    std::string workbookPath;
    // Cut over-long satellite and program names instead of rejecting them.
    bool autoFitNames = true;
    // Where "Error.log" goes; empty: the workbook's folder.
    std::string errorLogPath;
    // A caller that saves what the import made removes an earlier log itself once it has
    // saved (deleteErrorLog), so a failed save leaves that log as it was.
    bool callerRemovesEarlierLog = false;
    // The receiver's code page: the names and their lengths are its bytes.
    CodePage codePage{};
    // False: no log file at all, the lines are only returned (an Enigma2 source without a log
    // the user named).
    bool writeErrorLog = true;
    // Where each sheet row from row 2 came from, when the sheet exists only in memory: the
    // lines then name those instead of sheet rows. Read once the sheet has been asked for.
    const std::vector<std::string>* rowNames = nullptr;
};

struct ImportResult {
    // ok: "Default program build success!". Otherwise the message to show, if there is one
    // (rejected cells show the log instead).
    Outcome outcome = Outcome::cancelled();
    // The log lists rejected cells and stays on disk for the user.
    bool cellsRejected = false;
    std::string errorLogPath;
    std::vector<std::string> errorLines;      // the log's lines, without their CRLF
    std::vector<RejectedCell> rejectedCells;  // set with cellsRejected
    // The sheet's satellite and program rows: what arrived, after success; what would have,
    // after a refusal for size (counting stops at the first row past the limit).
    std::uint16_t satelliteCount = 0;
    std::uint16_t programCount = 0;
    // Names stored with "?" for characters the code page lacks, after success.
    NameLoss lostNames;
};

class ChannelImporter {
public:
    ChannelImporter();
    ~ChannelImporter();
    ChannelImporter(const ChannelImporter&) = delete;
    ChannelImporter& operator=(const ChannelImporter&) = delete;

    // Imports into the document's database region and record counts. Unless it succeeds,
    // the region and both counts are exactly as they were before.
    ImportResult Import(ImageDocument& document, const ImportRequest& request);
    // The same for a sheet already read, or refused as it was read (tests, benchmarks, a batch
    // reading each workbook once); request.workbookPath then only places the log.
    ImportResult Import(ImageDocument& document, const ImportRequest& request,
                        const SpreadsheetReader& sheet);

    // The same with the sheet asked for once the log is open, so a log that cannot be written
    // wins over a workbook that cannot be read.
    ImportResult Import(ImageDocument& document, const ImportRequest& request,
                        const std::function<const SpreadsheetReader&()>& sheet);

private:
    // Staged row values and the current satellite: they live as long as the importer.
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace bintool
