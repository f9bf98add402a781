// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/edit/apply_channel_list.h"

#include "channels/channel_fields.h"
#include "channels/edit/list_limits.h"
#include "text/messages.h"

namespace bintool {
namespace {

// Turns a channel list into record bytes and commits them to a loaded image. encodeChannelList
// refuses on the items first and on the size second, and only then counts the groups and fills a
// draft. applyChannelList checks the image, the region and the layout before it encodes, so the
// image is handed over for writing only in the last step, with a complete draft.
ListRefusal firstItemRefusal(const ChannelList& list) {
    if (list.layout == DatabaseLayout::Grouped) {
        for (std::size_t s = 0; s < list.satellites.size(); ++s) {
            if (ListRefusal why = itemRefusal(list.satellites[s], list.codePage); !why.empty()) {
                why.number = s + 1;
                return why;
            }
        }
    }
    for (std::size_t p = 0; p < list.programs.size(); ++p) {
        if (ListRefusal why = itemRefusal(list.programs[p], list.layout, list.codePage);
            !why.empty()) {
            why.number = p + 1;
            return why;
        }
    }
    return {};
}

}  // namespace

EncodedList encodeChannelList(const ChannelList& list, std::uint32_t regionSize) {
    EncodedList out;
    const ListSize size = measureList(list);
    out.refusal = firstItemRefusal(list);
    if (out.refusal.empty()) {
        // Reached only when every item passed, so a bad row is reported before a list that is too
        // long. The division counts whole record slots; a partial record at the region's end gives
        // none.
        out.refusal = limitRefusal(size, ListSize{}, regionSize / kRecordSize);
    }
    if (!out.refusal.empty()) {
        return out;
    }
    // As the sheet counts them; a Flat region keeps its satellite count.
    out.satelliteCount = static_cast<std::uint16_t>(size.satelliteRows);
    out.programCount = static_cast<std::uint16_t>(list.programs.size());
    const bool grouped = list.layout == DatabaseLayout::Grouped;
    // Empty for a Flat list, so the draft is laid out for no satellites and the satellite loop
    // below does nothing.
    std::vector<std::uint16_t> groups(grouped ? list.satellites.size() : 0);
    for (const ChannelProgram& p : list.programs) {
        // Counted from the programs, not taken from the stored programCount: owners none, 0, 0, 1
        // give groups 2 and 1. A program without an owner joins no group but is still put in the
        // draft and counted in programCount.
        if (grouped && p.satellite) {
            ++groups.at(*p.satellite);
        }
    }
    DatabaseDraft& draft = out.draft.emplace(regionSize);
    draft.layOut(list.layout, static_cast<std::uint32_t>(groups.size()));
    for (std::size_t s = 0; s < groups.size(); ++s) {
        draft.putSatellite(encodeSatelliteRecord(list.satellites[s].fields, groups[s]));
    }
    for (const ChannelProgram& p : list.programs) {
        draft.putProgram(encodeProgramRecord(p.fields, list.layout, p.carried));
    }
    return out;
}

Outcome applyChannelList(ImageDocument& document, const ChannelList& list, ListRefusal* refusal) {
    const auto refuse = [refusal](const ListRefusal& why) {
        // Filled only when the list is at fault. The failures for an unloaded image or a region
        // outside it leave the caller's object untouched.
        if (refusal != nullptr) {
            *refusal = why;
        }
        return Outcome::warning(why.text());
    };
    FlashImage& image = document.image();
    if (!image.isLoaded()) {
        return Outcome::failure(
            Message{MessageKind::Application, std::string(messages::kSelectFileFirst)});
    }
    const DatabaseLayout layout = databaseLayout(document.settings().hasSatelliteTable());
    if (!databaseRegionLiesInside(image)) {
        return Outcome::failure(messages::regionOutsideImage(ImageRegion::ChannelDatabase));
    }
    if (layout != list.layout) {
        return refuse(ListRefusal::because(RefusalReason::LayoutDiffers));
    }
    const EncodedList encoded = encodeChannelList(list, databaseRegion(image).size());
    if (!encoded.draft) {
        return refuse(encoded.refusal);
    }
    if (!commitDatabase(image, *encoded.draft, layout, encoded.satelliteCount,
                        encoded.programCount)) {
        return Outcome::failure(messages::regionOutsideImage(ImageRegion::ChannelDatabase));
    }
    return Outcome::success();
}

}  // namespace bintool
