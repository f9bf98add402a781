#include "support/fault_injection.h"

#include <cerrno>
#include <mutex>
#include <stdexcept>

namespace bintool::test {
namespace {

struct State {
    bool active = false;
    int failAt = 0;
    int errorNumber = 0;
    std::vector<std::string> trace;
};

State state;
std::mutex counting;  // a batch makes its calls from several threads

// True when this call is the one to fail; counts it either way.
bool failsNow(const char* name) {
    const std::lock_guard lock(counting);
    state.trace.emplace_back(name);
    return static_cast<int>(state.trace.size()) == state.failAt;
}

template <auto Field, const char* Name>
struct Faulty;

template <typename R, typename... A, R (*sys::Calls::*Field)(A...), const char* Name>
struct Faulty<Field, Name> {
    static R call(A... args) {
        if (failsNow(Name)) {
            errno = state.errorNumber;
            return R(-1);
        }
        return (sys::real().*Field)(args...);
    }
};

constexpr char kOpen[] = "open", kMkostemp[] = "mkostemp", kPread[] = "pread", kWrite[] = "write",
               kFsync[] = "fsync", kFchmod[] = "fchmod", kSetFlags[] = "fcntl", kFstat[] = "fstat",
               kStat[] = "stat", kLstat[] = "lstat", kReadlink[] = "readlink", kLinkat[] = "linkat",
               kRename[] = "rename", kUnlink[] = "unlink", kClose[] = "close";

const sys::Calls kFaulty{
    Faulty<&sys::Calls::open, kOpen>::call,         Faulty<&sys::Calls::mkostemp, kMkostemp>::call,
    Faulty<&sys::Calls::pread, kPread>::call,       Faulty<&sys::Calls::write, kWrite>::call,
    Faulty<&sys::Calls::fsync, kFsync>::call,       Faulty<&sys::Calls::fchmod, kFchmod>::call,
    Faulty<&sys::Calls::setFlags, kSetFlags>::call, Faulty<&sys::Calls::fstat, kFstat>::call,
    Faulty<&sys::Calls::stat, kStat>::call,         Faulty<&sys::Calls::lstat, kLstat>::call,
    Faulty<&sys::Calls::readlink, kReadlink>::call, Faulty<&sys::Calls::linkat, kLinkat>::call,
    Faulty<&sys::Calls::rename, kRename>::call,     Faulty<&sys::Calls::unlink, kUnlink>::call,
    Faulty<&sys::Calls::close, kClose>::call,
};

}  // namespace

FaultInjection::FaultInjection(int failAt, int errorNumber) {
    if (state.active) {
        throw std::logic_error("one FaultInjection at a time");
    }
    state = State{true, failAt, errorNumber, {}};
    earlier_ = sys::install(&kFaulty);
}

FaultInjection::~FaultInjection() {
    sys::install(earlier_);
    state.active = false;
}

int FaultInjection::calls() const {
    return static_cast<int>(state.trace.size());
}

const std::vector<std::string>& FaultInjection::trace() const {
    return state.trace;
}

}  // namespace bintool::test
