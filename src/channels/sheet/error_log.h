// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Error.log": one line per rejected cell, CRLF-ended, kept for the user to read.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/file_reason.h"
#include "text/temp_file.h"

namespace bintool {

inline constexpr std::string_view kErrorLogName = "Error.log";

// The log beside the workbook: its folder ("/"-separated), or the current folder.
std::string errorLogPathFor(std::string_view workbookPath);

// Why `path` cannot take a log: a symbolic link (never written or removed through), a folder
// or another file that is not a regular one. nullopt when it can (also when it is missing).
std::optional<FileReason> errorLogPathProblem(const std::string& path);

// The lines go to a temporary file in the log's folder; the file at the log's path is replaced
// whole by keep(), and stays as it was otherwise, so no reader ever sees half a log.
class ErrorLog {
public:
    // Checks the path and creates the temporary file. False with error() when it cannot.
    bool open(const std::string& path);
    // Appends `line` and its CRLF. A failed write is remembered for close().
    void append(std::string_view line);
    // False (with error()) once a write has failed.
    bool ok() const { return error_.text.empty(); }
    // Puts the lines in place at the log's path. False with error() when it cannot.
    bool keep();

    const std::string& path() const { return path_; }
    const std::string& error() const { return error_.text; }
    const FileReason& reason() const { return error_; }
    // What the log holds, without the line ends.
    const std::vector<std::string>& lines() const { return lines_; }

private:
    void fail(int errorNumber);

    std::string path_;
    std::unique_ptr<TempFile> file_;
    std::vector<std::string> lines_;
    FileReason error_;
};

// Removes a log that holds nothing the user needs: only a regular file, never a link's target.
// The reason when it is there and stays; nullopt when it is gone.
std::optional<std::string> deleteErrorLog(const std::string& path);

}  // namespace bintool
