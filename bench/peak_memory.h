// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The process's peak resident memory over one piece of work, as counters: the peak itself
// (VmHWM, reset through /proc/self/clear_refs) and how far it rose above the memory resident
// when the work began.

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace bench {

// KiB of a /proc/self/status line such as "VmHWM:".
inline double statusKiB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field)) {
            return std::stod(line.substr(field.size()));
        }
    }
    return 0;
}

class PeakMemory {
public:
    PeakMemory() {
        std::ofstream("/proc/self/clear_refs") << "5";
        startKiB_ = statusKiB("VmRSS:");
    }
    // peakMiB: the peak since the start; grownMiB: the peak less what was resident then.
    void report(benchmark::State& state) const {
        const double peakKiB = statusKiB("VmHWM:");
        state.counters["peakMiB"] = peakKiB / 1024;
        state.counters["grownMiB"] = (peakKiB - startKiB_) / 1024;
    }

private:
    double startKiB_ = 0;
};

}  // namespace bench
