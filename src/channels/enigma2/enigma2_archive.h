// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The members of a settings pack (.zip, or .tar inside a gzip stream), listed and read in
// memory, in time linear in the pack: every member's CRC-32 and the gzip trailer are checked.
// A .tar.gz is never held unpacked whole.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "workbook/zip/zip_directory.h"

namespace bintool {

// Members looked at before a pack counts as hostile; settings packs hold a few hundred.
inline constexpr std::size_t kMaxPackMembers = 100000;

// A tar's members use the path, the folder mark, the offset of their data and the size.
using PackMember = ZipEntry;

// One member, unpacked and checked against its size and CRC-32. False with a reason.
bool readZipMember(std::span<const std::uint8_t> zip, const PackMember& member, std::string& bytes,
                   std::string& reason);

// A gzip stream unpacked in chunks of at most 64 KiB, each handed to `each` as it comes; its
// trailer (CRC-32 and length) is checked at the end. False with a reason when it is damaged or
// cut short, or as soon as it unpacks to `maxBytes` before its end.
bool gunzip(std::span<const std::uint8_t> gz, std::uint64_t maxBytes,
            const std::function<void(std::span<const std::uint8_t>)>& each, std::string& reason);

// Reads a tar as its bytes come: its members in its order (regular files and folders; links
// and others are left out), holding no data but what the sink asks for.
class TarWalker {
public:
    // Where a member's data goes as it comes: nullptr leaves it out.
    using DataSink = std::function<std::string*(const PackMember&)>;

    TarWalker(std::vector<PackMember>& members, DataSink sink = {});
    void feed(std::span<const std::uint8_t> bytes);
    // At the end of the bytes: false with a reason when the tar is damaged (a member is cut
    // short, a header's checksum does not match) or holds more than kMaxPackMembers members.
    bool finish(std::string& reason) const;

private:
    static constexpr std::size_t kBlock = 512;
    enum class State { Header, Data, Done };
    void header();
    void dataRead();
    void fail(std::string reason);

    std::vector<PackMember>& members_;
    DataSink sink_;
    State state_ = State::Header;
    std::array<std::uint8_t, kBlock> block_{};
    std::size_t filled_ = 0;
    std::uint64_t at_ = 0;  // in the tar
    std::uint64_t headers_ = 0;
    // The member whose data comes: its type, the bytes left of it and of its padding, and
    // where they go.
    char type_ = 0;
    std::uint64_t dataLeft_ = 0;
    std::uint64_t padLeft_ = 0;
    std::string* target_ = nullptr;
    std::string headerData_;               // of a GNU long name or a pax header
    std::optional<std::string> longName_;  // for the member behind it
    std::string fault_;
};

}  // namespace bintool
