// SPDX-License-Identifier: GPL-3.0-or-later
// A .xls whose shared-string table is far larger than what its channel sheet uses: a few
// cells name strings spread over millions of short ones, as a workbook that once held other
// sheets does. The peak memory of reading its channel sheet, against the file's size.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_files.h"
#include "peak_memory.h"
#include "support/biff_builder.h"
#include "workbook/spreadsheet_reader.h"

namespace {

using namespace bintool;

// `strings` strings of one to three characters; Sheet1 names every hundred-thousandth.
test::Bytes largeSharedStringXls(std::size_t strings) {
    std::vector<std::string> texts;
    texts.reserve(strings);
    for (std::size_t i = 0; i < strings; ++i) {
        texts.push_back(std::to_string(i % 1000));
    }
    test::TestSheet sheet{"Sheet1", {}};
    for (std::size_t i = 0; i < strings; i += 100000) {
        sheet.records.push_back(test::labelSst(static_cast<std::uint16_t>(i / 100000), 0,
                                               static_cast<std::uint32_t>(i)));
    }
    test::TestWorkbook book;
    book.globals = {test::sharedStringRecords(texts)};
    book.sheets = {sheet};
    return test::oleContainer({{"Workbook", book.build()}});
}

void BM_XlsLargeSharedStrings(benchmark::State& state) {
    bench::BenchDir dir;
    const std::string path = dir.file("strings.xls");
    const test::Bytes file = largeSharedStringXls(static_cast<std::size_t>(state.range(0)));
    bench::writeBytes(path, file);
    for (auto _ : state) {
        const bench::PeakMemory peak;
        SpreadsheetReader sheet;
        if (!sheet.open(path) || sheet.cells().text(2, 'A') != "0") {
            state.SkipWithError(sheet.error().c_str());
            break;
        }
        peak.report(state);
    }
    state.counters["fileMiB"] = static_cast<double>(file.size()) / (1 << 20);
}
BENCHMARK(BM_XlsLargeSharedStrings)
    ->ArgName("strings")
    ->Arg(1000000)
    ->Arg(5000000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
