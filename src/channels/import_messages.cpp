// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/import_messages.h"

#include "text/display_path.h"

namespace bintool::import_messages {

std::string tooManySatellites(std::size_t satelliteRows) {
    return "Too many satellites: the sheet has " + std::to_string(satelliteRows) +
           " satellite rows, at most 100 are supported.";
}

std::string cannotCreateErrorLog(std::string_view logPath, std::string_view reason) {
    return "Cannot create the error log \"" + displayPath(logPath) + "\": " + std::string(reason) +
           ".\n\nNothing was imported; choose a writable folder for the log and try again.";
}

std::string cannotWriteErrorLog(std::string_view logPath, std::string_view reason) {
    return "Cannot write the error log \"" + displayPath(logPath) + "\": " + std::string(reason) +
           ".\n\nNothing was imported; free some space or choose another folder for the log and "
           "try again.";
}

std::string errorLogIsWorkbook(std::string_view path) {
    return "The error log \"" + displayPath(path) +
           "\" would overwrite the workbook itself.\n\nNothing was imported; rename the workbook "
           "or choose another place for the log and try again.";
}

}  // namespace bintool::import_messages
