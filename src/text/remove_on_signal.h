#pragma once

#include <string>

namespace bintool {

// Keeps a temporary file's name where a SIGTERM, SIGINT or SIGHUP handler finds it: the
// handler removes every name held, then lets the signal do what it did before. Signals the
// process ignores stay ignored.
class RemoveOnSignal {
public:
    RemoveOnSignal() = default;
    explicit RemoveOnSignal(const std::string& path) { hold(path); }
    ~RemoveOnSignal() { release(); }
    RemoveOnSignal(const RemoveOnSignal&) = delete;
    RemoveOnSignal& operator=(const RemoveOnSignal&) = delete;

    void hold(const std::string& path);
    // The name is no longer the handler's to remove (renamed, or removed by its owner).
    void release();

private:
    int slot_ = -1;
};

}  // namespace bintool
