// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The OLE2 compound file around a .xls workbook stream, held whole in memory. Every sector
// number, chain and size in it comes from the file, so each is checked before it is used.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace bintool {

class CompoundFile {
public:
    struct Stream {
        std::uint32_t firstSector = 0;
        std::uint64_t size = 0;
    };

    // nullopt when `file` is not a compound file or its header, FAT or directory is damaged.
    // The result refers to `file`, which must outlive it.
    static std::optional<CompoundFile> open(std::span<const std::uint8_t> file);

    // The stream called `name` among the root storage's children; names compare without
    // regard to ASCII case.
    std::optional<Stream> findStream(std::string_view name) const;

    // The stream's bytes: a view into the file where its sectors lie in a row, otherwise
    // gathered into `buffer`. nullopt when its chain is damaged or ends before its size.
    std::optional<std::span<const std::uint8_t>> read(const Stream& stream,
                                                      std::vector<std::uint8_t>& buffer) const;

private:
    explicit CompoundFile(std::span<const std::uint8_t> file) : file_(file) {}

    bool readFat(std::span<const std::uint8_t> header);
    bool readDirectory(std::uint32_t firstSector);
    std::optional<std::vector<std::uint32_t>> readMiniFat() const;
    std::optional<std::span<const std::uint8_t>> readMini(const Stream& stream,
                                                          std::vector<std::uint8_t>& buffer) const;
    std::optional<std::span<const std::uint8_t>> gather(std::span<const std::uint64_t> offsets,
                                                        unsigned pieceShift, std::size_t size,
                                                        std::vector<std::uint8_t>& buffer) const;
    std::optional<std::span<const std::uint8_t>> wholeSector(std::uint32_t sector) const;
    std::uint64_t sectorOffset(std::uint32_t sector) const;
    std::size_t sectorSize() const { return std::size_t{1} << sectorShift_; }
    Stream streamOf(std::span<const std::uint8_t> entry) const;

    std::span<const std::uint8_t> file_;
    unsigned sectorShift_ = 0;
    // The sectors after the header, a last one the file cuts short included.
    std::uint32_t sectorCount_ = 0;
    std::uint32_t miniStreamCutoff_ = 0;
    std::uint32_t firstMiniFatSector_ = 0;
    // One entry for each sector of the file: entries past them could only name sectors that
    // are not there.
    std::vector<std::uint32_t> fat_;
    // The root entry's stream, which holds the sectors of the streams under the cutoff.
    Stream miniStream_;
    // The directory entries of the root storage's streams.
    std::vector<std::span<const std::uint8_t>> streams_;
};

}  // namespace bintool
