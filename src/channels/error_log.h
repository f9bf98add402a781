#pragma once
// "Error.log": one line per rejected cell, CRLF-ended, kept for the user to read.

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bintool {

inline constexpr std::string_view kErrorLogName = "Error.log";

// The log beside the workbook: its folder ("/"-separated), or the current folder.
std::string errorLogPathFor(std::string_view workbookPath);

class ErrorLog {
public:
    // Creates the file, or empties the one there. False with error() when it cannot.
    bool open(const std::string& path);
    // Appends `line` and its CRLF. A failed write is remembered for close().
    void append(std::string_view line);
    // False with error() when any write, the flush or the close failed.
    bool close();

    const std::string& path() const { return path_; }
    const std::string& error() const { return error_; }
    // What the log holds, without the line ends.
    const std::vector<std::string>& lines() const { return lines_; }

private:
    struct FileCloser {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };

    void fail(int errorNumber);

    std::string path_;
    std::unique_ptr<std::FILE, FileCloser> file_;
    std::vector<std::string> lines_;
    std::string error_;
};

// Removes a log that holds nothing the user needs; devices and pipes given as the log stay.
void deleteErrorLog(const std::string& path);

}  // namespace bintool
