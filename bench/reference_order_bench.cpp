// SPDX-License-Identifier: GPL-3.0-or-later
// Ordering a full channel list like a full reference list, as "按参考列表排序…" and
// --order-like do.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "channels/edit/reference_order.h"

namespace {

using namespace bintool;

constexpr int kSatellites = 30;
constexpr int kPrograms = 1499;

// 30 satellites sharing 1,499 programs. `asReference` gives the reference a technician
// would hold: satellites and programs in reverse, every tenth program retuned (paired by name
// alone), every twentieth missing and as many of its own.
ChannelList fullList(bool asReference) {
    ChannelList list;
    list.layout = list.loadedLayout = DatabaseLayout::Grouped;
    list.slotCount = kSatellites + kPrograms;
    for (int s = 0; s < kSatellites; ++s) {
        ChannelSatellite satellite;
        satellite.fields.longitude = static_cast<std::uint16_t>(10 * s);
        satellite.name = "Satellite " + std::to_string(s);
        setName(satellite.fields.name, satellite.name);
        list.satellites.push_back(satellite);
    }
    for (int p = 0; p < kPrograms; ++p) {
        ChannelProgram program;
        program.satellite = static_cast<std::size_t>(p * kSatellites / kPrograms);
        const bool retuned = asReference && p % 10 == 0;
        program.fields.fre = static_cast<std::uint16_t>(3000 + p % 500 + (retuned ? 1 : 0));
        program.fields.symbolRate = 27500;
        program.fields.polarisation = static_cast<std::uint8_t>(p % 2);
        program.name = (asReference && p % 20 == 5 ? "Other " : "P") + std::to_string(p);
        setName(program.fields.name, program.name);
        list.programs.push_back(program);
    }
    if (asReference) {
        std::reverse(list.satellites.begin(), list.satellites.end());
        std::reverse(list.programs.begin(), list.programs.end());
        for (ChannelProgram& p : list.programs) {
            p.satellite = kSatellites - 1 - *p.satellite;
        }
    }
    return list;
}

void BM_OrderLikeReference(benchmark::State& state) {
    ChannelList list = fullList(false);
    const ChannelList reference = fullList(true);
    for (auto _ : state) {
        ReferenceOrdering ordered = orderLikeReference(list, reference);
        if (!ordered.edit) {
            state.SkipWithError(ordered.edit.refusal.text().c_str());
            break;
        }
        state.PauseTiming();
        state.counters["matched"] = static_cast<double>(ordered.summary.matched);
        state.counters["byNameAlone"] = static_cast<double>(ordered.summary.matchedByNameAlone);
        state.counters["leftInPlace"] = static_cast<double>(ordered.summary.leftInPlace);
        applyEdit(list, std::move(*ordered.edit.undo));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OrderLikeReference)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
