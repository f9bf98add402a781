// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Makes one of the file layer's system calls fail, by its place in the order they are made, or
// slows them as a loaded disk does.

#include <chrono>
#include <string>
#include <vector>

#include "text/system_calls.h"

namespace bintool::test {

// While alive, every call through the file layer's table is counted, and the `failAt`-th
// (from 1; 0 fails none) fails with `errorNumber` instead of being made. One at a time.
class FaultInjection {
public:
    // As errorNumber: the failAt-th call, when it is a pread or a write, moves half the bytes
    // asked for (as the kernel may), and any other call is made as asked.
    static constexpr int kShortTransfer = -1;

    FaultInjection(int failAt, int errorNumber);
    ~FaultInjection();
    FaultInjection(const FaultInjection&) = delete;
    FaultInjection& operator=(const FaultInjection&) = delete;

    int calls() const;
    // The names of the calls made so far, in order.
    const std::vector<std::string>& trace() const;

private:
    const sys::Calls* earlier_;
};

// While alive, every rename through the file layer waits `delay` before it is made, which
// keeps temporary files named for longer. Not together with a FaultInjection.
class SlowRenames {
public:
    explicit SlowRenames(std::chrono::microseconds delay);
    ~SlowRenames();
    SlowRenames(const SlowRenames&) = delete;
    SlowRenames& operator=(const SlowRenames&) = delete;

private:
    const sys::Calls* earlier_;
};

}  // namespace bintool::test
