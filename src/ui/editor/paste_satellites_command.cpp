// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editor/paste_satellites_command.h"

namespace bintool::ui {

// Carries a paste position and the pasted satellites until the document runs the command, then
// hands both to addSatellites, whose edit or refusal is the result.
PasteSatellitesCommand::PasteSatellitesCommand(ChannelDocument& doc, std::size_t at,
                                               std::vector<PastedSatellite> satellites)
    : ListCommand(doc, ListCommand::tr("粘贴卫星")), at_(at), satellites_(std::move(satellites)) {}

EditResult PasteSatellitesCommand::perform(ChannelList& list) {
    return addSatellites(list, at_, satellites_);
}

}  // namespace bintool::ui
