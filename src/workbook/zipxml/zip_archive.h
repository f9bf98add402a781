// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A workbook's ZIP container. Member sizes in the directory are the file's word, not a fact:
// every read stops at a cap, so a ZIP bomb costs no more than the cap.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace bintool {

// No real workbook part comes near this; a bigger one is refused, not unpacked.
inline constexpr std::size_t kMaxMemberBytes = 64u << 20;

class ZipArchive {
public:
    // Over bytes that must outlive the archive; nullptr with `error` set when they are not a
    // readable ZIP.
    static std::unique_ptr<ZipArchive> openMemory(std::span<const std::uint8_t> bytes,
                                                  std::string& error);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // Member names are paths such as "xl/workbook.xml", matched regardless of ASCII case.
    bool has(std::string_view member) const;
    // The whole unpacked member. False with `error` set when it is missing, damaged,
    // encrypted, packed by an unknown method or larger than kMaxMemberBytes unpacked.
    bool read(std::string_view member, std::string& bytes, std::string& error) const;
    // Up to `size` bytes; 0 at the end, -1 with `error` saying why the member cannot be
    // unpacked (XmlReader::Pull).
    using Pull = std::function<long(char* buffer, std::size_t size, std::string& error)>;
    // The member's bytes piece by piece, failing past the same cap; an empty function with
    // `error` set when the member is missing or declares too much.
    Pull pull(std::string_view member, std::string& error) const;
    // At most the first maxBytes of the member; false when it is missing or damaged.
    bool readPrefix(std::string_view member, std::size_t maxBytes, std::string& bytes) const;

    struct Impl;

private:
    explicit ZipArchive(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace bintool
