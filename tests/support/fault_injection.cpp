// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/fault_injection.h"

#include <cerrno>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace bintool::test {
namespace {

// Puts a replacement table of system calls under the file layer through sys::install. In the
// faulty table every entry goes through failsNow, which appends the call's name to a shared trace
// and compares the trace's length with failAt; the entry then reports an error, shortens a
// transfer, or forwards to sys::real(). A second table only delays rename. Both guard classes keep
// the table that was installed before them and put it back when destroyed.
struct State {
    bool active = false;
    int failAt = 0;
    int errorNumber = 0;
    bool shortens = false;  // the failAt-th call moves fewer bytes instead of failing
    std::vector<std::string> trace;
};

State state;
std::mutex counting;  // a batch makes its calls from several threads

// True when this call is the one to fail; counts it either way.
bool failsNow(const char* name) {
    // Append and comparison share one lock, so that two threads cannot both take, or both miss,
    // the same place in the order.
    const std::lock_guard lock(counting);
    state.trace.emplace_back(name);
    // The size is read after the append, so the first call is 1 and a failAt of 0 never matches.
    return static_cast<int>(state.trace.size()) == state.failAt;
}

template <auto Field, const char* Name>
struct Faulty;

// Matching on the member pointer deduces R and A, so one template wraps calls of differing
// signatures.
template <typename R, typename... A, R (*sys::Calls::*Field)(A...), const char* Name>
struct Faulty<Field, Name> {
    static R call(A... args) {
        // failsNow comes first because it also counts: a call must enter the trace even when only
        // transfers are shortened.
        if (failsNow(Name) && !state.shortens) {
            errno = state.errorNumber;
            return R(-1);
        }
        return (sys::real().*Field)(args...);
    }
};

// A transfer fails as any call does, or is cut short as the kernel may: half the bytes asked
// for, at least one. False when it fails.
bool transfers(const char* name, std::size_t& count) {
    if (!failsNow(name)) {
        return true;
    }
    if (!state.shortens) {
        errno = state.errorNumber;
        return false;
    }
    // 7 becomes 3, while 1 stays 1: a pread cut to zero bytes would look like the end of the file.
    count = count > 1 ? count / 2 : count;
    return true;
}

// Named arrays, since a string literal cannot be a template argument.
constexpr char kOpen[] = "open", kMkostemp[] = "mkostemp", kPread[] = "pread", kWrite[] = "write",
               kFsync[] = "fsync", kFchmod[] = "fchmod", kSetFlags[] = "fcntl", kFstat[] = "fstat",
               kStat[] = "stat", kLstat[] = "lstat", kReadlink[] = "readlink", kLinkat[] = "linkat",
               kRename[] = "rename", kUnlink[] = "unlink", kClose[] = "close";

// close() releases the descriptor even when it reports an error.
int faultyClose(int fd) {
    if (!failsNow(kClose) || state.shortens) {
        return sys::real().close(fd);
    }
    sys::real().close(fd);
    // Set after the real close, which may change errno itself.
    errno = state.errorNumber;
    return -1;
}

ssize_t faultyPread(int fd, void* buffer, std::size_t count, off_t offset) {
    return transfers(kPread, count) ? sys::real().pread(fd, buffer, count, offset) : -1;
}

ssize_t faultyWrite(int fd, const void* buffer, std::size_t count) {
    return transfers(kWrite, count) ? sys::real().write(fd, buffer, count) : -1;
}

// Filled by position, so the order must match the members of sys::Calls.
const sys::Calls kFaulty{
    Faulty<&sys::Calls::open, kOpen>::call,
    Faulty<&sys::Calls::mkostemp, kMkostemp>::call,
    faultyPread,
    faultyWrite,
    Faulty<&sys::Calls::fsync, kFsync>::call,
    Faulty<&sys::Calls::fchmod, kFchmod>::call,
    Faulty<&sys::Calls::setFlags, kSetFlags>::call,
    Faulty<&sys::Calls::fstat, kFstat>::call,
    Faulty<&sys::Calls::stat, kStat>::call,
    Faulty<&sys::Calls::lstat, kLstat>::call,
    Faulty<&sys::Calls::readlink, kReadlink>::call,
    Faulty<&sys::Calls::linkat, kLinkat>::call,
    Faulty<&sys::Calls::rename, kRename>::call,
    Faulty<&sys::Calls::unlink, kUnlink>::call,
    faultyClose,
};

std::chrono::microseconds renameDelay{0};

int slowRename(const char* from, const char* to) {
    std::this_thread::sleep_for(renameDelay);
    return sys::real().rename(from, to);
}

const sys::Calls& slowRenameCalls() {
    static const sys::Calls calls = [] {
        sys::Calls slow = sys::real();
        slow.rename = slowRename;
        return slow;
    }();
    return calls;
}

}  // namespace

SlowRenames::SlowRenames(std::chrono::microseconds delay) {
    renameDelay = delay;
    earlier_ = sys::install(&slowRenameCalls());
}

SlowRenames::~SlowRenames() {
    sys::install(earlier_);
}

FaultInjection::FaultInjection(int failAt, int errorNumber) {
    // Throwing before anything is assigned leaves the running injection's trace and table
    // untouched.
    if (state.active) {
        throw std::logic_error("one FaultInjection at a time");
    }
    state = State{true, failAt, errorNumber, errorNumber == kShortTransfer, {}};
    earlier_ = sys::install(&kFaulty);
}

FaultInjection::~FaultInjection() {
    sys::install(earlier_);
    state.active = false;
}

int FaultInjection::calls() const {
    return static_cast<int>(state.trace.size());
}

// Refers to the shared state, which the next FaultInjection resets; copy it to keep it longer.
const std::vector<std::string>& FaultInjection::trace() const {
    return state.trace;
}

}  // namespace bintool::test
