// SPDX-License-Identifier: GPL-3.0-or-later
#include "compose/order_like_reference.h"

#include "channels/edit/apply_channel_list.h"
#include "text/display_path.h"

namespace bintool {

// Reorders an image's channel list after a reference list and words the lines that report it.
// orderImageLike decodes the image's records into an editable list, lets orderLikeReference
// rearrange that copy, and writes it back through applyChannelList as the last step, so an
// ordering that is refused never touches the image.
ChannelSourceOptions referenceSourceOptions(const CodePage& codePage,
                                            const Enigma2Selection& selection) {
    ChannelSourceOptions options;
    options.codePage = codePage;
    options.enigma2 = selection;
    options.autoFitNames = true;
    return options;
}

std::vector<std::string> referenceRefusalLines(const std::string& path,
                                               const ChannelSourceRead& read) {
    std::vector<std::string> lines = read.errorLines;
    // A read can fail without a refusal of its own; the rejected cells and the closing line then
    // stand alone.
    if (read.refusal) {
        lines.push_back(read.refusal->text);
    }
    lines.push_back("The reference list \"" + displayPath(path) +
                    "\" cannot be read: nothing was ordered.");
    return lines;
}

std::string referenceSummaryLine(const std::string& path, const ReferenceOrderSummary& summary) {
    return "Ordered like the reference list \"" + displayPath(path) +
           "\": " + referenceSummaryText(summary);
}

ChannelList editableImageList(const ImageDocument& document, const CodePage& codePage) {
    return editableList(decodeDatabase(document.image(), codePage),
                        databaseLayout(document.settings().hasSatelliteTable()));
}

ListOrdering orderImageLike(ImageDocument& document, const ChannelList& reference,
                            const CodePage& codePage) {
    ChannelList list = editableImageList(document, codePage);
    const ReferenceOrdering ordered = orderLikeReference(list, reference);
    if (!ordered.edit) {
        // NothingChanges means the list already follows the reference, so it counts as success,
        // and returning here skips the write back. Other refusals become warnings, and the summary
        // is returned either way.
        const bool inOrder = ordered.edit.refusal.reason == RefusalReason::NothingChanges;
        return {inOrder ? Outcome::success() : Outcome::warning(ordered.edit.refusal.text()),
                ordered.summary};
    }
    return {applyChannelList(document, list), ordered.summary};
}

}  // namespace bintool
