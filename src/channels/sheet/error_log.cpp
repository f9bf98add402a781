// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/sheet/error_log.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "text/system_calls.h"

namespace bintool {

// Keeps the import's log in memory and in a temporary file, which takes the place of the real log
// only at the end. The order is open(), any number of append() calls, then keep(). They share one
// error state: once it is set, append() still collects lines but writes no more, and keep()
// refuses until open() clears it.
std::string errorLogPathFor(std::string_view workbookPath) {
    const std::size_t slash = workbookPath.rfind('/');
    if (slash == std::string_view::npos) {
        return std::string(kErrorLogName);
    }
    // The slash is kept, so "/a/list.xls" gives "/a/Error.log" and "/list.xls" gives "/Error.log".
    return std::string(workbookPath.substr(0, slash + 1)) + std::string(kErrorLogName);
}

std::optional<FileReason> errorLogPathProblem(const std::string& path) {
    struct stat st {};
    // Any lstat failure counts as no problem here, not just a missing file; open() still tests
    // whether the temporary file could be created.
    if (sys::lstat(path.c_str(), &st) != 0) {
        return std::nullopt;
    }
    if (S_ISLNK(st.st_mode)) {
        return ourReason(FileReasonCode::LogIsLink);
    }
    if (S_ISDIR(st.st_mode)) {
        return ourReason(FileReasonCode::Folder);
    }
    if (!S_ISREG(st.st_mode)) {
        return ourReason(FileReasonCode::NotRegular);
    }
    return std::nullopt;
}

bool ErrorLog::open(const std::string& path) {
    path_ = path;
    lines_.clear();
    error_ = {};
    file_.reset();
    if (const auto problem = errorLogPathProblem(path)) {
        error_ = *problem;
        return false;
    }
    file_ = std::make_unique<TempFile>(folderOf(path));
    if (!file_->isOpen()) {
        fail(file_->error());
        file_.reset();
        return false;
    }
    return true;
}

void ErrorLog::append(std::string_view line) {
    // Stored before the test below, so lines() is complete even without a file or after a failed
    // write.
    lines_.emplace_back(line);
    if (!file_ || !ok()) {
        return;
    }
    std::string text(line);
    text += "\r\n";
    if (!file_->write({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()})) {
        fail(file_->error());
    }
}

bool ErrorLog::keep() {
    if (!file_ || !ok()) {
        return false;
    }
    // Checked again: the path may have changed since open(). rename() replaces a link planted
    // after this check, never its target.
    if (const auto problem = errorLogPathProblem(path_)) {
        error_ = *problem;
        return false;
    }
    struct stat st {};
    const bool exists = sys::stat(path_.c_str(), &st) == 0;
    if (!exists && errno != ENOENT) {
        fail(errno);
        return false;
    }
    // A replaced log keeps its permission bits, such as 0640; only a log that was missing gets the
    // mode for new files.
    const mode_t mode = exists ? (st.st_mode & 0777) : newFileMode();
    if (!file_->commit(path_, mode)) {
        fail(file_->error());
        return false;
    }
    return true;
}

void ErrorLog::fail(int errorNumber) {
    // ok() takes an empty text for success, so an error number of 0 still needs words here.
    error_ = errorNumber != 0 ? systemReason(errorNumber) : FileReason{{}, "unknown error"};
}

std::optional<std::string> deleteErrorLog(const std::string& path) {
    struct stat st {};
    if (sys::lstat(path.c_str(), &st) != 0) {
        return errno == ENOENT ? std::nullopt : std::optional<std::string>(std::strerror(errno));
    }
    // ENOENT from unlink means that the file went away after the lstat, which counts as deleted.
    if (S_ISREG(st.st_mode) && sys::unlink(path.c_str()) != 0 && errno != ENOENT) {
        return std::strerror(errno);
    }
    return std::nullopt;
}

}  // namespace bintool
