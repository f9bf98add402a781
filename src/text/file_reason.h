// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Why a file could not be read or written, as data: the window words the reasons it knows in
// its own language; `text` is the command line's words (the system's for an error number).

#include <cstdint>
#include <string>

namespace bintool {

enum class FileReasonCode : std::uint8_t {
    Other,          // only `text` says it: the system's words for an error number not below
    NotFound,       // ENOENT
    NoPermission,   // EACCES
    IsDirectory,    // EISDIR
    NoSpace,        // ENOSPC
    ReadOnly,       // EROFS
    LinkLoop,       // ELOOP
    FolderNotFile,  // an input that is a folder
    Folder,         // an output or log that is a folder
    NotRegular,     // a FIFO, device or socket where a file is read, or a log
    SpecialFile,    // a socket or the like where an image is written
    BecameShorter,  // the file shrank while it was read
    LogIsLink,      // a log is never written through a symbolic link
};

struct FileReason {
    FileReasonCode code = FileReasonCode::Other;
    std::string text;
    bool operator==(const FileReason&) const = default;
};

// The system's words for `errorNumber`, coded where the window words it.
FileReason systemReason(int errorNumber);
// Ours, in the command line's words.
FileReason ourReason(FileReasonCode code);

}  // namespace bintool
