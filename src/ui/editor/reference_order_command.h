// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "按参考列表排序…" as one undo step: the core's reference ordering, and what it matched.

#include "channels/edit/reference_order.h"
#include "ui/editor/edit_commands.h"

namespace bintool::ui {

class OrderLikeReferenceCommand : public ListCommand {
public:
    // `summary` receives what the ordering matched when the document performs the command,
    // refused or not; the caller keeps it until then.
    OrderLikeReferenceCommand(ChannelDocument& doc, ChannelList reference,
                              ReferenceOrderSummary& summary);
    EditResult perform(ChannelList& list) override;

private:
    ChannelList reference_;
    ReferenceOrderSummary* summary_;
};

}  // namespace bintool::ui
