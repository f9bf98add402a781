// SPDX-License-Identifier: GPL-3.0-or-later
// Names made composed and case folded, as a compose and a bouquet search make them: the kinds
// of name a channel list holds, a thousand at a time.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "text/unicode_text.h"

namespace {

using namespace bintool;

std::vector<std::string> names(const char* stem) {
    std::vector<std::string> list;
    for (int i = 0; i < 1000; ++i) {
        list.push_back(stem + std::to_string(i));
    }
    return list;
}

const std::vector<std::string>& namesOf(int kind) {
    static const std::vector<std::string> kinds[] = {
        names("CCTV-"),                                                          // ASCII
        names("\xE4\xB8\xAD\xE5\xA4\xAE\xE5\x8F\xB0 "),                          // CJK ideographs
        names("Caf\xC3\xA9 \xD0\x9F\xD0\xB5\xD1\x80\xD0\xB2\xD1\x8B\xD0\xB9 "),  // composed
        names("Cafe\xCC\x81 Vie\xCC\xA3\xCC\x82t \xE1\x84\x92\xE1\x85\xA1 "),    // decomposed
    };
    return kinds[kind];
}

// Range 0: ASCII names, 1: ideographs, 2: composed letters, 3: decomposed letters and jamo.
void BM_Names(benchmark::State& state, std::string (*convert)(std::string_view)) {
    const std::vector<std::string>& list = namesOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (const std::string& name : list) {
            benchmark::DoNotOptimize(convert(name));
        }
    }
}
BENCHMARK_CAPTURE(BM_Names, composedText, composedText)
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Names, foldedCase, foldedCase)
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
