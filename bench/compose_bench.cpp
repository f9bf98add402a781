// SPDX-License-Identifier: GPL-3.0-or-later
// One whole compose as a production line runs it, in-process: the large image, a logo, a font
// and the largest channel workbook, written to a file. bench/compose_vs_cp.sh times the same
// work as whole processes against `cp` and a Python script.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_files.h"
#include "compose/compose_image.h"

namespace {

using bintool::ComposeRequest;
using bintool::ComposeResult;

using bench::BenchDir;

std::vector<std::uint8_t> tagged(std::size_t size, std::uint8_t fill, char tag) {
    std::vector<std::uint8_t> bytes(size, fill);
    bytes.push_back(static_cast<std::uint8_t>(tag));
    return bytes;
}

void BM_Compose(benchmark::State& state, const char* workbook) {
    BenchDir dir;
    bench::writeBytes(dir.file("source.bin"), bench::largeImage());
    bench::writeBytes(dir.file("logo.bin"), tagged(4000, 0x01, 'E'));
    bench::writeBytes(dir.file("font.bin"), tagged(60000, 0x33, 'F'));
    std::filesystem::copy_file(std::string(BINTOOL_BENCH_WORKBOOKS) + "/" + workbook,
                               dir.file(workbook));
    ComposeRequest request;
    request.source = dir.file("source.bin");
    request.output = dir.file("out.bin");
    request.logo = dir.file("logo.bin");
    request.font = dir.file("font.bin");
    request.channels = dir.file(workbook);
    for (auto _ : state) {
        if (bintool::composeImage(request).end != ComposeResult::End::Composed) {
            state.SkipWithError("the compose did not succeed");
        }
    }
}
BENCHMARK_CAPTURE(BM_Compose, xls, "largest.xls")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Compose, xlsx, "largest.xlsx")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
