// SPDX-License-Identifier: GPL-3.0-or-later
// A compose of the large image with the largest list (1,499 rows), its channels taken from
// another image and from a workbook of the same list, in one run.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "channels/channel_list.h"
#include "channels/readback/export_channels.h"
#include "compose/compose_image.h"
#include "image/image_document.h"

namespace {

using bintool::ComposeRequest;
using bintool::ComposeResult;

class BenchDir {
public:
    BenchDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "bintool-bench-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~BenchDir() { std::filesystem::remove_all(path_); }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// A large image whose database region holds 5,000 records, Grouped.
std::vector<std::uint8_t> largeImage() {
    std::vector<std::uint8_t> bytes(bintool::kLargeImageLength, 0x5A);
    const std::string marker = "T7QMEJRV";
    std::copy(marker.begin(), marker.end(), bytes.begin() + 0x100);
    std::fill(bytes.begin() + 0x108, bytes.begin() + 0x108 + 0x38, 0);
    bytes[0x108 + 0x0B] = 1;  // a satellite: Grouped
    const std::uint8_t trailer[12] = {0, 2, 0, 0, 0, 6, 0, 0, 0, 8, 0, 0};
    std::copy(std::begin(trailer), std::end(trailer), bytes.end() - 12);
    return bytes;
}

// The new image, an old one holding the list, and the list as `channels` writes it.
struct Inputs {
    BenchDir dir;
    std::string target = dir.file("new.bin");
    std::string oldImage = dir.file("old.bin");
    std::string workbook = dir.file("list.xlsx");
    bool ready = false;

    Inputs() {
        writeBytes(target, largeImage());
        ComposeRequest made;
        made.source = target;
        made.output = oldImage;
        made.channels = std::string(BINTOOL_BENCH_WORKBOOKS) + "/largest.xlsx";
        made.errorLog = dir.file("made.log");
        if (bintool::composeImage(made).end != ComposeResult::End::Composed) {
            return;
        }
        bintool::ImageDocument old;
        std::vector<std::uint8_t> bytes;
        std::string error;
        ready = old.LoadSourceImage(oldImage) &&
                bintool::encodeWorkbook(
                    bintool::WorkbookFormat::Xlsx,
                    bintool::exportChannels(bintool::decodeDatabase(old.image(), {})).sheet, bytes,
                    error);
        writeBytes(workbook, bytes);
    }
};

void composeWithChannels(benchmark::State& state, bool fromImage) {
    Inputs inputs;
    if (!inputs.ready) {
        state.SkipWithError("the old image could not be made");
        return;
    }
    ComposeRequest request;
    request.source = inputs.target;
    request.output = inputs.dir.file("out.bin");
    request.channels = fromImage ? inputs.oldImage : inputs.workbook;
    request.errorLog = inputs.dir.file("Error.log");
    for (auto _ : state) {
        if (bintool::composeImage(request).end != ComposeResult::End::Composed) {
            state.SkipWithError("the compose did not succeed");
        }
    }
}

void BM_ComposeChannelsFromImage(benchmark::State& state) {
    composeWithChannels(state, true);
}
BENCHMARK(BM_ComposeChannelsFromImage)->Unit(benchmark::kMillisecond);

void BM_ComposeChannelsFromWorkbook(benchmark::State& state) {
    composeWithChannels(state, false);
}
BENCHMARK(BM_ComposeChannelsFromWorkbook)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
