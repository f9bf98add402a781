// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/xls/compound_file.h"

#include <algorithm>
#include <array>
#include <limits>

#include "workbook/xls/little_endian.h"

namespace bintool {
namespace {

constexpr std::array<std::uint8_t, 8> kSignature{0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

// Header fields.
constexpr std::size_t kHeaderSize = 512;
constexpr std::size_t kSectorShiftAt = 30;
constexpr std::size_t kMiniSectorShiftAt = 32;
constexpr std::size_t kFatSectorCountAt = 44;
constexpr std::size_t kFirstDirectorySectorAt = 48;
constexpr std::size_t kMiniStreamCutoffAt = 56;
constexpr std::size_t kFirstMiniFatSectorAt = 60;
constexpr std::size_t kFirstDifatSectorAt = 68;
constexpr std::size_t kHeaderDifatAt = 76;  // the first FAT sectors, then the DIFAT chain
constexpr std::size_t kHeaderDifatEntries = 109;

// Version 3 files have 512-byte sectors, version 4 files 4096-byte ones.
constexpr unsigned kVersion3SectorShift = 9;
constexpr unsigned kVersion4SectorShift = 12;
constexpr unsigned kMiniSectorShift = 6;

// Directory entry fields.
constexpr std::size_t kEntrySize = 128;
constexpr std::size_t kNameBytes = 64;
constexpr std::size_t kNameLengthAt = 64;  // in bytes, the closing NUL included
constexpr std::size_t kTypeAt = 66;
constexpr std::size_t kLeftSiblingAt = 68;
constexpr std::size_t kRightSiblingAt = 72;
constexpr std::size_t kChildAt = 76;
constexpr std::size_t kStartSectorAt = 116;
constexpr std::size_t kStreamSizeAt = 120;

constexpr std::uint8_t kStorageEntry = 1;
constexpr std::uint8_t kStreamEntry = 2;
constexpr std::uint8_t kRootEntry = 5;
constexpr std::uint32_t kNoEntry = 0xFFFFFFFF;

// Sector numbers from here up end chains or mark FAT, DIFAT and free sectors.
constexpr std::uint32_t kFirstMarker = 0xFFFFFFFA;
constexpr std::uint32_t kFreeSector = 0xFFFFFFFF;

constexpr std::size_t kIndexSize = 4;  // a sector or entry number
constexpr std::size_t kWholeChain = std::numeric_limits<std::size_t>::max();

std::uint16_t u16At(std::span<const std::uint8_t> bytes, std::size_t at) {
    return readU16LE(bytes.subspan(at).first<2>());
}

std::uint32_t u32At(std::span<const std::uint8_t> bytes, std::size_t at) {
    return readU32LE(bytes.subspan(at).first<4>());
}

std::size_t piecesFor(std::uint64_t size, unsigned shift) {
    return static_cast<std::size_t>((size + (std::uint64_t{1} << shift) - 1) >> shift);
}

// The sectors of the chain from `first` through `table`: `count` of them, or up to its end
// with kWholeChain. nullopt when it names a sector past the table, comes back to a sector it
// passed, or ends before `count`.
std::optional<std::vector<std::uint32_t>> followChain(std::span<const std::uint32_t> table,
                                                      std::uint32_t first, std::size_t count) {
    std::vector<std::uint32_t> chain;
    chain.reserve(std::min(count, table.size()));
    std::vector<bool> passed(table.size());
    for (std::uint32_t sector = first; chain.size() < count; sector = table[sector]) {
        if (sector >= kFirstMarker) {
            // Any marker ends a chain of unknown length: some writers end them with "free".
            if (count == kWholeChain) {
                break;
            }
            return std::nullopt;
        }
        if (sector >= table.size() || passed[sector]) {
            return std::nullopt;
        }
        passed[sector] = true;
        chain.push_back(sector);
    }
    return chain;
}

char lowerAscii(std::uint16_t c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
}

bool sameAscii(std::uint16_t c, char wanted) {
    return c < 0x80 && lowerAscii(c) == lowerAscii(static_cast<std::uint8_t>(wanted));
}

// A name starts its entry: UTF-16LE up to a NUL, or ASCII from a few writers, which the length
// shows.
bool hasName(std::span<const std::uint8_t> entry, std::string_view wanted) {
    const std::size_t length = u16At(entry, kNameLengthAt);
    if (wanted.size() >= kNameBytes / 2 || length == 0 || length > kNameBytes) {
        return false;
    }
    const auto ascii = entry.first(wanted.size());
    if (length == wanted.size() + 1 && entry[wanted.size()] == 0 &&
        std::equal(ascii.begin(), ascii.end(), wanted.begin(), sameAscii)) {
        return true;
    }
    const std::size_t units = (length + 1) / 2;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        if (i >= units || !sameAscii(u16At(entry, 2 * i), wanted[i])) {
            return false;
        }
    }
    return wanted.size() == units || u16At(entry, 2 * wanted.size()) == 0;
}

}  // namespace

std::optional<CompoundFile> CompoundFile::open(std::span<const std::uint8_t> file) {
    if (file.size() < kHeaderSize ||
        !std::equal(kSignature.begin(), kSignature.end(), file.begin())) {
        return std::nullopt;
    }
    const auto header = file.first(kHeaderSize);
    CompoundFile container(file);
    container.sectorShift_ = u16At(header, kSectorShiftAt);
    if ((container.sectorShift_ != kVersion3SectorShift &&
         container.sectorShift_ != kVersion4SectorShift) ||
        u16At(header, kMiniSectorShiftAt) != kMiniSectorShift ||
        file.size() < container.sectorSize()) {
        return std::nullopt;
    }
    // The header takes the whole first sector.
    container.sectorCount_ = static_cast<std::uint32_t>(std::min<std::uint64_t>(
        piecesFor(file.size() - container.sectorSize(), container.sectorShift_), kFirstMarker));
    container.miniStreamCutoff_ = u32At(header, kMiniStreamCutoffAt);
    container.firstMiniFatSector_ = u32At(header, kFirstMiniFatSectorAt);
    if (!container.readFat(header) ||
        !container.readDirectory(u32At(header, kFirstDirectorySectorAt))) {
        return std::nullopt;
    }
    return container;
}

// The FAT's sectors are listed by the header, the rest by the DIFAT chain of sectors, each
// ending in the number of the next.
bool CompoundFile::readFat(std::span<const std::uint8_t> header) {
    const std::uint32_t fatSectors = u32At(header, kFatSectorCountAt);
    // Beside the FAT the file holds at least the directory.
    if (fatSectors >= sectorCount_) {
        return false;
    }
    const std::size_t perSector = sectorSize() / kIndexSize;
    std::vector<std::uint32_t> listed;
    listed.reserve(fatSectors);
    for (std::size_t i = 0; i < std::min<std::size_t>(fatSectors, kHeaderDifatEntries); ++i) {
        listed.push_back(u32At(header, kHeaderDifatAt + i * kIndexSize));
    }
    std::vector<bool> passed(sectorCount_);
    for (std::uint32_t difat = u32At(header, kFirstDifatSectorAt); listed.size() < fatSectors;) {
        const auto sector = wholeSector(difat);
        if (!sector || passed[difat]) {
            return false;
        }
        passed[difat] = true;
        for (std::size_t i = 0; i + 1 < perSector && listed.size() < fatSectors; ++i) {
            listed.push_back(u32At(*sector, i * kIndexSize));
        }
        difat = u32At(*sector, sectorSize() - kIndexSize);
    }
    fat_.assign(std::min<std::uint64_t>(sectorCount_, std::uint64_t{fatSectors} * perSector),
                kFreeSector);
    for (std::size_t k = 0; k < listed.size(); ++k) {
        // Some writers list a FAT sector as free when it would only describe free sectors.
        if (listed[k] == kFreeSector) {
            continue;
        }
        const auto sector = wholeSector(listed[k]);
        if (!sector) {
            return false;
        }
        for (std::size_t i = 0; i < perSector && k * perSector + i < fat_.size(); ++i) {
            fat_[k * perSector + i] = u32At(*sector, i * kIndexSize);
        }
    }
    return true;
}

// Only the root storage's own streams are kept: a workbook stream is never deeper.
bool CompoundFile::readDirectory(std::uint32_t firstSector) {
    const auto sectors = followChain(fat_, firstSector, kWholeChain);
    if (!sectors || sectors->empty()) {
        return false;
    }
    std::vector<std::span<const std::uint8_t>> entries;
    for (const std::uint32_t number : *sectors) {
        const auto sector = wholeSector(number);
        if (!sector) {
            return false;
        }
        for (std::size_t at = 0; at < sector->size(); at += kEntrySize) {
            entries.push_back(sector->subspan(at, kEntrySize));
        }
    }
    const auto root = entries.front();
    // Some writers do not mark the root entry as the root.
    const std::uint8_t rootType = root[kTypeAt];
    if (rootType != kRootEntry && rootType != kStorageEntry && rootType != kStreamEntry) {
        return false;
    }
    miniStream_ = streamOf(root);
    // The children form a tree through their sibling links.
    std::vector<bool> passed(entries.size());
    passed.front() = true;
    std::vector<std::uint32_t> pending{u32At(root, kChildAt)};
    while (!pending.empty()) {
        const std::uint32_t id = pending.back();
        pending.pop_back();
        if (id == kNoEntry) {
            continue;
        }
        if (id >= entries.size() || passed[id]) {
            return false;
        }
        passed[id] = true;
        const auto entry = entries[id];
        const std::uint8_t type = entry[kTypeAt];
        if (type == kStreamEntry) {
            streams_.push_back(entry);
        } else if (type != kStorageEntry && type != kRootEntry) {
            return false;
        }
        pending.push_back(u32At(entry, kLeftSiblingAt));
        pending.push_back(u32At(entry, kRightSiblingAt));
    }
    return true;
}

std::optional<CompoundFile::Stream> CompoundFile::findStream(std::string_view name) const {
    for (const auto entry : streams_) {
        if (hasName(entry, name)) {
            return streamOf(entry);
        }
    }
    return std::nullopt;
}

std::optional<std::span<const std::uint8_t>> CompoundFile::read(
    const Stream& stream, std::vector<std::uint8_t>& buffer) const {
    if (stream.size == 0) {
        return std::span<const std::uint8_t>();
    }
    // No stream is larger than its file; this also bounds what `buffer` may take.
    if (stream.size > file_.size()) {
        return std::nullopt;
    }
    if (stream.size < miniStreamCutoff_) {
        return readMini(stream, buffer);
    }
    const auto sectors =
        followChain(fat_, stream.firstSector, piecesFor(stream.size, sectorShift_));
    if (!sectors) {
        return std::nullopt;
    }
    std::vector<std::uint64_t> offsets;
    offsets.reserve(sectors->size());
    for (const std::uint32_t sector : *sectors) {
        offsets.push_back(sectorOffset(sector));
    }
    return gather(offsets, sectorShift_, static_cast<std::size_t>(stream.size), buffer);
}

// A stream under the cutoff lies in mini sectors of the mini stream, chained by the MiniFAT.
std::optional<std::span<const std::uint8_t>> CompoundFile::readMini(
    const Stream& stream, std::vector<std::uint8_t>& buffer) const {
    const auto miniFat = readMiniFat();
    if (!miniFat) {
        return std::nullopt;
    }
    const auto size = static_cast<std::size_t>(stream.size);
    const auto minis = followChain(*miniFat, stream.firstSector, piecesFor(size, kMiniSectorShift));
    if (!minis) {
        return std::nullopt;
    }
    // Only as much of the mini stream as this stream takes from it has to be there.
    std::uint64_t used = 0;
    for (std::size_t i = 0; i < minis->size(); ++i) {
        const std::size_t piece =
            std::min(size - (i << kMiniSectorShift), std::size_t{1} << kMiniSectorShift);
        used = std::max(used, (std::uint64_t{(*minis)[i]} << kMiniSectorShift) + piece);
    }
    if (used > miniStream_.size) {
        return std::nullopt;
    }
    const auto sectors = followChain(fat_, miniStream_.firstSector, piecesFor(used, sectorShift_));
    if (!sectors) {
        return std::nullopt;
    }
    std::vector<std::uint64_t> offsets;
    offsets.reserve(minis->size());
    for (const std::uint32_t mini : *minis) {
        const std::uint64_t at = std::uint64_t{mini} << kMiniSectorShift;
        offsets.push_back(sectorOffset((*sectors)[at >> sectorShift_]) + (at & (sectorSize() - 1)));
    }
    return gather(offsets, kMiniSectorShift, size, buffer);
}

std::optional<std::vector<std::uint32_t>> CompoundFile::readMiniFat() const {
    const auto sectors = followChain(fat_, firstMiniFatSector_, kWholeChain);
    if (!sectors) {
        return std::nullopt;
    }
    std::vector<std::uint32_t> miniFat;
    miniFat.reserve(sectors->size() * (sectorSize() / kIndexSize));
    for (const std::uint32_t number : *sectors) {
        const auto sector = wholeSector(number);
        if (!sector) {
            return std::nullopt;
        }
        for (std::size_t at = 0; at < sector->size(); at += kIndexSize) {
            miniFat.push_back(u32At(*sector, at));
        }
    }
    return miniFat;
}

// The stream whose pieces of 1 << pieceShift bytes (the last one maybe shorter) start at
// `offsets` in the file.
std::optional<std::span<const std::uint8_t>> CompoundFile::gather(
    std::span<const std::uint64_t> offsets, unsigned pieceShift, std::size_t size,
    std::vector<std::uint8_t>& buffer) const {
    const auto pieceOf = [&](std::size_t i) {
        return std::min(size - (i << pieceShift), std::size_t{1} << pieceShift);
    };
    bool inARow = true;
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        // The file may cut its last sector short where the stream does not need the rest.
        if (offsets[i] > file_.size() || file_.size() - offsets[i] < pieceOf(i)) {
            return std::nullopt;
        }
        inARow = inARow && offsets[i] == offsets.front() + (std::uint64_t{i} << pieceShift);
    }
    if (inARow) {
        return file_.subspan(static_cast<std::size_t>(offsets.front()), size);
    }
    buffer.resize(size);
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        std::copy_n(file_.begin() + static_cast<std::ptrdiff_t>(offsets[i]), pieceOf(i),
                    buffer.begin() + static_cast<std::ptrdiff_t>(i << pieceShift));
    }
    return std::span<const std::uint8_t>(buffer);
}

// Sector 0 follows the header's sector.
std::uint64_t CompoundFile::sectorOffset(std::uint32_t sector) const {
    return (std::uint64_t{sector} + 1) << sectorShift_;
}

std::optional<std::span<const std::uint8_t>> CompoundFile::wholeSector(std::uint32_t sector) const {
    const std::uint64_t at = sectorOffset(sector);
    if (at > file_.size() || file_.size() - at < sectorSize()) {
        return std::nullopt;
    }
    return file_.subspan(static_cast<std::size_t>(at), sectorSize());
}

CompoundFile::Stream CompoundFile::streamOf(std::span<const std::uint8_t> entry) const {
    std::uint64_t size = readU64LE(entry.subspan(kStreamSizeAt).first<8>());
    // Version 3 writers may leave garbage in the high half, which readers are to ignore.
    if (sectorShift_ == kVersion3SectorShift) {
        size &= 0xFFFFFFFF;
    }
    return {u32At(entry, kStartSectorAt), size};
}

}  // namespace bintool
