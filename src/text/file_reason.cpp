// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/file_reason.h"

#include <cerrno>
#include <cstring>

namespace bintool {

// Turns a failure into a code and its wording, by two separate routes that share no state.
// systemReason starts from an errno value and takes the system's words, while ourReason starts
// from a code already chosen and supplies fixed English text.
FileReason systemReason(int errorNumber) {
    // The text is copied into a std::string here because a later strerror call may overwrite its
    // buffer. Starting from Other means an unlisted number such as EIO still carries the system's
    // words.
    FileReason reason{FileReasonCode::Other, std::strerror(errorNumber)};
    switch (errorNumber) {
        case ENOENT:
            reason.code = FileReasonCode::NotFound;
            break;
        case EACCES:
            reason.code = FileReasonCode::NoPermission;
            break;
        case EISDIR:
            reason.code = FileReasonCode::IsDirectory;
            break;
        case ENOSPC:
            reason.code = FileReasonCode::NoSpace;
            break;
        case EROFS:
            reason.code = FileReasonCode::ReadOnly;
            break;
        case ELOOP:
            reason.code = FileReasonCode::LinkLoop;
            break;
        default:
            break;
    }
    return reason;
}

FileReason ourReason(FileReasonCode code) {
    // Without a default label, the compiler can warn when a new code is not handled here.
    switch (code) {
        case FileReasonCode::FolderNotFile:
            return {code, "it is a folder, not a file"};
        case FileReasonCode::Folder:
            return {code, "it is a folder"};
        case FileReasonCode::NotRegular:
            return {code, "it is not a regular file"};
        case FileReasonCode::SpecialFile:
            return {code, "it is a socket or another special file, which cannot hold an image"};
        case FileReasonCode::BecameShorter:
            return {code, "the file became shorter while it was read"};
        case FileReasonCode::LogIsLink:
            return {code, "it is a symbolic link; a log is never written through one"};
        case FileReasonCode::Other:
        case FileReasonCode::NotFound:
        case FileReasonCode::NoPermission:
        case FileReasonCode::IsDirectory:
        case FileReasonCode::NoSpace:
        case FileReasonCode::ReadOnly:
        case FileReasonCode::LinkLoop:
            break;  // the system's: see systemReason
    }
    // The system's codes end up here with empty text: NotFound gives {NotFound, ""}, as no errno
    // value is at hand to word it.
    return {code, {}};
}

}  // namespace bintool
