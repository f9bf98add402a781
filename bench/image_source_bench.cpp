// SPDX-License-Identifier: GPL-3.0-or-later
// A compose of the large image with the largest list (1,499 rows), its channels taken from
// another image and from a workbook of the same list, in one run; and the whole move of a
// customer's work (--from: logo, font, list and settings) beside the same parts as files.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_files.h"
#include "channels/channel_list.h"
#include "channels/readback/export_channels.h"
#include "compose/compose_image.h"
#include "image/image_document.h"

namespace {

using bintool::ComposeRequest;
using bintool::ComposeResult;

using bench::BenchDir;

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

std::vector<std::uint8_t> taggedFile(std::size_t n, char tag) {
    std::vector<std::uint8_t> bytes(n);
    for (std::size_t i = 0; i < n; ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 13 % 251);
    }
    bytes.back() = static_cast<std::uint8_t>(tag);
    return bytes;
}

// The new image, an old one holding a logo, a font, settings and the list, and the list as
// `channels` writes it.
struct Inputs {
    BenchDir dir;
    std::string target = dir.file("new.bin");
    std::string oldImage = dir.file("old.bin");
    std::string workbook = dir.file("list.xlsx");
    std::string logo = dir.file("logo.bin");
    std::string font = dir.file("font.bin");
    bool ready = false;

    Inputs() {
        bench::writeBytes(target, largeImage());
        bench::writeBytes(logo, taggedFile(200000, 'E'));
        bench::writeBytes(font, taggedFile(150000, 'F'));
        ComposeRequest made = withSettings();
        made.source = target;
        made.output = oldImage;
        made.logo = logo;
        made.font = font;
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
        bench::writeBytes(workbook, bytes);
    }

    static ComposeRequest withSettings() {
        ComposeRequest r;
        r.tvMode = 1;
        r.osd = 2;
        r.volume = 20;
        return r;
    }
};

void compose(benchmark::State& state, const Inputs& inputs, ComposeRequest request) {
    if (!inputs.ready) {
        state.SkipWithError("the old image could not be made");
        return;
    }
    request.source = inputs.target;
    request.output = inputs.dir.file("out.bin");
    for (auto _ : state) {
        if (bintool::composeImage(request).end != ComposeResult::End::Composed) {
            state.SkipWithError("the compose did not succeed");
            break;
        }
    }
}

void composeWithChannels(benchmark::State& state, bool fromImage) {
    const Inputs inputs;
    ComposeRequest request;
    request.channels = fromImage ? inputs.oldImage : inputs.workbook;
    request.errorLog = inputs.dir.file("Error.log");
    compose(state, inputs, request);
}

void BM_ComposeChannelsFromImage(benchmark::State& state) {
    composeWithChannels(state, true);
}
BENCHMARK(BM_ComposeChannelsFromImage)->Unit(benchmark::kMillisecond);

void BM_ComposeChannelsFromWorkbook(benchmark::State& state) {
    composeWithChannels(state, false);
}
BENCHMARK(BM_ComposeChannelsFromWorkbook)->Unit(benchmark::kMillisecond);

void BM_ComposeFromImage(benchmark::State& state) {
    const Inputs inputs;
    ComposeRequest request;
    request.from = inputs.oldImage;
    compose(state, inputs, request);
}
BENCHMARK(BM_ComposeFromImage)->Unit(benchmark::kMillisecond);

// The same parts as files: logo, font, the list's workbook and the settings as options.
void BM_ComposeEveryPartFromFiles(benchmark::State& state) {
    const Inputs inputs;
    ComposeRequest request = Inputs::withSettings();
    request.logo = inputs.logo;
    request.font = inputs.font;
    request.channels = inputs.workbook;
    request.errorLog = inputs.dir.file("Error.log");
    compose(state, inputs, request);
}
BENCHMARK(BM_ComposeEveryPartFromFiles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
