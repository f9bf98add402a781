// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Owning pointers for the libgsf objects that build test containers no application would save.

#include <gsf/gsf.h>

#include <memory>

namespace bintool {

struct GObjectUnref {
    void operator()(void* object) const { g_object_unref(object); }
};
template <typename T>
using GsfPtr = std::unique_ptr<T, GObjectUnref>;

}  // namespace bintool
