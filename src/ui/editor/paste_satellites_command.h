// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Satellites pasted with their programs: one undo step.

#include "channels/edit/satellite_clipboard.h"
#include "ui/editor/edit_commands.h"

namespace bintool::ui {

class PasteSatellitesCommand : public ListCommand {
public:
    PasteSatellitesCommand(ChannelDocument& doc, std::size_t at,
                           std::vector<PastedSatellite> satellites);
    EditResult perform(ChannelList& list) override;

private:
    std::size_t at_;
    std::vector<PastedSatellite> satellites_;
};

}  // namespace bintool::ui
