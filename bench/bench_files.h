// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A temporary folder for a benchmark's files, removed with it, writing bytes into it, and the
// large image the production-line figures compose.

#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "image/flash_image.h"

namespace bench {

class BenchDir {
public:
    BenchDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "bintool-bench-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~BenchDir() { std::filesystem::remove_all(path_); }
    BenchDir(const BenchDir&) = delete;
    BenchDir& operator=(const BenchDir&) = delete;
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

inline void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// The large image: settings block after the marker at 0x100 (no satellite table, so the
// sheet's satellite rows only group), font region 0x20000 … 0x60000, logo from 0x80000.
inline std::vector<std::uint8_t> largeImage() {
    std::vector<std::uint8_t> bytes(bintool::kLargeImageLength, 0x5A);
    const std::string marker = "T7QMEJRV";
    std::copy(marker.begin(), marker.end(), bytes.begin() + 0x100);
    std::fill(bytes.begin() + 0x108, bytes.begin() + 0x108 + 0x38, 0);
    bytes[0x108] = 3;
    const std::uint8_t trailer[12] = {0, 2, 0, 0, 0, 6, 0, 0, 0, 8, 0, 0};
    std::copy(std::begin(trailer), std::end(trailer), bytes.end() - 12);
    return bytes;
}

}  // namespace bench
