// SPDX-License-Identifier: GPL-3.0-or-later
// Writing the largest channel sheet (a header and 1499 rows of 10 columns) in each workbook
// format, in memory.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "workbook/sheet_writer.h"

namespace {

using bintool::WorkbookFormat;
using bintool::WrittenCell;
using bintool::WrittenSheet;

// Builds one channel sheet in memory and times how long encodeWorkbook takes to turn it into CSV,
// XLSX and ODS bytes. The sheet is made once per benchmark, before the timed loop, so only the
// encoding is measured. Its contents depend on the row index alone, so the three registrations at
// the end encode identical input and their times and sizes can be compared.
constexpr int kDataRows = 1499;
constexpr int kProgramsPerSatellite = 29;

// Satellite rows with eight cells, program rows with ten; names in Chinese, numbers as numbers.
WrittenSheet largestSheet() {
    WrittenSheet sheet;
    sheet.rows.push_back({std::string("Name"), std::string("Fre"), std::string("SymbolRate"),
                          std::string("Polar"), std::string("VideoPid"), std::string("AudioPid"),
                          std::string("PcrPid"), std::string("Scramble"), std::string("Hide"),
                          std::string("TrackMode")});
    for (int i = 0; i < kDataRows; ++i) {
        std::vector<WrittenCell> row;
        // Groups are 30 rows long: i = 0, 30, 60 and so on up to 1470 are satellites, 50 in all,
        // and the other 1449 rows are programs. The last group is one program short, since i ends
        // at 1498.
        if (i % (kProgramsPerSatellite + 1) == 0) {
            row = {std::string("#亚洲卫星 ") + std::to_string(i),
                   1005.0,
                   5150.0,
                   0.0,
                   0.0,
                   0.0,
                   0.0,
                   0.0};
        } else {
            row = {std::string("中央电视台 节目 ") + std::to_string(i),
                   10700.0 + i,
                   27500.0,
                   std::string(i % 2 ? "H" : "V"),
                   100.0 + i,
                   2000.0 + i,
                   8190.0,
                   static_cast<double>(i % 2),
                   0.0,
                   static_cast<double>(i % 3)};
        }
        sheet.rows.push_back(std::move(row));
    }
    return sheet;
}

void encode(benchmark::State& state, WorkbookFormat format) {
    const WrittenSheet sheet = largestSheet();
    std::vector<std::uint8_t> bytes;
    std::string error;
    for (auto _ : state) {
        // A failed encoding ends the run with the encoder's own text; the break is needed because
        // SkipWithError does not leave a range-for loop itself.
        if (!bintool::encodeWorkbook(format, sheet, bytes, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        benchmark::DoNotOptimize(bytes.data());
    }
    // Size of the last encoding, set after the loop so that it costs no measured time.
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

BENCHMARK_CAPTURE(encode, csv, WorkbookFormat::Csv)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(encode, xlsx, WorkbookFormat::Xlsx)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(encode, ods, WorkbookFormat::Ods)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
