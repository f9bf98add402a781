// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/sheet/channel_importer.h"

#include "channels/sheet/compose_database.h"
#include "channels/sheet/error_log.h"
#include "channels/sheet/import_messages.h"
#include "channels/sheet/rejected_cells.h"
#include "channels/sheet/staged_rows.h"
#include "image/database_region.h"
#include "text/file_identity.h"
#include "text/messages.h"
#include "workbook/spreadsheet_reader.h"

namespace bintool {

// Runs a workbook import from the first checks to the change of the image. The three Import
// overloads meet in the one that takes a function returning the sheet. It checks the image, the
// region and the log path, opens the log, and only then asks for the sheet and composes a draft
// from it. The log is settled before the draft is committed, so a failure up to that point leaves
// the image alone. The staged rows belong to the importer and are handed to each composition in
// turn.
struct ChannelImporter::State {
    StagedRows staged;
};

namespace {

// Used both by the check at the start and when the commit itself fails, so both give the same
// message.
Outcome refuseRegion() {
    return Outcome::failure(messages::regionOutsideImage(ImageRegion::ChannelDatabase));
}

}  // namespace

ChannelImporter::ChannelImporter() : state_(std::make_unique<State>()) {}
// Defined here because unique_ptr needs the complete State to delete it, and the header only
// declares that type.
ChannelImporter::~ChannelImporter() = default;

ImportResult ChannelImporter::Import(ImageDocument& document, const ImportRequest& request) {
    SpreadsheetReader opened;
    // The workbook is opened when the function is called, not before. The reader lives in this
    // frame and so outlasts the reference returned.
    return Import(document, request, [&]() -> const SpreadsheetReader& {
        opened.open(request.workbookPath);
        return opened;
    });
}

ImportResult ChannelImporter::Import(ImageDocument& document, const ImportRequest& request,
                                     const SpreadsheetReader& sheet) {
    // The return type must be spelled out: without it the lambda would return a copy, and the
    // reference would dangle.
    return Import(document, request, [&]() -> const SpreadsheetReader& { return sheet; });
}

// The image changes only at the very end, and only when every cell was accepted.
ImportResult ChannelImporter::Import(ImageDocument& document, const ImportRequest& request,
                                     const std::function<const SpreadsheetReader&()>& sheet) {
    ImportResult result;
    FlashImage& image = document.image();
    if (!image.isLoaded()) {
        result.outcome = Outcome::failure(
            Message{MessageKind::Application, std::string(messages::kSelectFileFirst)});
        return result;
    }
    if (!databaseRegionLiesInside(image)) {
        result.outcome = refuseRegion();
        return result;
    }
    const std::string logPath =
        request.errorLogPath.empty() ? errorLogPathFor(request.workbookPath) : request.errorLogPath;
    // Has to come before the log is opened, which would otherwise be given the workbook's own
    // path. It applies even when no log is to be written.
    if (sameFile(logPath, request.workbookPath)) {
        result.outcome = Outcome::failure(import_messages::errorLogIsWorkbook(logPath));
        return result;
    }
    ErrorLog log;
    if (request.writeErrorLog) {
        if (!log.open(logPath)) {
            result.outcome =
                Outcome::failure(import_messages::cannotCreateErrorLog(logPath, log.reason()));
            return result;
        }
        // Set only once the log is open, so it stays empty when no log file was asked for.
        result.errorLogPath = logPath;
    }

    const DatabaseLayout layout = databaseLayout(document.settings().hasSatelliteTable());
    // Called once, after the log is open. It may also fill the row names, so they must not be
    // looked at earlier.
    const SpreadsheetReader& read = sheet();
    // Rows named otherwise are logged once they are named.
    const bool rowsNamed = request.rowNames && !request.rowNames->empty();
    // Holds the lines with their sheet row numbers, which rejectedCells needs to find the cells.
    ErrorLog sheetLines;
    ErrorLog& cellLog = rowsNamed ? sheetLines : log;
    ComposedDatabase composed;
    // A sheet that could not be read becomes a refusal like any other, so it passes through the
    // same log handling and switch below.
    if (!read.isOpen()) {
        composed = ComposedDatabase::refused(Outcome::failure(Message{
            MessageKind::Application, std::string(messages::kDatabaseErrorPrefix) + read.error()}));
    } else {
        const ComposeOptions options{databaseRegion(image).size(), layout, request.autoFitNames,
                                     request.codePage};
        composed = composeDatabase(read, options, cellLog, state_->staged);
    }
    if (rowsNamed) {
        for (const std::string& line : namedRowLines(sheetLines.lines(), read, *request.rowNames)) {
            log.append(line);
        }
    }

    // Copied before the log is settled, so the caller gets the lines even if writing the file
    // fails.
    result.errorLines = log.lines();
    // An earlier log stays as it was unless this import has lines of its own to show.
    const bool keepLog = composed.end != ComposedDatabase::End::Accepted && !log.lines().empty();
    // This comes before the commit, so a log failure stops even an accepted sheet from changing
    // the image. keep() is called only when a file was asked for and there are lines to show.
    if (!log.ok() || (request.writeErrorLog && keepLog && !log.keep())) {
        result.outcome =
            Outcome::failure(import_messages::cannotWriteErrorLog(logPath, log.reason()));
        return result;
    }
    switch (composed.end) {
        case ComposedDatabase::End::Refused:
            result.satelliteCount = composed.satelliteCount;
            result.programCount = composed.programCount;
            result.outcome = std::move(composed.refusal);
            return result;
        case ComposedDatabase::End::CellsRejected:
            result.cellsRejected = true;
            // Must be cellLog, not log: with named rows, log holds the renamed lines, from which
            // no row number can be relied on.
            result.rejectedCells = rejectedCells(cellLog.lines(), read);
            result.outcome = Outcome::cancelled();
            return result;
        case ComposedDatabase::End::Accepted:
            break;
    }
    // Reached only for an accepted sheet, the one case in which the draft is used. A false result
    // is reported as a region failure.
    if (!commitDatabase(image, *composed.draft, layout, composed.satelliteCount,
                        composed.programCount)) {
        result.outcome = refuseRegion();
        return result;
    }
    // Only after the commit, so an import that fails does not delete the earlier log here.
    if (request.writeErrorLog && !request.callerRemovesEarlierLog) {
        deleteErrorLog(logPath);
    }
    result.satelliteCount = composed.satelliteCount;
    result.programCount = composed.programCount;
    result.lostNames = std::move(composed.lostNames);
    result.outcome = Outcome::success(
        Message{MessageKind::Success, std::string(messages::kDefaultProgramBuildSuccess)});
    return result;
}

}  // namespace bintool
