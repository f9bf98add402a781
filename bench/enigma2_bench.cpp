// SPDX-License-Identifier: GPL-3.0-or-later
// An Enigma2 settings folder of 10,000 services on 300 satellites turned into sheet rows: from
// memory, from the folder on disk, and from the same folder as a .zip pack.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "channels/enigma2/enigma2_rows.h"
#include "channels/enigma2/enigma2_source.h"
#include "workbook/zip/zip_package.h"

namespace {

using namespace bintool;

constexpr int kSatellites = 300;
constexpr int kServices = 10000;
// The 10,000 services fill 1,000 transponders; dealt round 300 satellites, the first 100 get four
// transponders and the others three.
constexpr int kServicesPerTransponder = 10;

// Scratch for one four-digit hex id and its terminator, shared by both loops in settings(); the
// largest id is service 9999, "270f".
char hex4[8];

// Builds both files in memory, so the three benchmarks start from identical text. Services refer
// to transponders, and transponders to satellites, only through matching ids and positions, so the
// loops have to agree on how they compute them.
Enigma2Files settings() {
    Enigma2Files files;
    std::string& lamedb = files.lamedb;
    lamedb = "eDVB services /4/\ntransponders\n";
    const int transponders = kServices / kServicesPerTransponder;
    for (int t = 0; t < transponders; ++t) {
        // Tenths of a degree, from -1800 in steps of 12 up to 1788. The satellites.xml loop uses
        // the same formula, so each position here has a named entry there.
        const int position = (t % kSatellites) * 12 - 1800;
        std::snprintf(hex4, sizeof hex4, "%04x", t);
        lamedb += std::string("00c00000:") + hex4 + ":0001\n\ts " +
                  std::to_string(10700000 + (t % 1900) * 1000) +
                  ":27500000:" + std::to_string(t % 2) + ":3:" + std::to_string(position) +
                  ":2:0\n/\n";
    }
    lamedb += "end\nservices\n";
    for (int s = 0; s < kServices; ++s) {
        std::snprintf(hex4, sizeof hex4, "%04x", s);
        // Eight characters leave snprintf room for four digits and the terminator; the resize then
        // cuts the terminator and padding, which would otherwise end up as zero bytes inside the
        // lamedb. Service 1234 gives 123, so "007b", the id its transponder was written with.
        std::string tsid(8, '\0');
        std::snprintf(tsid.data(), tsid.size(), "%04x", s / kServicesPerTransponder);
        tsid.resize(4);
        lamedb += std::string(hex4) + ":00c00000:" + tsid + ":0001:" + (s % 5 ? "1" : "2") +
                  ":0\nService " + std::to_string(s) + "\np:Provider,c:000100,c:010101,f:0\n";
    }
    lamedb += "end\n";
    files.satellitesXml = "<?xml version=\"1.0\"?>\n<satellites>\n";
    for (int i = 0; i < kSatellites; ++i) {
        files.satellitesXml += "\t<sat name=\"Satellite " + std::to_string(i) +
                               "\" flags=\"1\" position=\"" + std::to_string(i * 12 - 1800) +
                               "\"/>\n";
    }
    files.satellitesXml += "</satellites>\n";
    return files;
}

void writeFolder(const Enigma2Files& files, const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    // The pairs hold pointers, so the large texts are written without being copied first.
    for (const auto& [name, text] :
         {std::pair{"lamedb", &files.lamedb}, std::pair{"satellites.xml", &files.satellitesXml}}) {
        std::FILE* f = std::fopen((folder / name).c_str(), "wb");
        std::fwrite(text->data(), 1, text->size(), f);
        std::fclose(f);
    }
}

void writePack(const Enigma2Files& files, const std::filesystem::path& path) {
    std::vector<std::uint8_t> bytes;
    zipPackage({{"enigma2/lamedb", files.lamedb}, {"enigma2/satellites.xml", files.satellitesXml}},
               bytes);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

void rowsOf(benchmark::State& state, const Enigma2Files& files) {
    Enigma2Rows rows;
    std::string error;
    if (!selectEnigma2Rows(files, {}, rows, error)) {
        state.SkipWithError(error.c_str());
    }
    benchmark::DoNotOptimize(rows.rows.data());
    state.counters["programs"] = static_cast<double>(rows.programs);
    state.counters["satellites"] = static_cast<double>(rows.satellites);
}

void BM_Enigma2RowsFromMemory(benchmark::State& state) {
    // Built before the loop, so only the conversion to rows is timed.
    const Enigma2Files files = settings();
    for (auto _ : state) {
        rowsOf(state, files);
    }
}
BENCHMARK(BM_Enigma2RowsFromMemory)->Unit(benchmark::kMillisecond);

// Times reading and conversion together; each pass starts with empty files, so nothing carries
// over from the pass before.
void fromPath(benchmark::State& state, const std::string& path) {
    for (auto _ : state) {
        Enigma2Files files;
        std::string error;
        if (!readEnigma2Source(path, files, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        rowsOf(state, files);
    }
}

// The process id keeps runs at the same time out of each other's files.
const std::filesystem::path kScratch =
    std::filesystem::temp_directory_path() / ("enigma2-bench-" + std::to_string(::getpid()));

void BM_Enigma2RowsFromFolder(benchmark::State& state) {
    writeFolder(settings(), kScratch / "folder");
    fromPath(state, (kScratch / "folder").string());
    std::filesystem::remove_all(kScratch / "folder");
}
BENCHMARK(BM_Enigma2RowsFromFolder)->Unit(benchmark::kMillisecond);

void BM_Enigma2RowsFromZipPack(benchmark::State& state) {
    // writePack opens its file directly and fopen makes no folders, so the scratch folder has to
    // exist first; writeFolder creates its own.
    std::filesystem::create_directories(kScratch);
    writePack(settings(), kScratch / "pack.zip");
    fromPath(state, (kScratch / "pack.zip").string());
    std::filesystem::remove_all(kScratch);
}
BENCHMARK(BM_Enigma2RowsFromZipPack)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
