// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/channel_list.h"

namespace bintool {

// An empty record (all 0xFF) holds no name: its own warning says so.
NameLoss unreadableNames(const ChannelList& list) {
    std::vector<std::string> names;
    names.reserve(list.satellites.size() + list.programs.size());
    for (const ChannelSatellite& s : list.satellites) {
        if (!isEmptyRecord(s.record)) {
            names.emplace_back(nameText(s.fields.name));
        }
    }
    for (const ChannelProgram& p : list.programs) {
        if (!isEmptyRecord(p.record)) {
            names.emplace_back(nameText(p.fields.name));
        }
    }
    return findUnreadableNames(names, list.codePage);
}

}  // namespace bintool
