// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/remove_on_signal.h"

#include <limits.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <csignal>
#include <cstring>
#include <mutex>

namespace bintool {
namespace {

// Fixed storage: the handler may not allocate or take locks. Pages of slots never used are
// never touched.
enum SlotState : int { kFree, kFilling, kHeld };

struct Slot {
    std::atomic<int> state{kFree};
    char path[PATH_MAX]{};
};

constexpr std::array<int, 3> kSignals{SIGTERM, SIGINT, SIGHUP};
std::array<Slot, RemoveOnSignal::kMaxHeldNames> slots;
std::array<struct sigaction, kSignals.size()> previous{};

void removeHeldFiles(int signal) {
    for (Slot& slot : slots) {
        if (slot.state.load() == kHeld) {
            ::unlink(slot.path);
        }
    }
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        if (kSignals[i] == signal) {
            ::sigaction(signal, &previous[i], nullptr);
        }
    }
    ::raise(signal);  // delivered with the earlier disposition once this handler returns
}

void installHandlers() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (std::size_t i = 0; i < kSignals.size(); ++i) {
            ::sigaction(kSignals[i], nullptr, &previous[i]);
            if (previous[i].sa_handler == SIG_IGN) {
                continue;
            }
            struct sigaction action {};
            action.sa_handler = removeHeldFiles;
            sigemptyset(&action.sa_mask);
            for (const int s : kSignals) {
                sigaddset(&action.sa_mask, s);
            }
            ::sigaction(kSignals[i], &action, nullptr);
        }
    });
}

}  // namespace

bool RemoveOnSignal::hold(const std::string& path) {
    release();
    if (path.size() >= PATH_MAX) {
        return false;
    }
    installHandlers();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        int expected = kFree;
        if (slots[i].state.compare_exchange_strong(expected, kFilling)) {
            std::memcpy(slots[i].path, path.c_str(), path.size() + 1);
            slots[i].state.store(kHeld);
            slot_ = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

void RemoveOnSignal::release() {
    if (slot_ >= 0) {
        slots[static_cast<std::size_t>(slot_)].state.store(kFree);
        slot_ = -1;
    }
}

}  // namespace bintool
