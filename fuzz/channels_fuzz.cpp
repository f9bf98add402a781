// SPDX-License-Identifier: GPL-3.0-or-later
// A database region of arbitrary bytes with arbitrary counts and layout: decoded, exported
// and compared with itself, as `channels` and `diff` do.

#include <cstdint>
#include <span>

#include "channels/channel_diff.h"
#include "channels/export_channels.h"

namespace {

using namespace bintool;

std::uint16_t word(std::span<const std::uint8_t> in, std::size_t at) {
    return static_cast<std::uint16_t>(in[at] << 8 | in[at + 1]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> in(data, size);
    if (in.size() < 5) {
        return 0;
    }
    const DatabaseLayout layout = in[4] & 1 ? DatabaseLayout::Grouped : DatabaseLayout::Flat;
    const CodePage codePage =
        *CodePage::fromText(CodePage::kAccepted[(in[4] >> 1) % CodePage::kAccepted.size()]);
    const ChannelList list =
        decodeDatabase(in.subspan(5), layout, word(in, 0), word(in, 2), codePage);
    const ChannelExport exported = exportChannels(list);
    const ChannelDiff same = compareChannelLists(list, list);
    if (!same.satellites.empty() || !same.programs.empty() ||
        list.satellites.size() + list.programs.size() > (in.size() - 5) / kRecordSize) {
        __builtin_trap();
    }
    if (exported.sheet.rows.empty()) {
        __builtin_trap();  // the header row is always there
    }
    return 0;
}
