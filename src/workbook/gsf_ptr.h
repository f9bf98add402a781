// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Owning pointers for libgsf objects and GLib errors, and the library's one-time set-up.

#include <gsf/gsf.h>

#include <memory>

namespace bintool {

struct GObjectUnref {
    void operator()(void* object) const { g_object_unref(object); }
};
template <typename T>
using GsfPtr = std::unique_ptr<T, GObjectUnref>;

struct GErrorFree {
    void operator()(GError* error) const { g_error_free(error); }
};
using GErrorPtr = std::unique_ptr<GError, GErrorFree>;

// Before the first libgsf object is made.
inline void initGsfOnce() {
    static const bool initialised = [] {
        gsf_init();
        return true;
    }();
    (void)initialised;
}

}  // namespace bintool
