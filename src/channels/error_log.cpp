/*
 * Writes a log to disk and keeps the same lines in memory. After open(), append() may be called
 * without checking: the first write error is stored and stops further writing, while lines() still
 * gets each line. close() has to be called to learn whether the file is complete, as it also
 * reports flush and close errors.
 */
#include "channels/error_log.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace bintool {

std::string errorLogPathFor(std::string_view workbookPath) {
    const std::size_t slash = workbookPath.rfind('/');
    if (slash == std::string_view::npos) {
        return std::string(kErrorLogName);
    }
    return std::string(workbookPath.substr(0, slash + 1)) + std::string(kErrorLogName);
}

bool ErrorLog::open(const std::string& path) {
    path_ = path;
    lines_.clear();
    error_.clear();
    file_.reset(std::fopen(path.c_str(), "wb"));
    if (!file_) {
        fail(errno);
        return false;
    }
    return true;
}

void ErrorLog::append(std::string_view line) {
    lines_.emplace_back(line);
    if (!file_ || !error_.empty()) {
        return;
    }
    if (std::fwrite(line.data(), 1, line.size(), file_.get()) != line.size() ||
        std::fwrite("\r\n", 1, 2, file_.get()) != 2) {
        fail(errno);
    }
}

bool ErrorLog::close() {
    if (file_) {
        // Released first so that the file is closed once, with its result checked; calling close()
        // again just repeats the outcome.
        std::FILE* f = file_.release();
        const bool flushed = std::fflush(f) == 0;
        // Saved because fclose() may overwrite errno.
        const int flushError = errno;
        const bool closed = std::fclose(f) == 0;
        if (error_.empty() && (!flushed || !closed)) {
            fail(flushed ? errno : flushError);
        }
    }
    return error_.empty();
}

void ErrorLog::fail(int errorNumber) {
    error_ = errorNumber != 0 ? std::strerror(errorNumber) : "unknown error";
}

void deleteErrorLog(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) {
        std::filesystem::remove(path, ec);
    }
}

}  // namespace bintool
