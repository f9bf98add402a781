// SPDX-License-Identifier: GPL-3.0-or-later
// A channel import of the largest sheet the tool takes (rows 2 to 1500, every cell filled),
// from a sheet in memory and from workbooks on disk (.csv, .xls, .xlsx).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_files.h"
#include "channels/sheet/channel_importer.h"
#include "image/image_document.h"
#include "support/zip_builder.h"
#include "workbook/spreadsheet_reader.h"

namespace {

using bintool::ChannelImporter;
using bintool::CodePage;
using bintool::ImageDocument;
using bintool::ImportRequest;
using bintool::ImportResult;
using bintool::SheetCells;
using bintool::SpreadsheetReader;

// Times ChannelImporter::Import on full-size sheets that reach it as cells in memory, as a CSV
// written here, as saved workbooks and as a workbook of huge cells. Each benchmark prepares its
// input and a synthetic image document first, then repeats only the import and its result check in
// the timed loop. The document and the importer are reused between passes, so later passes work on
// a document that has already been through an import. Passing a SpreadsheetReader leaves file
// parsing out of the time; passing only a request makes the workbook at its path part of the work.
constexpr int kDataRows = 1499;
constexpr int kProgramsPerSatellite = 29;

// Rows 2…1500: a satellite row every 30 rows, program rows under it; all cells valid.
std::vector<std::vector<std::string>> largestSheet(const std::string& satellite = "Satellite",
                                                   const std::string& program = "Program") {
    std::vector<std::vector<std::string>> rows;
    rows.push_back({"Name", "Fre", "SymbolRate", "Polar", "VideoPid", "AudioPid", "PcrPid",
                    "Scramble", "Hide", "TrackMode"});
    for (int i = 0; i < kDataRows; ++i) {
        const std::string n = std::to_string(i);
        // i = 0 is sheet row 2, the first satellite, followed by 29 programs; i = 30 is the next
        // satellite, on row 32. The last index, 1498, lands on row 1500.
        if (i % (kProgramsPerSatellite + 1) == 0) {
            rows.push_back(
                {"#" + satellite + " " + n, "192", "9750", "10600", "1", "0", "2", "1", "0", "0"});
        } else {
            // For i = 1 this gives "Program 1", 10701, 27500, "H", 101, 2001, 101. At i = 1498 the
            // frequency reaches 12198 and the PIDs 1598 and 3498, so a larger row count would also
            // push these values up. The PCR PID repeats the video PID.
            rows.push_back({program + " " + n, std::to_string(10700 + i), "27500",
                            i % 2 ? "H" : "V", std::to_string(100 + i), std::to_string(2000 + i),
                            std::to_string(100 + i), "0", "1", "0"});
        }
    }
    return rows;
}

// Gives the importer a reader whose cells are already filled in, so no workbook is opened. Called
// without an argument it builds the default Latin-named sheet.
SpreadsheetReader sheetInMemory(
    const std::vector<std::vector<std::string>>& rows = largestSheet()) {
    SheetCells cells;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            // Rows are numbered from 1 and columns from 0 here: the header, r = 0, becomes row 1,
            // and the Name column stays column 0.
            cells.set(static_cast<std::uint32_t>(r + 1), static_cast<unsigned>(c), rows[r][c]);
        }
    }
    return SpreadsheetReader(std::move(cells));
}

// A small image whose database region holds 2717 records; satelliteCount picks the layout.
ImageDocument documentWithRoom(std::uint8_t satelliteCount) {
    std::vector<std::uint8_t> bytes(bintool::kSmallImageLength, 0x5A);
    const std::string marker = "T7QMEJRV";
    std::copy(marker.begin(), marker.end(), bytes.begin() + 0x100);
    // The marker is eight characters long, so the settings bytes begin right after it at 0x108.
    // Clearing 0x38 of them keeps the 0x5A filler from being decoded as settings.
    std::fill(bytes.begin() + 0x108, bytes.begin() + 0x108 + 0x38, 0);
    // Must follow the fill above, which would otherwise wipe the count back to zero.
    bytes[0x108 + 0x0B] = satelliteCount;
    const std::uint8_t trailer[12] = {0, 1, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0};
    // The trailer is placed from the end of the image, in its last 12 bytes, so it keeps its
    // position if the image length changes.
    std::copy(std::begin(trailer), std::end(trailer), bytes.end() - 12);
    ImageDocument document;
    (void)document.image().loadBytes(bytes, "bench.bin");
    // Decoding reads from the document's own image, so it has to come after loadBytes.
    document.settings().DecodeSettings(document.image());
    return document;
}

using bench::BenchDir;

// Marks the benchmark as failed when an import does not succeed, so that the time of a failed
// import is not reported as a normal result.
void expectSuccess(benchmark::State& state, const ImportResult& result) {
    if (!result.outcome) {
        state.SkipWithError("the import did not succeed");
    }
}

void BM_ImportSheetInMemory(benchmark::State& state) {
    BenchDir dir;
    const SpreadsheetReader sheet = sheetInMemory();
    // The argument is 1 or 0 and goes straight in as the satellite count, 1 being the grouped
    // case.
    ImageDocument document = documentWithRoom(static_cast<std::uint8_t>(state.range(0)));
    ChannelImporter importer;
    // No file of this name is written here; the cells come from the sheet passed to Import, and
    // the path keeps whatever is placed beside it inside the temporary folder.
    const ImportRequest request{dir.file("channels.xls"), true, ""};
    for (auto _ : state) {
        expectSuccess(state, importer.Import(document, request, sheet));
    }
}
BENCHMARK(BM_ImportSheetInMemory)
    ->ArgName("grouped")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond);

// Names in the script of each market, imported in its code page: 936 Simplified Chinese,
// 1251 Cyrillic, 950 Traditional Chinese.
void BM_ImportNamesInCodePage(benchmark::State& state) {
    const auto number = static_cast<unsigned>(state.range(0));
    // 936 has no test of its own: any number other than 1251 and 950 gets the Simplified Chinese
    // names, so a new code page needs its own branch here.
    const auto rows = number == 1251  ? largestSheet("Спутник", "Канал")
                      : number == 950 ? largestSheet("衛星", "節目")
                                      : largestSheet("卫星", "节目");
    BenchDir dir;
    const SpreadsheetReader sheet = sheetInMemory(rows);
    ImageDocument document = documentWithRoom(1);
    ChannelImporter importer;
    // The result of fromNumber is dereferenced, so each number registered below must be a code
    // page it knows.
    const ImportRequest request{dir.file("channels.xls"), true, "", false,
                                *CodePage::fromNumber(number)};
    for (auto _ : state) {
        expectSuccess(state, importer.Import(document, request, sheet));
    }
}
BENCHMARK(BM_ImportNamesInCodePage)
    ->ArgName("codePage")
    ->Arg(936)
    ->Arg(1251)
    ->Arg(950)
    ->Unit(benchmark::kMillisecond);

void BM_ImportCsvWorkbook(benchmark::State& state) {
    BenchDir dir;
    const std::string workbook = dir.file("channels.csv");
    {
        // The inner scope closes the stream, and so flushes the file, before the import opens it.
        // Binary mode keeps the "\r\n" row ends exactly as written.
        std::ofstream csv(workbook, std::ios::binary);
        for (const auto& row : largestSheet()) {
            for (std::size_t c = 0; c < row.size(); ++c) {
                // The comma goes before each cell but the first, so rows have no trailing
                // separator. Cells are written without quotes, which works because no value from
                // largestSheet holds a comma, quote or line break.
                csv << (c ? "," : "") << row[c];
            }
            csv << "\r\n";
        }
    }
    ImageDocument document = documentWithRoom(1);
    ChannelImporter importer;
    const ImportRequest request{workbook, true, ""};
    for (auto _ : state) {
        expectSuccess(state, importer.Import(document, request));
    }
}
BENCHMARK(BM_ImportCsvWorkbook)->Unit(benchmark::kMillisecond);

// The same sheet saved by spreadsheet writers (tests/fixtures/workbooks/bench/make_largest.py),
// copied into a temporary folder so the log lands there. Its names are Simplified Chinese:
// in 1251 and 950 most of their characters become "?".
void BM_ImportSavedWorkbook(benchmark::State& state, const char* name, unsigned codePage) {
    BenchDir dir;
    // The copy keeps the fixture's file name, and with it the .xls or .xlsx extension.
    const std::string workbook = dir.file(name);
    std::filesystem::copy_file(std::string(BINTOOL_BENCH_WORKBOOKS) + "/" + name, workbook);
    ImageDocument document = documentWithRoom(1);
    ChannelImporter importer;
    const ImportRequest request{workbook, true, "", false, *CodePage::fromNumber(codePage)};
    for (auto _ : state) {
        expectSuccess(state, importer.Import(document, request));
    }
}
BENCHMARK_CAPTURE(BM_ImportSavedWorkbook, xls, "largest.xls", 936)->Unit(benchmark::kMillisecond);
// This and the next case read the same workbook as the 936 run, so only the code page differs
// between the three.
BENCHMARK_CAPTURE(BM_ImportSavedWorkbook, xls_1251, "largest.xls", 1251)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportSavedWorkbook, xls_950, "largest.xls", 950)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportSavedWorkbook, xlsx, "largest.xlsx", 936)->Unit(benchmark::kMillisecond);

// The worst small workbook: 62 KB packed, 60 inline cells of 1 MB. Cells keep only their first
// 32,767 characters, and the sheet is parsed as it is unpacked.
void BM_ImportHugeCellsXlsx(benchmark::State& state) {
    BenchDir dir;
    const std::string workbook = dir.file("huge-cells.xlsx");
    {
        // 60 cells of 1,000,000 characters each, built before the loop so that packing them is not
        // timed.
        const auto bytes = bintool::test::hugeCellsXlsx(60, 1000000);
        std::ofstream(workbook, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    ImageDocument document = documentWithRoom(1);
    ChannelImporter importer;
    const ImportRequest request{workbook, true, ""};
    for (auto _ : state) {
        // Here a rejection is the expected result, so the check is the reverse of expectSuccess:
        // the run fails if the import does not report rejected cells.
        if (!importer.Import(document, request).cellsRejected) {
            state.SkipWithError("the cells should have been rejected");
        }
    }
}
BENCHMARK(BM_ImportHugeCellsXlsx)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
