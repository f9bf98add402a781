// SPDX-License-Identifier: GPL-3.0-or-later
// compose NEW --from OLD on the large image whose list has the most rows the import takes
// (1499), beside today's compose with a workbook of the same list: moving a customer's work
// into new firmware should cost about what composing it from files costs.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "compose/compose_image.h"
#include "image/flash_image.h"

namespace {

using bintool::ComposeRequest;
using bintool::ComposeResult;

const std::string kLargestWorkbook = std::string(BINTOOL_BENCH_WORKBOOKS) + "/largest.xls";

void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// A large image with a Grouped database of 5,450 slots, a 256 KiB font region and a 384 KiB
// logo region.
std::vector<std::uint8_t> largeImage() {
    std::vector<std::uint8_t> bytes(bintool::kLargeImageLength, 0x5A);
    const std::string marker = "T7QMEJRV";
    std::copy(marker.begin(), marker.end(), bytes.begin() + 0x100);
    std::fill(bytes.begin() + 0x108, bytes.begin() + 0x108 + 0x38, 0);
    bytes[0x108] = 2;         // two languages: English, Chinese
    bytes[0x108 + 0x0B] = 1;  // a satellite: the Grouped layout
    bytes[0x108 + 0x30] = 1;
    const std::uint8_t trailer[12] = {0, 2, 0, 0, 0, 6, 0, 0, 0, 8, 0, 0};
    std::copy(std::begin(trailer), std::end(trailer), bytes.end() - 12);
    return bytes;
}

std::vector<std::uint8_t> taggedFile(std::size_t n, char tag) {
    std::vector<std::uint8_t> bytes(n);
    for (std::size_t i = 0; i < n; ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 13 % 251);
    }
    bytes.back() = static_cast<std::uint8_t>(tag);
    return bytes;
}

// The new firmware, and the customer's image composed from a logo, a font, the list and
// settings; removed at exit.
class Images {
public:
    Images() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "bintool-bench-XXXXXX").string();
        dir_ = ::mkdtemp(pattern.data());
        writeBytes(file("new.bin"), largeImage());
        writeBytes(file("logo.bin"), taggedFile(200000, 'E'));
        writeBytes(file("font.bin"), taggedFile(150000, 'F'));
        ComposeRequest old = withFiles();
        old.output = file("old.bin");
        if (bintool::composeImage(old).end != ComposeResult::End::Composed) {
            ok_ = false;
        }
    }
    ~Images() { std::filesystem::remove_all(dir_); }

    std::string file(const std::string& name) const { return (dir_ / name).string(); }
    bool ok() const { return ok_; }

    // Every part from a file of its own, the settings as options.
    ComposeRequest withFiles() const {
        ComposeRequest r = withWorkbook();
        r.logo = file("logo.bin");
        r.font = file("font.bin");
        r.tvMode = 1;
        r.osd = 2;
        r.volume = 20;
        r.menuLanguage = "English";
        return r;
    }
    ComposeRequest withWorkbook() const {
        ComposeRequest r;
        r.source = file("new.bin");
        r.output = file("out.bin");
        r.channels = kLargestWorkbook;
        r.errorLog = file("Error.log");
        return r;
    }
    ComposeRequest from() const {
        ComposeRequest r;
        r.source = file("new.bin");
        r.output = file("out.bin");
        r.from = file("old.bin");
        return r;
    }

private:
    std::filesystem::path dir_;
    bool ok_ = true;
};

const Images& images() {
    static const Images made;
    return made;
}

void run(benchmark::State& state, const ComposeRequest& request) {
    if (!images().ok()) {
        state.SkipWithError("the customer's image could not be composed");
        return;
    }
    for (auto _ : state) {
        if (bintool::composeImage(request).end != ComposeResult::End::Composed) {
            state.SkipWithError("the compose did not succeed");
            break;
        }
    }
}

void BM_ComposeWithWorkbook(benchmark::State& state) {
    run(state, images().withWorkbook());
}
BENCHMARK(BM_ComposeWithWorkbook)->Unit(benchmark::kMillisecond);

void BM_ComposeWithFiles(benchmark::State& state) {
    run(state, images().withFiles());
}
BENCHMARK(BM_ComposeWithFiles)->Unit(benchmark::kMillisecond);

void BM_ComposeFrom(benchmark::State& state) {
    run(state, images().from());
}
BENCHMARK(BM_ComposeFrom)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
