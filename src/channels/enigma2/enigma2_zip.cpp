// SPDX-License-Identifier: GPL-3.0-or-later
// A settings pack's ZIP members, unpacked whole and checked, with the pack's words for faults.
#include "channels/enigma2/enigma2_archive.h"
#include "workbook/zip/zip_entry_reader.h"

namespace bintool {
namespace {

// Only the unknown-method text uses the member: method 9, for example, yields "it is packed with
// method 9, which is not read (only stored or deflated)".
std::string faultReason(ZipFault fault, const PackMember& m) {
    switch (fault) {
        case ZipFault::Encrypted:
            return "it is encrypted";
        case ZipFault::UnknownMethod:
            return "it is packed with method " + std::to_string(m.method) +
                   ", which is not read (only stored or deflated)";
        case ZipFault::NoLocalHeader:
            return "the pack is damaged (its local header is missing)";
        case ZipFault::CutShort:
            return "the pack is damaged (the member is cut short)";
        case ZipFault::SizesDiffer:
            return "the pack is damaged (the member's sizes differ)";
        case ZipFault::CrcMismatch:
            return "the pack is damaged (the member's CRC-32 does not match)";
        // None shares the fallback text with DoesNotUnpack, so every path returns a sentence.
        // Without a default label, a compiler can warn when a new fault gets no case here.
        case ZipFault::DoesNotUnpack:
        case ZipFault::None:
            break;
    }
    return "the pack is damaged (the member does not unpack to its size)";
}

}  // namespace

// On failure `reason` is worded from the fault the reader recorded; on success it keeps whatever
// the caller passed in.
bool readZipMember(std::span<const std::uint8_t> zip, const PackMember& member, std::string& bytes,
                   std::string& reason) {
    ZipEntryReader reader(zip, member);
    if (!reader.readAll(bytes)) {
        reason = faultReason(reader.fault(), member);
        return false;
    }
    return true;
}

}  // namespace bintool
