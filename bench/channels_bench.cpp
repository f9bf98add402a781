// SPDX-License-Identifier: GPL-3.0-or-later
// Reading back a full channel database: decoding a region of 1500 records, and decoding plus
// exporting it to each workbook format, in memory.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "channels/export_channels.h"

namespace {

using namespace bintool;

constexpr int kSatellites = 50;
constexpr int kProgramsPerSatellite = 29;  // 50 + 50 × 29 = 1500 records
constexpr std::uint32_t kSlots = 1502;     // two free slots behind them, as an import leaves

// A Grouped region as an import of a full sheet leaves it; names in Chinese (code page 936).
std::vector<std::uint8_t> fullRegion() {
    std::vector<std::uint8_t> region(kSlots * kRecordSize, kEmptyByte);
    std::size_t slot = 0;
    const auto put = [&](const RecordBytes& r) {
        std::copy(r.begin(), r.end(), region.begin() + static_cast<std::ptrdiff_t>(slot++ * 24));
    };
    for (int s = 0; s < kSatellites; ++s) {
        SatelliteFields f{static_cast<std::uint16_t>(100 + s), 5150, 5150, 0, 1, 2, 0, {}};
        setName(f.name, "\xD1\xC7\xD6\xDE" + std::to_string(s));  // "亚洲" and a number
        put(encodeSatelliteRecord(f, kProgramsPerSatellite));
    }
    for (int p = 0; p < kSatellites * kProgramsPerSatellite; ++p) {
        ProgramFields f{static_cast<std::uint16_t>(3000 + p), 27500, 512, 650, 512, 1, 0, 0, 1, {}};
        setName(f.name, "\xD6\xD0\xD1\xEB" + std::to_string(p));  // "中央" and a number
        put(encodeGroupedProgramRecord(f));
    }
    return region;
}

const std::vector<std::uint8_t>& region() {
    static const std::vector<std::uint8_t> bytes = fullRegion();
    return bytes;
}

ChannelList decode() {
    return decodeDatabase(region(), DatabaseLayout::Grouped, kSatellites,
                          kSatellites * kProgramsPerSatellite, CodePage{});
}

void BM_DecodeFullRegion(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(decode());
    }
}
BENCHMARK(BM_DecodeFullRegion)->Unit(benchmark::kMillisecond);

void BM_DecodeAndExport(benchmark::State& state) {
    const auto format = static_cast<WorkbookFormat>(state.range(0));
    std::vector<std::uint8_t> bytes;
    std::string error;
    for (auto _ : state) {
        const ChannelExport exported = exportChannels(decode());
        if (!encodeWorkbook(format, exported.sheet, bytes, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetLabel(std::to_string(bytes.size()) + " bytes");
}
BENCHMARK(BM_DecodeAndExport)
    ->ArgName("format")
    ->Arg(static_cast<int>(WorkbookFormat::Csv))
    ->Arg(static_cast<int>(WorkbookFormat::Xlsx))
    ->Arg(static_cast<int>(WorkbookFormat::Ods))
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
