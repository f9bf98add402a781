// A channel import of the largest sheet the tool takes (rows 2 to 1500, every cell filled),
// from a sheet in memory and from workbooks on disk (.csv, .xls, .xlsx).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "channels/channel_importer.h"
#include "image/image_document.h"
#include "support/zip_builder.h"
#include "workbook/spreadsheet_reader.h"

namespace {

using bintool::ChannelImporter;
using bintool::ImageDocument;
using bintool::ImportRequest;
using bintool::ImportResult;
using bintool::SheetCells;
using bintool::SpreadsheetReader;

constexpr int kDataRows = 1499;
constexpr int kProgramsPerSatellite = 29;

// Rows 2…1500: a satellite row every 30 rows, program rows under it; all cells valid.
std::vector<std::vector<std::string>> largestSheet() {
    std::vector<std::vector<std::string>> rows;
    rows.push_back({"Name", "Fre", "SymbolRate", "Polar", "VideoPid", "AudioPid", "PcrPid",
                    "Scramble", "Hide", "TrackMode"});
    for (int i = 0; i < kDataRows; ++i) {
        const std::string n = std::to_string(i);
        if (i % (kProgramsPerSatellite + 1) == 0) {
            rows.push_back(
                {"#Satellite " + n, "192", "9750", "10600", "1", "0", "2", "1", "0", "0"});
        } else {
            rows.push_back({"Program " + n, std::to_string(10700 + i), "27500", i % 2 ? "H" : "V",
                            std::to_string(100 + i), std::to_string(2000 + i),
                            std::to_string(100 + i), "0", "1", "0"});
        }
    }
    return rows;
}

SpreadsheetReader sheetInMemory() {
    SheetCells cells;
    const auto rows = largestSheet();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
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
    std::fill(bytes.begin() + 0x108, bytes.begin() + 0x108 + 0x38, 0);
    bytes[0x108 + 0x0B] = satelliteCount;
    const std::uint8_t trailer[12] = {0, 1, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0};
    std::copy(std::begin(trailer), std::end(trailer), bytes.end() - 12);
    ImageDocument document;
    (void)document.image().loadBytes(bytes, "bench.bin");
    document.settings().DecodeSettings(document.image());
    return document;
}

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

void expectSuccess(benchmark::State& state, const ImportResult& result) {
    if (!result.outcome) {
        state.SkipWithError("the import did not succeed");
    }
}

void BM_ImportSheetInMemory(benchmark::State& state) {
    BenchDir dir;
    const SpreadsheetReader sheet = sheetInMemory();
    ImageDocument document = documentWithRoom(static_cast<std::uint8_t>(state.range(0)));
    ChannelImporter importer;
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

void BM_ImportCsvWorkbook(benchmark::State& state) {
    BenchDir dir;
    const std::string workbook = dir.file("channels.csv");
    {
        std::ofstream csv(workbook, std::ios::binary);
        for (const auto& row : largestSheet()) {
            for (std::size_t c = 0; c < row.size(); ++c) {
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
// copied into a temporary folder so the log lands there.
void BM_ImportSavedWorkbook(benchmark::State& state, const char* name) {
    BenchDir dir;
    const std::string workbook = dir.file(name);
    std::filesystem::copy_file(std::string(BINTOOL_BENCH_WORKBOOKS) + "/" + name, workbook);
    ImageDocument document = documentWithRoom(1);
    ChannelImporter importer;
    const ImportRequest request{workbook, true, ""};
    for (auto _ : state) {
        expectSuccess(state, importer.Import(document, request));
    }
}
BENCHMARK_CAPTURE(BM_ImportSavedWorkbook, xls, "largest.xls")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportSavedWorkbook, xlsx, "largest.xlsx")->Unit(benchmark::kMillisecond);

// The worst small workbook: 62 KB packed, 60 inline cells of 1 MB. Cells keep only their first
// 32,767 characters, and the sheet is parsed as it is unpacked.
void BM_ImportHugeCellsXlsx(benchmark::State& state) {
    BenchDir dir;
    const std::string workbook = dir.file("huge-cells.xlsx");
    {
        const auto bytes = bintool::test::hugeCellsXlsx(60, 1000000);
        std::ofstream(workbook, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    ImageDocument document = documentWithRoom(1);
    ChannelImporter importer;
    const ImportRequest request{workbook, true, ""};
    for (auto _ : state) {
        if (!importer.Import(document, request).cellsRejected) {
            state.SkipWithError("the cells should have been rejected");
        }
    }
}
BENCHMARK(BM_ImportHugeCellsXlsx)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
