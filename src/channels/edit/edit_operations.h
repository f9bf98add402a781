// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The edits a technician makes to a channel list. Each tests the values as the import does
// and the list against the import's limits, and either changes nothing and says why, or
// changes the list and returns the edit that undoes it. Setting a value to what it is
// already changes nothing and says nothing.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "channels/channel_fields.h"
#include "channels/edit/channel_edit.h"

namespace bintool {

struct EditResult {
    std::optional<ChannelEdit> undo;  // set when the list changed
    ListRefusal refusal;              // else why not

    explicit operator bool() const { return undo.has_value(); }
};

// A place in a satellite's group (no satellite: the programs no satellite counts, which are
// all programs of a Flat list), counted in the group as it stands without moved programs.
struct ProgramPlace {
    std::optional<std::size_t> satellite;
    std::size_t position = 0;
};

enum class ProgramOrder : std::uint8_t { Name, Frequency, Polarisation };

// Two names (UTF-8) as the reader's language orders them: below, at or above zero.
using NameComparison = std::function<int(const std::string&, const std::string&)>;

// By name; by frequency, then polarisation; or by polarisation, then frequency. Programs
// that compare equal keep their order either way.
struct ProgramSort {
    // A plain order converts: ascending, names in the bytes' order.
    ProgramSort(ProgramOrder order, bool descendingOrder = false, NameComparison nameOrder = {})
        : by(order), descending(descendingOrder), names(std::move(nameOrder)) {}

    ProgramOrder by;
    bool descending;
    NameComparison names;  // the bytes' order when empty
};

EditResult renameSatellite(ChannelList& list, std::size_t satellite, std::string_view utf8);
EditResult renameProgram(ChannelList& list, std::size_t program, std::string_view utf8);
EditResult setSatelliteField(ChannelList& list, std::size_t satellite, SatelliteField field,
                             unsigned value);
EditResult setProgramField(ChannelList& list, std::size_t program, ProgramField field,
                           unsigned value);

// Names are taken from `name` (UTF-8); every value must be one the import takes.
EditResult addPrograms(ChannelList& list, ProgramPlace at, std::vector<ChannelProgram> programs);
EditResult deletePrograms(ChannelList& list, std::vector<std::size_t> programs);
// Each copy right behind its original.
EditResult duplicatePrograms(ChannelList& list, std::vector<std::size_t> programs);
EditResult movePrograms(ChannelList& list, std::vector<std::size_t> programs, ProgramPlace to);
// One place up (step < 0) or down within their groups; a program at its group's edge stays.
EditResult shiftPrograms(ChannelList& list, std::vector<std::size_t> programs, int step);
EditResult sortPrograms(ChannelList& list, std::optional<std::size_t> satellite,
                        const ProgramSort& sort);

EditResult addSatellite(ChannelList& list, std::size_t at, ChannelSatellite satellite);
// Without their programs, a satellite's programs join the nearest satellite in front of it
// that stays, else the nearest behind it; when no satellite stays, that is refused.
EditResult deleteSatellites(ChannelList& list, std::vector<std::size_t> satellites,
                            bool withPrograms);
EditResult moveSatellite(ChannelList& list, std::size_t from, std::size_t to);

// The decoded list made ready for editing in the image's layout: programs the export would
// not write and satellites whose records are empty (all 0xFF) are dropped, the satellites'
// programs joining the group in front, and a Grouped list in a Flat image carries zeros.
ChannelList editableList(ChannelList decoded, DatabaseLayout layout);

}  // namespace bintool
