// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/remove_on_signal.h"

#include <limits.h>
#include <pthread.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <mutex>
#include <thread>

namespace bintool {
namespace {

constexpr std::array<int, 3> kSignals{SIGTERM, SIGINT, SIGHUP};

struct Slot {
    std::uint64_t serial = 0;  // 0 while free
    char path[PATH_MAX]{};
};

// Fixed storage that is never destroyed: a signal may come while the process exits. Pages of
// slots never used are never touched. Everything here is guarded by `naming`.
std::mutex naming;
std::array<Slot, RemoveOnSignal::kMaxHeldNames> slots;
std::uint64_t lastSerial = 0;
bool watching = false;
bool handling = false;  // a program of one thread: the signals' handler removes the names
sigset_t watched;

[[noreturn]] void removeAndEnd(int signal) {
    for (const Slot& slot : slots) {
        if (slot.serial != 0) {
            ::unlink(slot.path);
        }
    }
    std::signal(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signal);
    ::_exit(128 + signal);  // only were the signal's default to return
}

[[noreturn]] void endWithSignal(int signal) {
    naming.lock();  // kept: no name is given from now on
    removeAndEnd(signal);
}

// A child of fork() has none of its parent's threads: it forgets the waiting thread and the
// parent's names, and unblocks the signals, so that a program it executes gets them.
void lockForFork() {
    naming.lock();
}
void unlockInParent() {
    naming.unlock();
}
void resetInChild() {
    for (Slot& slot : slots) {
        slot.serial = 0;
    }
    if (watching) {
        ::pthread_sigmask(SIG_UNBLOCK, &watched, nullptr);
        watching = false;
    }
    naming.unlock();
}

// The signals the process does not ignore; once, under `naming`.
void chooseWatched() {
    static bool chosen = false;
    if (chosen) {
        return;
    }
    ::pthread_atfork(lockForFork, unlockInParent, resetInChild);
    sigemptyset(&watched);
    for (const int signal : kSignals) {
        struct sigaction current {};
        ::sigaction(signal, nullptr, &current);
        if (current.sa_handler != SIG_IGN) {
            sigaddset(&watched, signal);
        }
    }
    chosen = true;
}

// In a program of one thread a handler can remove the names itself, without a thread that
// waits: one more thread costs a short run more than all its own work, since the kernel must
// then keep two processors' views of its memory in step. Naming blocks the signals while it
// changes `slots`, so the handler never finds one half-written.
void handleSignals() {
    if (handling) {
        return;
    }
    struct sigaction action {};
    action.sa_handler = removeAndEnd;
    action.sa_mask = watched;
    for (const int signal : kSignals) {
        if (sigismember(&watched, signal) == 1) {
            ::sigaction(signal, &action, nullptr);
        }
    }
    handling = true;
}

// Once a thread waits for the signals, they end the process only through it.
void stopHandling() {
    if (!handling) {
        return;
    }
    for (const int signal : kSignals) {
        if (sigismember(&watched, signal) == 1) {
            std::signal(signal, SIG_DFL);
        }
    }
    handling = false;
}

void waitForSignals(sigset_t set) {
    int signal = 0;
    while (::sigwait(&set, &signal) != 0) {
    }
    endWithSignal(signal);
}

}  // namespace

void RemoveOnSignal::watchSignals() {
    const std::lock_guard lock(naming);
    if (watching) {
        ::pthread_sigmask(SIG_BLOCK, &watched, nullptr);
        return;
    }
    chooseWatched();
    // Blocked before the thread starts, which inherits the mask, as sigwait asks.
    ::pthread_sigmask(SIG_BLOCK, &watched, nullptr);
    stopHandling();
    std::thread(waitForSignals, watched).detach();
    watching = true;
}

bool RemoveOnSignal::name(const std::function<std::string()>& give) {
    release();
    const std::lock_guard lock(naming);
    chooseWatched();
    // A thread of a watching program keeps the signals blocked; a program of one thread
    // blocks them only while it names.
    sigset_t before;
    ::pthread_sigmask(SIG_BLOCK, &watched, &before);
    const struct Unblock {
        const sigset_t* mask;
        ~Unblock() {
            if (mask != nullptr) {
                ::pthread_sigmask(SIG_SETMASK, mask, nullptr);
            }
        }
    } unblock{watching ? nullptr : &before};
    if (!watching) {
        handleSignals();
    }
    Slot* free = nullptr;
    for (Slot& slot : slots) {
        if (slot.serial == 0) {
            free = &slot;
            break;
        }
    }
    if (!free) {
        errno = EMFILE;
        return false;
    }
    const std::string path = give();
    if (path.empty()) {
        return false;
    }
    if (path.size() >= PATH_MAX) {
        ::unlink(path.c_str());  // the kernel took a name no path can hold
        errno = ENAMETOOLONG;
        return false;
    }
    std::memcpy(free->path, path.c_str(), path.size() + 1);
    free->serial = ++lastSerial;
    slot_ = static_cast<int>(free - slots.data());
    serial_ = free->serial;
    return true;
}

void RemoveOnSignal::release() {
    if (slot_ < 0) {
        return;
    }
    const std::lock_guard lock(naming);
    Slot& slot = slots[static_cast<std::size_t>(slot_)];
    if (slot.serial == serial_) {
        slot.serial = 0;
    }
    slot_ = -1;
}

SignalsUnblockedHere::SignalsUnblockedHere() {
    const std::lock_guard lock(naming);
    if (watching) {
        ::pthread_sigmask(SIG_UNBLOCK, &watched, nullptr);
        unblocked_ = true;
    }
}

SignalsUnblockedHere::~SignalsUnblockedHere() {
    if (unblocked_) {
        ::pthread_sigmask(SIG_BLOCK, &watched, nullptr);
    }
}

}  // namespace bintool
