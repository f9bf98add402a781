// SPDX-License-Identifier: GPL-3.0-or-later
// Load, marker search and write of a large (0xE0000-byte) image, as one user action each.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "image/image_document.h"

namespace {

using bintool::FindSettingsMarker;
using bintool::ImageDocument;
using bintool::kLargeImageLength;

// The marker near the end, so the search walks almost the whole image.
std::vector<std::uint8_t> largeImage() {
    std::vector<std::uint8_t> bytes(kLargeImageLength);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Repeatable filler from a multiplicative hash, keeping bits 24 to 31 of the product: i =
        // 1 gives 0x9E and i = 2 gives 0x3C.
        bytes[i] = static_cast<std::uint8_t>((i * 2654435761u) >> 24);
    }
    const std::string marker = "T7QMEJRV";
    // With a length of 0xE0000 the marker starts at 0xDF000.
    std::copy(marker.begin(), marker.end(), bytes.end() - 0x1000);
    return bytes;
}

class BenchDir {
public:
    BenchDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "bintool-bench-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable string rather than a
        // literal, and it creates the folder as well as naming it.
        path_ = ::mkdtemp(pattern.data());
        const auto bytes = largeImage();
        // The stream is a temporary, closed at the end of this statement, so the source file is
        // complete before a benchmark loads it.
        std::ofstream(source(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    ~BenchDir() { std::filesystem::remove_all(path_); }
    std::string source() const { return (path_ / "source.bin").string(); }
    std::string output() const { return (path_ / "out.bin").string(); }

private:
    std::filesystem::path path_;
};

void BM_MarkerSearch(benchmark::State& state) {
    const auto bytes = largeImage();
    for (auto _ : state) {
        benchmark::DoNotOptimize(FindSettingsMarker(bytes));
    }
    // Turns the time into a throughput, counting the full image length for each pass.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kLargeImageLength);
}
BENCHMARK(BM_MarkerSearch);

void BM_LoadSourceImage(benchmark::State& state) {
    BenchDir dir;
    // One document serves the whole run, so passes after the first load over an image that is
    // already there.
    ImageDocument doc;
    for (auto _ : state) {
        if (!doc.LoadSourceImage(dir.source())) {
            state.SkipWithError("load failed");
        }
    }
}
BENCHMARK(BM_LoadSourceImage)->Unit(benchmark::kMicrosecond);

void BM_LoadAndWrite(benchmark::State& state) {
    BenchDir dir;
    ImageDocument doc;
    for (auto _ : state) {
        // The write is tried only once the load has succeeded, and each pass uses the same output
        // path, which the folder's destructor clears away with the source.
        if (!doc.LoadSourceImage(dir.source()) || !doc.WriteOutputImage(dir.output())) {
            state.SkipWithError("load or write failed");
        }
    }
}
BENCHMARK(BM_LoadAndWrite)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
