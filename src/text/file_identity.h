// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace bintool {

// Which file a name means, so that every spelling of one file compares equal ("out.bin",
// "./out.bin", "/cwd/out.bin", "d/../out.bin", a link to it): the device and inode where the
// file exists (links followed); otherwise its path made absolute against the working folder,
// links followed as far as they lead and "." and ".." resolved. A name of a file yet to be
// made keeps its identity only until the file is made: compare names looked at together.
class FileIdentity {
public:
    explicit FileIdentity(const std::string& spelling);

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
    friend std::strong_ordering operator<=>(const FileIdentity&, const FileIdentity&) = default;

private:
    std::uint64_t device_ = 0;
    std::uint64_t inode_ = 0;
    std::string pathWhileMissing_;  // empty where the file exists
};

// True when both names are one file, as their identities tell.
bool sameFile(const std::string& a, const std::string& b);

// The file a chain of symbolic links ends at; nullopt with `error` for a loop or a link that
// cannot be read (guessing would replace the link itself).
std::optional<std::string> followLinks(std::string path, int& error);

}  // namespace bintool
