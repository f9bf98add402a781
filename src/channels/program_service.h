// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What makes two programs of two lists the same service, wherever each list keeps it.

#include <string>
#include <tuple>

#include "channels/channel_list.h"

namespace bintool {

// Name, frequency, symbol rate and polarisation: the values a receiver tunes and shows. PIDs
// stay out, as a broadcaster changes them without the service changing.
using ProgramService = std::tuple<std::string, unsigned, unsigned, bool>;

inline ProgramService serviceOf(const ChannelProgram& p) {
    return {p.name, p.fields.fre, p.fields.symbolRate, p.fields.polarisation != 0};
}

}  // namespace bintool
