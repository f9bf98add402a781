// SPDX-License-Identifier: GPL-3.0-or-later
// Reading back a full channel database: decoding a region of 1500 records, decoding plus
// exporting it to each workbook format, in memory, and comparing two full lists.

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

#include "channels/readback/channel_diff.h"
#include "channels/readback/export_channels.h"

namespace {

using namespace bintool;

constexpr int kSatellites = 50;
constexpr int kProgramsPerSatellite = 29;  // 50 + 50 × 29 = 1500 records
constexpr std::uint32_t kSlots = 1502;     // two free slots behind them, as an import leaves

// A Grouped region as an import of a full sheet leaves it; names in Chinese (code page 936).
// `program` gives the number of the program at each place.
std::vector<std::uint8_t> fullRegion(
    int satellites = kSatellites, int programsPerSatellite = kProgramsPerSatellite,
    const std::function<int(int)>& program = [](int p) { return p; }) {
    std::vector<std::uint8_t> region(kSlots * kRecordSize, kEmptyByte);
    std::size_t slot = 0;
    const auto put = [&](const RecordBytes& r) {
        std::copy(r.begin(), r.end(), region.begin() + static_cast<std::ptrdiff_t>(slot++ * 24));
    };
    for (int s = 0; s < satellites; ++s) {
        SatelliteFields f{static_cast<std::uint16_t>(100 + s), 5150, 5150, 0, 1, 2, 0, {}};
        setName(f.name, "\xD1\xC7\xD6\xDE" + std::to_string(s));  // "亚洲" and a number
        put(encodeSatelliteRecord(f, static_cast<std::uint16_t>(programsPerSatellite)));
    }
    for (int place = 0; place < satellites * programsPerSatellite; ++place) {
        const int p = program(place);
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

// One satellite holding 1,498 programs, the most a list can: against the same list with the
// middle program left out and another added at its end, and against the list in reverse
// order, where no end is common and the whole table of the alignment is filled.
void BM_DiffOneFullSatellite(benchmark::State& state) {
    constexpr int kPrograms = 1498;
    const auto list = [](const std::function<int(int)>& program) {
        return decodeDatabase(fullRegion(1, kPrograms, program), DatabaseLayout::Grouped, 1,
                              kPrograms, CodePage{});
    };
    const ChannelList a = list([](int p) { return p; });
    const ChannelList b = state.range(0) == 0
                              ? list([](int p) { return p < kPrograms / 2 ? p : p + 1; })
                              : list([](int p) { return kPrograms - 1 - p; });
    std::size_t changes = 0;
    for (auto _ : state) {
        const ChannelDiff d = compareChannelLists(a, b);
        changes = d.programs.size();
        benchmark::DoNotOptimize(changes);
    }
    state.SetLabel(std::to_string(changes) + " program changes");
}
BENCHMARK(BM_DiffOneFullSatellite)
    ->ArgName("reversed")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
