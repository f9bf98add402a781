// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/sheet/import_messages.h"

#include "text/display_path.h"

namespace bintool::import_messages {
namespace {

// Builds the import's messages, each with its finished English text and, beside it, a code and the
// values that went into the text. The messages about the log's path go through one helper, which
// fills in the path and the reason; the satellite message names no file and sets a count instead.
Message aboutFile(MessageKind kind, std::string text, MessageCode code, std::string_view path,
                  const FileReason& reason = {}) {
    Message m{kind, std::move(text), code};
    // The same displayed form as in the text, not the raw path the caller passed.
    m.path = displayPath(path);
    m.reason = reason.text;
    m.reasonCode = reason.code;
    return m;
}

}  // namespace

// The limit of 100 is spelled out in the text, while composeDatabase() tests
// options.maxSatelliteGroups, so the two have to change together.
Message tooManySatellites(std::size_t satelliteRows) {
    Message m{MessageKind::Warning,
              "Too many satellites: the sheet has " + std::to_string(satelliteRows) +
                  " satellite rows, at most 100 are supported.",
              MessageCode::TooManySatellites};
    m.count = satelliteRows;
    return m;
}

Message cannotCreateErrorLog(std::string_view logPath, const FileReason& reason) {
    // The reason lands in mid-sentence and a full stop is added after it, so "unknown error" reads
    // as `": unknown error.`
    return aboutFile(MessageKind::FileError,
                     "Cannot create the error log \"" + displayPath(logPath) +
                         "\": " + reason.text +
                         ".\n\nNothing was imported; choose a writable folder for the log and "
                         "try again.",
                     MessageCode::CannotCreateErrorLog, logPath, reason);
}

Message cannotWriteErrorLog(std::string_view logPath, const FileReason& reason) {
    return aboutFile(MessageKind::FileError,
                     "Cannot write the error log \"" + displayPath(logPath) + "\": " + reason.text +
                         ".\n\nNothing was imported; free some space or choose another folder "
                         "for the log and try again.",
                     MessageCode::CannotWriteErrorLog, logPath, reason);
}

Message errorLogIsWorkbook(std::string_view path) {
    // No system call failed here, so the reason keeps its empty default.
    return aboutFile(MessageKind::FileError,
                     "The error log \"" + displayPath(path) +
                         "\" would overwrite the workbook itself.\n\nNothing was imported; rename "
                         "the workbook or choose another place for the log and try again.",
                     MessageCode::ErrorLogIsWorkbook, path);
}

}  // namespace bintool::import_messages
