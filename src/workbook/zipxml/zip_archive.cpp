// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/zipxml/zip_archive.h"

#include <algorithm>
#include <vector>

#include "text/ascii_case.h"
#include "text/display_path.h"
#include "workbook/zip/zip_directory.h"
#include "workbook/zip/zip_entry_reader.h"

namespace bintool {
namespace {

// Far more parts than any workbook has; a directory claiming more is refused unread.
constexpr std::size_t kMaxEntries = 100000;

// Why a member packed by `method` could not be unpacked, in the workbook's words.
std::string faultText(ZipFault fault, std::uint16_t method, std::string_view member) {
    const std::string part = displayPath(member);
    switch (fault) {
        case ZipFault::Encrypted:
            return "the workbook is password-protected (its part " + part +
                   " is encrypted); save it without a password and try again";
        case ZipFault::UnknownMethod:
            return "the workbook part " + part + " is packed with method " +
                   std::to_string(method) + ", which is not read (only stored or deflated)";
        case ZipFault::CrcMismatch:
            return "the workbook is damaged: its part " + part + " does not match its CRC-32";
        // These faults share the general message below. With no default case, a compiler can warn
        // when ZipFault gains a value that is not handled here.
        case ZipFault::None:
        case ZipFault::NoLocalHeader:
        case ZipFault::CutShort:
        case ZipFault::SizesDiffer:
        case ZipFault::DoesNotUnpack:
            break;
    }
    return "the workbook is damaged: its part " + part + " cannot be unpacked";
}

}  // namespace

// What an archive holds: a view of the caller's bytes, not a copy, and the entries that openMemory
// lists once. The find methods return pointers into `entries`, which stay valid because nothing
// changes the vector afterwards.
struct ZipArchive::Impl {
    std::span<const std::uint8_t> zip;
    std::vector<ZipEntry> entries;

    // The file at `member` (empty folder names and "." left out): the exact name first,
    // then one that differs only in ASCII case.
    const ZipEntry* find(std::string_view member) const {
        const std::string path = entryPath(member);
        if (path.empty()) {
            return nullptr;
        }
        // The whole list is searched for the exact name before case is ignored. With both
        // "xl/a.xml" and "XL/A.xml" present, each is found by its own name, where a single pass
        // would return whichever came first.
        for (const bool exact : {true, false}) {
            const auto found = std::find_if(entries.begin(), entries.end(), [&](const ZipEntry& e) {
                return !e.folder && (exact ? e.path == path : equalsIgnoringCase(e.path, path));
            });
            if (found != entries.end()) {
                return &*found;
            }
        }
        return nullptr;
    }

    // The member, refused when missing or when it declares more than the cap unpacked.
    const ZipEntry* findCapped(std::string_view member, std::string& error) const {
        const ZipEntry* entry = find(member);
        if (!entry) {
            error = "the workbook is damaged: it has no part " + displayPath(member);
            return nullptr;
        }
        // Judged by the declared size before anything is unpacked. Exactly 64 MiB still passes;
        // the shift by 20 turns bytes into MiB for the message.
        if (entry->size > kMaxMemberBytes) {
            error = "the workbook part " + displayPath(member) + " is larger than " +
                    std::to_string(kMaxMemberBytes >> 20) + " MiB unpacked";
            return nullptr;
        }
        return entry;
    }
};

ZipArchive::ZipArchive(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
ZipArchive::~ZipArchive() = default;

std::unique_ptr<ZipArchive> ZipArchive::openMemory(std::span<const std::uint8_t> bytes,
                                                   std::string& error) {
    auto impl = std::make_unique<Impl>();
    impl->zip = bytes;
    std::string reason;
    // An unreadable directory yields no archive at all, so an existing ZipArchive has its complete
    // list of entries.
    if (!readZipDirectory(bytes, kMaxEntries, impl->entries, reason)) {
        error = "the workbook is damaged: its ZIP container cannot be read (" + reason + ")";
        return nullptr;
    }
    // The constructor is private, so make_unique could not call it.
    return std::unique_ptr<ZipArchive>(new ZipArchive(std::move(impl)));
}

// Checks only that the name exists: read() can still refuse the member for its size or packing.
bool ZipArchive::has(std::string_view member) const {
    return impl_->find(member) != nullptr;
}

ZipArchive::Pull ZipArchive::pull(std::string_view member, std::string& error) const {
    const ZipEntry* entry = impl_->findCapped(member, error);
    if (!entry) {
        // Becomes an empty function, which throws when called, so a caller must test the result
        // first.
        return nullptr;
    }
    // std::function needs a copyable callable, hence the shared pointer. Copies of the function
    // share one reader and so one position in the member. The ZIP bytes must outlive them all.
    auto reader = std::make_shared<ZipEntryReader>(impl_->zip, *entry);
    return [reader, method = entry->method, part = std::string(member)](
               char* buffer, std::size_t size, std::string& fault) {
        const long got = reader->read(buffer, size);
        // Only a negative count is a failure; 0 is the normal end and passes through without a
        // message.
        if (got < 0) {
            fault = faultText(reader->fault(), method, part);
        }
        return got;
    };
}

bool ZipArchive::read(std::string_view member, std::string& bytes, std::string& error) const {
    const ZipEntry* entry = impl_->findCapped(member, error);
    if (!entry) {
        return false;
    }
    ZipEntryReader reader(impl_->zip, *entry);
    if (!reader.readAll(bytes)) {
        error = faultText(reader.fault(), entry->method, member);
        return false;
    }
    return true;
}

bool ZipArchive::readPrefix(std::string_view member, std::size_t maxBytes,
                            std::string& bytes) const {
    // Uses find, not findCapped, so even a member over the cap can be looked into: maxBytes limits
    // what is unpacked.
    const ZipEntry* entry = impl_->find(member);
    if (!entry) {
        return false;
    }
    ZipEntryReader reader(impl_->zip, *entry);
    // A member shorter than the limit gives only its own length: 300 declared bytes with maxBytes
    // 4096 make a buffer of 300. The comparison is done in 64 bits, before the cast, so a huge
    // declared size is not cut short.
    bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(maxBytes, entry->size)));
    // One read may give fewer bytes than asked for, so the loop goes on until the buffer is full.
    // An empty member needs no read and succeeds.
    for (std::size_t at = 0; at < bytes.size();) {
        const long got = reader.read(bytes.data() + at, bytes.size() - at);
        // An end before the declared size counts as damage too, and `bytes` is then only partly
        // filled.
        if (got <= 0) {
            return false;
        }
        at += static_cast<std::size_t>(got);
    }
    return true;
}

}  // namespace bintool
