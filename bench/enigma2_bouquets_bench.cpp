// SPDX-License-Identifier: GPL-3.0-or-later
// Bouquets that are large without being real: 16 sparse userbouquets in a folder, and a .zip
// whose 16 userbouquets unpack to many times their packed size. Each at two sizes, one within
// the bouquets' total limit and one past it, read as a selection by bouquet reads them, and
// once as a selection without a bouquet reads the folder. Time grows with what is read up to
// the limit, and stops there.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "channels/enigma2/enigma2_source.h"
#include "support/zip_builder.h"

namespace {

using namespace bintool;

constexpr int kBouquets = 16;
const std::string kLamedb =
    "eDVB services /5/\n"
    "t:00c00000:0001:0001,s:11778000:27500000:1:3:192:2:0\n"
    "s:0001:00c00000:0001:0001:1:0,\"One\",c:00100\n";
const std::string kEntry = "#SERVICE 1:0:1:1:1:1:C00000:0:0:0:\n";

const std::filesystem::path kScratch = std::filesystem::temp_directory_path() /
                                       ("enigma2-bouquets-bench-" + std::to_string(::getpid()));

void write(const std::filesystem::path& path, const std::string& text) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

void readAll(benchmark::State& state, const std::string& path, Enigma2BouquetNeed need) {
    for (auto _ : state) {
        Enigma2Files files;
        std::string error;
        const bool read = readEnigma2Source(path, files, error, need);
        benchmark::DoNotOptimize(files.bouquets.data());
        state.counters["refused"] = read ? 0 : 1;
    }
}

// range(0): MiB each sparse bouquet reads as.
void sparseFolder(std::uint64_t mib) {
    std::filesystem::create_directories(kScratch / "folder");
    write(kScratch / "folder" / "lamedb5", kLamedb);
    for (int i = 0; i < kBouquets; ++i) {
        const auto path = kScratch / "folder" / ("userbouquet.b" + std::to_string(i) + ".tv");
        write(path, "#NAME Sparse\n");
        std::filesystem::resize_file(path, mib << 20);
    }
}

void BM_Enigma2SparseBouquets(benchmark::State& state) {
    sparseFolder(static_cast<std::uint64_t>(state.range(0)));
    readAll(state, (kScratch / "folder").string(), Enigma2BouquetNeed::All);
    std::filesystem::remove_all(kScratch);
}
BENCHMARK(BM_Enigma2SparseBouquets)->Arg(2)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_Enigma2SparseBouquetsUnselected(benchmark::State& state) {
    sparseFolder(static_cast<std::uint64_t>(state.range(0)));
    readAll(state, (kScratch / "folder").string(), Enigma2BouquetNeed::None);
    std::filesystem::remove_all(kScratch);
}
BENCHMARK(BM_Enigma2SparseBouquetsUnselected)->Arg(2)->Arg(16)->Unit(benchmark::kMillisecond);

// range(0): MiB of entries each packed bouquet unpacks to.
void BM_Enigma2PackedBouquets(benchmark::State& state) {
    std::vector<test::ZipMember> members{{"settings/lamedb5", kLamedb}};
    const std::size_t repeat = (static_cast<std::size_t>(state.range(0)) << 20) / kEntry.size();
    for (int i = 0; i < kBouquets; ++i) {
        members.push_back({"settings/userbouquet.b" + std::to_string(i) + ".tv", kEntry, repeat});
    }
    std::filesystem::create_directories(kScratch);
    const auto bytes = test::zipOf(members);
    write(kScratch / "pack.zip", std::string(bytes.begin(), bytes.end()));
    state.counters["packBytes"] = static_cast<double>(bytes.size());
    readAll(state, (kScratch / "pack.zip").string(), Enigma2BouquetNeed::All);
    std::filesystem::remove_all(kScratch);
}
BENCHMARK(BM_Enigma2PackedBouquets)->Arg(2)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
