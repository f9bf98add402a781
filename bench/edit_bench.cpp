// SPDX-License-Identifier: GPL-3.0-or-later
// Editing a full channel list: writing it into a region as "应用到映像" does, moving 500
// programs to another satellite and back, and setting a flag on 1,000 programs and undoing it.

#include <benchmark/benchmark.h>

#include <numeric>
#include <string>

#include "channels/edit/apply_channel_list.h"
#include "channels/edit/bulk_edit.h"
#include "channels/edit/edit_operations.h"
#include "channels/edit/program_search.h"

namespace {

using namespace bintool;

constexpr std::uint32_t kSlots = 1502;

// Two satellites and 1497 programs: 1499 sheet rows, the most an import takes.
ChannelList fullList() {
    ChannelList list;
    list.layout = list.loadedLayout = DatabaseLayout::Grouped;
    list.slotCount = kSlots;
    for (int s = 0; s < 2; ++s) {
        ChannelSatellite satellite;
        satellite.fields =
            SatelliteFields{static_cast<std::uint16_t>(100 + s), 5150, 5150, 0, 1, 2, 0, {}};
        satellite.name = "Satellite " + std::to_string(s);
        setName(satellite.fields.name, satellite.name);
        list.satellites.push_back(satellite);
    }
    for (int p = 0; p < 1497; ++p) {
        ChannelProgram program;
        program.satellite = static_cast<std::size_t>(p < 1000 ? 0 : 1);
        program.fields = ProgramFields{
            static_cast<std::uint16_t>(3000 + p), 27500, 512, 650, 512, 1, 0, 0, 1, {}};
        program.name = "P" + std::to_string(p);
        setName(program.fields.name, program.name);
        list.programs.push_back(program);
    }
    sortPrograms(list, 0, ProgramOrder::Name);  // sets the group counts
    return list;
}

void BM_EncodeFullList(benchmark::State& state) {
    const ChannelList list = fullList();
    for (auto _ : state) {
        benchmark::DoNotOptimize(encodeChannelList(list, kSlots * kRecordSize));
    }
}
BENCHMARK(BM_EncodeFullList)->Unit(benchmark::kMillisecond);

void BM_Move500ToOtherSatellite(benchmark::State& state) {
    ChannelList list = fullList();
    std::vector<std::size_t> chosen(500);
    std::iota(chosen.begin(), chosen.end(), std::size_t{100});
    for (auto _ : state) {
        EditResult moved = movePrograms(list, chosen, ProgramPlace{1, 0});
        if (!moved) {
            state.SkipWithError(moved.refusal.text().c_str());
            break;
        }
        if (state.range(0) == 1) {
            applyEdit(list, std::move(*moved.undo));  // and the undo
        } else {
            state.PauseTiming();
            applyEdit(list, std::move(*moved.undo));
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_Move500ToOtherSatellite)
    ->ArgName("withUndo")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// Space on the "隐藏" column with 1,000 programs selected, and its undo.
void BM_Hide1000AndUndo(benchmark::State& state) {
    ChannelList list = fullList();
    std::vector<std::size_t> chosen(1000);
    std::iota(chosen.begin(), chosen.end(), std::size_t{250});
    for (auto _ : state) {
        EditResult hidden = setProgramsField(list, chosen, ProgramField::Hide, 1);
        if (!hidden) {
            state.SkipWithError(hidden.refusal.text().c_str());
            break;
        }
        applyEdit(list, std::move(*hidden.undo));
    }
}
BENCHMARK(BM_Hide1000AndUndo)->Unit(benchmark::kMillisecond);
// 30 satellites and 1499 programs, names in Chinese and Latin letters, frequencies and PIDs
// spread as on a real list.
ChannelList searchedList() {
    ChannelList list;
    list.layout = list.loadedLayout = DatabaseLayout::Grouped;
    for (int s = 0; s < 30; ++s) {
        ChannelSatellite satellite;
        satellite.name = "卫星 Satellite " + std::to_string(s);
        list.satellites.push_back(satellite);
    }
    for (int p = 0; p < 1499; ++p) {
        ChannelProgram program;
        program.satellite = static_cast<std::size_t>(p * 30 / 1499);
        program.fields = ProgramFields{static_cast<std::uint16_t>(3400 + p % 800),
                                       static_cast<std::uint16_t>(p % 3 == 0 ? 27500 : 4420),
                                       static_cast<std::uint16_t>(500 + p % 700),
                                       static_cast<std::uint16_t>(600 + p % 900),
                                       static_cast<std::uint16_t>(500 + p % 700),
                                       static_cast<std::uint8_t>(p % 2),
                                       static_cast<std::uint8_t>(p % 5 == 0),
                                       static_cast<std::uint8_t>(p % 11 == 0),
                                       0,
                                       {}};
        program.name = (p % 2 ? "中央电视台" : "CCTV Channel ") + std::to_string(p);
        list.programs.push_back(program);
    }
    return list;
}

// What F3 does on a list that changed since the last hop: the search again, then the next hit.
void BM_SearchHop(benchmark::State& state, const char* query) {
    const ChannelList list = searchedList();
    std::optional<std::size_t> at;
    for (auto _ : state) {
        const SearchHits hits = searchPrograms(list, query);
        at = nextHit(hits, at, true);
        benchmark::DoNotOptimize(at);
    }
}
BENCHMARK_CAPTURE(BM_SearchHop, name, "ｃｃｔｖ channel")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchHop, frequencyAndPolarisation, "3760 H")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchHop, pid, "pid:512")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchHop, flagsAndSatellite, "satellite 2 加密")
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
