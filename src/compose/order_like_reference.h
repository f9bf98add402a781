// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A reference list read from any channel source, and an image's channel list ordered like it:
// the same steps for compose, channels and the editor, so that all three give the same list.

#include <string>
#include <vector>

#include "channels/edit/reference_order.h"
#include "channels/sources/read_channel_source.h"
#include "image/image_document.h"

namespace bintool {

// How a reference is read: names in the list's code page and cut to fit as an import cuts
// them, for they are only compared; an Enigma2 reference gives the services the selection
// takes.
ChannelSourceOptions referenceSourceOptions(const CodePage& codePage,
                                            const Enigma2Selection& selection);

// What to say when the reference could not be read: its rejected cells, the reason, and which
// file it was.
std::vector<std::string> referenceRefusalLines(const std::string& path,
                                               const ChannelSourceRead& read);

// "Ordered like the reference list "…": …" for the command line.
std::string referenceSummaryLine(const std::string& path, const ReferenceOrderSummary& summary);

// The list the editor shows for the image, in the image's layout.
ChannelList editableImageList(const ImageDocument& document, const CodePage& codePage);

struct ListOrdering {
    Outcome outcome;  // refused: the image is as it was
    ReferenceOrderSummary summary;
};

// Orders the image's channel list like the reference and writes it back, as the editor's
// "按参考列表排序…" followed by "应用到映像" does. A list already in that order is left as
// the image holds it.
ListOrdering orderImageLike(ImageDocument& document, const ChannelList& reference,
                            const CodePage& codePage);

}  // namespace bintool
