// SPDX-License-Identifier: GPL-3.0-or-later
// A batch whose every row takes its logo, font, channel list and settings from an image of its
// own (`from`, some 640 KB of parts), two rows at a time: the peak memory, the time to the first
// row's end and the whole run's time. What the run holds should not grow with the number of rows.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_files.h"
#include "compose/batch_run.h"
#include "peak_memory.h"

namespace {

using bintool::BatchRow;
using bintool::BatchRowDone;

void BM_BatchFromImages(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    bench::BenchDir dir;
    std::filesystem::create_directory(dir.file("out"));
    std::vector<std::uint8_t> image = bench::largeImage();
    bench::writeBytes(dir.file("source.bin"), image);
    // Used parts as large as the new image takes, 0xFF behind them: a font of 256 KiB, a logo
    // of 380 KB.
    std::fill(image.begin() + 0x60000 - 16, image.begin() + 0x60000, 0xFF);
    std::fill(image.begin() + 0x80000 + 380000, image.end() - 12, 0xFF);
    std::vector<BatchRow> rows;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        std::copy(n.begin(), n.end(), image.begin() + 0x108 + 0x0E);  // its software version
        bench::writeBytes(dir.file("from" + n + ".bin"), image);
        BatchRow row{static_cast<std::uint32_t>(i + 2), {}};
        row.request.source = dir.file("source.bin");
        row.request.from = dir.file("from" + n + ".bin");
        row.request.output = dir.file("out/" + n + ".bin");
        rows.push_back(std::move(row));
    }
    for (auto _ : state) {
        const bench::PeakMemory peak;
        const auto start = std::chrono::steady_clock::now();
        double firstRowSeconds = 0;
        const auto summary = bintool::runBatch(rows, 2, [&](const BatchRowDone&) {
            if (firstRowSeconds == 0) {
                firstRowSeconds =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            }
        });
        peak.report(state);
        state.counters["firstRowSeconds"] = firstRowSeconds;
        state.counters["composed"] = static_cast<double>(summary.composed);
    }
}
BENCHMARK(BM_BatchFromImages)
    ->ArgName("rows")
    ->Arg(200)
    ->Arg(2000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
