// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace bintool {

// Keeps a temporary file's name where a SIGTERM, SIGINT or SIGHUP handler finds it: the
// handler removes every name held, then lets the signal do what it did before. Signals the
// process ignores stay ignored. There is room for kMaxHeldNames names at once, far more than
// the rows a batch runs side by side.
class RemoveOnSignal {
public:
    RemoveOnSignal() = default;
    ~RemoveOnSignal() { release(); }
    RemoveOnSignal(const RemoveOnSignal&) = delete;
    RemoveOnSignal& operator=(const RemoveOnSignal&) = delete;

    static constexpr int kMaxHeldNames = 1024;

    // False when the name cannot be held (no room left, or too long): the caller must not
    // give a file that name, since a signal would leave it behind.
    [[nodiscard]] bool hold(const std::string& path);
    // The name is no longer the handler's to remove (renamed, or removed by its owner).
    void release();

private:
    int slot_ = -1;
};

}  // namespace bintool
