// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace bintool {

// Holds the names of temporary files for SIGTERM, SIGINT and SIGHUP to remove, then ends the
// process with the signal's status. A program of threads calls watchSignals() before it starts
// any: then no signal is handled where it lands; every thread blocks them and one thread waits
// for them. When one comes, that thread takes the lock that naming takes and keeps it, so no
// name is given after it, and removes every name held. A program of one thread needs no
// waiting thread: naming installs a handler that removes the names, and blocks the signals only
// while it changes them. Signals the process ignores stay ignored. There is room for
// kMaxHeldNames names at once, far more than the rows a batch runs side by side.
class RemoveOnSignal {
public:
    RemoveOnSignal() = default;
    ~RemoveOnSignal() { release(); }
    RemoveOnSignal(const RemoveOnSignal&) = delete;
    RemoveOnSignal& operator=(const RemoveOnSignal&) = delete;

    static constexpr int kMaxHeldNames = 1024;

    // Blocks the signals in the calling thread, and so in every thread it starts later, and
    // starts the waiting thread once per process. A program calls it before it starts any
    // thread.
    static void watchSignals();

    // Runs `give`, which gives a file a name and returns it ("" with errno set when it could
    // not), where no signal can come between the name and its hold. False when `give` failed,
    // or, without running it, when no name can be held (no room left: EMFILE).
    [[nodiscard]] bool name(const std::function<std::string()>& give);
    // The name is no longer the signal's to remove (renamed, or removed by its owner).
    void release();

private:
    int slot_ = -1;
    std::uint64_t serial_ = 0;  // tells this hold from a later one of the same slot
};

// Unblocks the watched signals in the calling thread while it lives, so that a program started
// from here (the desktop's viewer for a file) does not inherit them blocked. A signal that comes
// meanwhile acts as it would without watching, so the thread names no file while it lives.
class SignalsUnblockedHere {
public:
    SignalsUnblockedHere();
    ~SignalsUnblockedHere();
    SignalsUnblockedHere(const SignalsUnblockedHere&) = delete;
    SignalsUnblockedHere& operator=(const SignalsUnblockedHere&) = delete;

private:
    bool unblocked_ = false;
};

}  // namespace bintool
