// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One value set on many rows at once, as a technician sets a flag on a whole selection:
// every row takes it, or none does and the refusal names the first row the import's rules
// would refuse with it.

#include <cstddef>
#include <vector>

#include "channels/edit/edit_operations.h"

namespace bintool {

EditResult setProgramsField(ChannelList& list, std::vector<std::size_t> programs,
                            ProgramField field, unsigned value);
EditResult setSatellitesField(ChannelList& list, std::vector<std::size_t> satellites,
                              SatelliteField field, unsigned value);

}  // namespace bintool
