// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/temp_dir.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include <stdlib.h>

namespace bintool::test {

// Gives a test a private folder or a temporary working folder, and reads and writes whole files.
// Setup and writeFile throw on failure, while the destructors collect errors in an error_code,
// because an exception leaving a destructor would end the process.
TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bintool-test-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so it needs the string's own writable buffer, and
    // path_ is taken only afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // Tests may leave read-only folders behind; give them back their write bit first.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
    }
    // The iterator visits what lies below path_ but not path_ itself, whose entries cannot be
    // removed without its write bit.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

WorkingFolder::WorkingFolder(const std::filesystem::path& folder)
    : earlier_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
}

WorkingFolder::~WorkingFolder() {
    std::error_code ec;
    std::filesystem::current_path(earlier_, ec);
}

void writeFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

void writeFile(const std::string& path, const std::string& text) {
    writeFile(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// Reads up to the end of the stream, so on a FIFO it returns once the writers have closed; a file
// that cannot be opened gives an empty vector.
std::vector<std::uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace bintool::test
