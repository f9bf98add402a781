// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editor/reference_order_command.h"

namespace bintool::ui {

OrderLikeReferenceCommand::OrderLikeReferenceCommand(ChannelDocument& doc, ChannelList reference,
                                                     ReferenceOrderSummary& summary)
    : ListCommand(doc, ListCommand::tr("按参考列表排序")),
      reference_(std::move(reference)),
      summary_(&summary) {}

// Performed once: undo and redo then swap the edit it gave back, and the reference can go.
EditResult OrderLikeReferenceCommand::perform(ChannelList& list) {
    ReferenceOrdering ordered = orderLikeReference(list, reference_);
    if (summary_ != nullptr) {
        *summary_ = ordered.summary;
        summary_ = nullptr;
    }
    reference_ = {};
    return std::move(ordered.edit);
}

}  // namespace bintool::ui
