// SPDX-License-Identifier: GPL-3.0-or-later
// The OLE2 container around the workbook stream: which stream is read, what is not an .xls
// file at all, and containers damaged in every part our reader follows. Containers come from
// libgsf's writer, a reader independent of ours.

#include <gsf/gsf.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/biff_builder.h"
#include "support/case_name.h"
#include "support/gsf_ptr.h"
#include "support/sheet_file.h"
#include "support/temp_dir.h"
#include "workbook/formats.h"
#include "workbook/xls/compound_file.h"

namespace bintool {
namespace {

// Checks the .xls reader from two sides: whole files on disk go through readSheetFile, and
// containers held in memory go through CompoundFile or readXlsSheet. The usual path is to lift the
// workbook stream out of a fixture with libgsf, wrap it in a new container, change a few bytes and
// compare what the reader returns. The helpers that work on raw bytes find their place through
// fields of the header and the first directory sector, so each damage is written at an offset
// computed from the container itself. Two parameterised suites share those helpers: one lists
// damages with the exact message expected, the other lists oddities that must leave the stream's
// bytes unchanged.
const std::string kValuesXls = std::string(BINTOOL_FIXTURES_DIR) + "/workbooks/xls/values.xls";
const std::string kNotXls = "the file is not a readable .xls workbook";

// Reads through libgsf, so the expected bytes do not depend on the reader under test. A file,
// container or stream that cannot be opened ends in the same null `stream`; the failure is
// recorded and an empty vector returned, because the ASSERT macros cannot be used in a function
// that returns a value. The calling test therefore runs on.
std::vector<std::uint8_t> workbookStreamOf(const std::string& path) {
    GsfPtr<GsfInput> file(gsf_input_stdio_new(path.c_str(), nullptr));
    GsfPtr<GsfInfile> container(file ? gsf_infile_msole_new(file.get(), nullptr) : nullptr);
    GsfPtr<GsfInput> stream(container ? gsf_infile_child_by_name(container.get(), "Workbook")
                                      : nullptr);
    if (!stream) {
        ADD_FAILURE() << "no Workbook stream in " << path;
        return {};
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(gsf_input_size(stream.get())));
    // The read is asked for the full size, and a null return means it failed; the test is then
    // marked as failed although `bytes` is still returned.
    EXPECT_NE(gsf_input_read(stream.get(), bytes.size(), bytes.data()), nullptr);
    return bytes;
}

using test::Bytes;
using test::NamedStream;

// `sectorSize` is 512 for a version 3 container and 4096 for version 4. A failed write is only
// recorded, so the caller may go on with an empty file.
Bytes containerWith(const std::vector<NamedStream>& streams, unsigned sectorSize = 512) {
    Bytes file = test::oleContainer(streams, sectorSize);
    EXPECT_FALSE(file.empty()) << "libgsf did not write the container";
    return file;
}

void writeContainer(const std::string& path, const char* streamName, const Bytes& bytes) {
    test::writeFile(path, containerWith({{streamName, bytes}}));
}

// Rows count from 1 and columns from 0. The row counts are compared first, so the loop can use one
// bound for both sheets; when they differ, the ASSERT leaves this function only and the calling
// test continues.
void expectSameCells(const SheetCells& a, const SheetCells& b) {
    ASSERT_EQ(a.rowCount(), b.rowCount());
    for (std::uint32_t row = 1; row <= a.rowCount(); ++row) {
        for (unsigned column = 0; column < kSheetColumns; ++column) {
            EXPECT_EQ(a.text(row, column), b.text(row, column));
        }
    }
}

// The fixture read directly is the yardstick. Its stream is then stored under each name in turn,
// overwriting the same file, so the name is the only input that changes; "WORKBOOK" shows that
// case does not matter.
TEST(XlsContainer, ReadsTheWorkbookStreamByAnyOfItsNames) {
    SheetCells original;
    std::string error;
    ASSERT_TRUE(test::readSheetFile(WorkbookFormat::Xls, kValuesXls, original, error)) << error;
    const auto stream = workbookStreamOf(kValuesXls);
    test::TempDir dir;
    for (const char* name : {"Workbook", "Book", "WORKBOOK"}) {
        writeContainer(dir.file("copy.xls"), name, stream);
        SheetCells cells;
        ASSERT_TRUE(test::readSheetFile(WorkbookFormat::Xls, dir.file("copy.xls"), cells, error))
            << name << ": " << error;
        expectSameCells(cells, original);
    }
}

// Three different reasons lead to one message: a valid container whose stream has a foreign name,
// a workbook stream of no bytes, and a text file that is no container.
TEST(XlsContainer, RefusesFilesWithoutAWorkbook) {
    test::TempDir dir;
    writeContainer(dir.file("other.xls"), "WordDocument", workbookStreamOf(kValuesXls));
    writeContainer(dir.file("empty_stream.xls"), "Workbook", {});
    test::writeFile(dir.file("text.xls"), std::string("Name,Freq\r\n"));
    for (const char* name : {"other.xls", "empty_stream.xls", "text.xls"}) {
        SheetCells cells;
        std::string error;
        EXPECT_FALSE(test::readSheetFile(WorkbookFormat::Xls, dir.file(name), cells, error))
            << name;
        EXPECT_EQ(error, kNotXls) << name;
    }
}

// Bytes that differ from sector to sector, so that a sector read out of place shows.
Bytes pattern(std::size_t size, std::uint8_t seed) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        // 7 * i repeats every 256 bytes, so with that term alone all 512-byte sectors would look
        // the same. Adding i / 251 breaks this: with seed 3, byte 0 is 3 and byte 512 is 3 + 2 =
        // 5.
        bytes[i] = static_cast<std::uint8_t>(i * 7 + seed + i / 251);
    }
    return bytes;
}

// The stream called `name` as the reader gives it: a view into `file` or into `buffer`.
std::optional<std::span<const std::uint8_t>> streamIn(const Bytes& file, std::string_view name,
                                                      Bytes& buffer) {
    // `container` ends with this function while the returned view lives on, so the caller must
    // keep `file` and `buffer` alive and unchanged as long as it uses the bytes. A container that
    // does not open, a name that is not found and a failed read all give nullopt.
    const auto container = CompoundFile::open(file);
    const auto stream = container ? container->findStream(name) : std::nullopt;
    return stream ? container->read(*stream, buffer) : std::nullopt;
}

// Streams under 4096 bytes live in the mini stream, the rest in sectors of their own; a
// version 4 container has 4096-byte sectors.
TEST(CompoundFile, ReadsStreamsOnBothSidesOfTheMiniStreamCutoff) {
    for (const unsigned sectorSize : {512u, 4096u}) {
        // 64 fills one mini sector exactly and 100 needs a second. 4095 is the last size in the
        // mini stream, 4096 the first outside it, and 4097 spills one byte into a further sector.
        // 70000 bytes take 137 sectors of 512 bytes, more than the 128 entries of one FAT sector,
        // so the reader must go on to a second.
        for (const std::size_t size : {1, 64, 100, 4095, 4096, 4097, 70000}) {
            SCOPED_TRACE(testing::Message() << sectorSize << "-byte sectors, " << size << " bytes");
            const Bytes written = pattern(size, 3);
            // A small stream first, so that the workbook's mini sectors do not start the
            // mini stream.
            const Bytes file = containerWith(
                {{"\005SummaryInformation", pattern(200, 9)}, {"Workbook", written}}, sectorSize);
            Bytes buffer;
            // The lookup is in lower case although the stream was written as "Workbook".
            const auto bytes = streamIn(file, "workbook", buffer);
            ASSERT_TRUE(bytes);
            EXPECT_EQ(Bytes(bytes->begin(), bytes->end()), written);
        }
    }
}

// The root holds a storage called "Book" with a stream "Workbook" inside it. Neither may be found:
// the first has the right name but is no stream, the second is a stream but not directly under the
// root.
TEST(CompoundFile, FindsOnlyTheRootStoragesOwnStreams) {
    GsfPtr<GsfOutput> memory(gsf_output_memory_new());
    GsfPtr<GsfOutfile> container(gsf_outfile_msole_new(memory.get()));
    GsfPtr<GsfOutput> storage(gsf_outfile_new_child(container.get(), "Book", TRUE));
    GsfPtr<GsfOutput> inner(gsf_outfile_new_child(GSF_OUTFILE(storage.get()), "Workbook", FALSE));
    ASSERT_TRUE(gsf_output_write(inner.get(), 10, pattern(10, 0).data()));
    // Closed from the inside out: the stream, then its storage, then the container, whose close
    // completes the bytes in `memory`.
    ASSERT_TRUE(gsf_output_close(inner.get()));
    ASSERT_TRUE(gsf_output_close(storage.get()));
    ASSERT_TRUE(gsf_output_close(GSF_OUTPUT(container.get())));
    const guint8* data = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory.get()));
    // Copied, because `data` points into storage owned by the memory output.
    const Bytes file(data, data + gsf_output_size(memory.get()));
    const auto opened = CompoundFile::open(file);
    ASSERT_TRUE(opened);
    EXPECT_FALSE(opened->findStream("Workbook"));
    EXPECT_FALSE(opened->findStream("Book"));
}

// Where the parts of a container from libgsf's writer lie: the root is the first directory
// entry, the workbook stream the second, and one FAT sector covers these small files.
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::size_t kWorkbookEntry = 1;

// Little-endian, as the format stores its numbers. Each byte is widened before the shift so that
// the top one cannot land in the sign bit of an int.
std::uint32_t u32(const Bytes& b, std::size_t at) {
    return std::uint32_t{b[at]} | std::uint32_t{b[at + 1]} << 8 | std::uint32_t{b[at + 2]} << 16 |
           std::uint32_t{b[at + 3]} << 24;
}
void putU32(Bytes& b, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        b[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}
// Byte 30 of the header holds the sector size as a power of two: 9 gives 512 and 12 gives 4096.
std::size_t sectorSize(const Bytes& b) {
    return std::size_t{1} << b[30];
}
// Sector 0 follows the header, which takes up one sector's room, hence the + 1: with 512-byte
// sectors, sector 3 starts at 2048.
std::size_t sectorAt(const Bytes& b, std::uint32_t sector) {
    return (sector + 1) * sectorSize(b);
}
// Offset 76 is the header's first FAT sector number. Only that sector is looked at, so `sector`
// must be below 128 with 512-byte sectors and below 1024 with 4096-byte ones.
std::size_t fatEntryAt(const Bytes& b, std::uint32_t sector) {
    return sectorAt(b, u32(b, 76)) + 4 * sector;
}
// The mini FAT's first sector number stands at offset 60. As with the FAT, only that one sector is
// covered.
std::size_t miniFatEntryAt(const Bytes& b, std::uint32_t mini) {
    return sectorAt(b, u32(b, 60)) + 4 * mini;
}
// Directory entries are 128 bytes long. The directory's chain is not followed, so with 512-byte
// sectors only entries 0 to 3 can be reached.
std::size_t entryAt(const Bytes& b, std::size_t entry) {
    return sectorAt(b, u32(b, 48)) + 128 * entry;
}
// For a stream under 4096 bytes this is a mini sector number, to be used with miniFatEntryAt and
// not with fatEntryAt or sectorAt.
std::uint32_t workbookStart(const Bytes& b) {
    return u32(b, entryAt(b, kWorkbookEntry) + 116);
}

// Claims `fatSectors` FAT sectors: the real one, then sectors listed as free (as some writers
// do), the header's 109 entries continued in a DIFAT sector appended to the file whose next
// is `next` (relative to that sector, so 0 is itself). The file grows to hold that many.
void listFatThroughDifat(Bytes& b, std::uint32_t fatSectors, std::uint32_t next) {
    const std::size_t size = sectorSize(b);
    // The number the appended sector will have, taken before the file grows: in a file of 5120
    // bytes with 512-byte sectors it is 5120 / 512 - 1 = 9, and sector 9 starts at 5120. This
    // needs a file that ends on a sector boundary.
    const auto difat = static_cast<std::uint32_t>(b.size() / size - 1);
    Bytes sector(size, 0xFF);
    // The last four bytes of a DIFAT sector link to the next one; the 0xFF fill leaves its other
    // entries marked as free.
    putU32(sector, size - 4, next == kEndOfChain ? next : difat + next);
    b.insert(b.end(), sector.begin(), sector.end());
    // Room for the header, the DIFAT sector and the claimed FAT sectors, so that the claimed count
    // alone is no reason to refuse the file.
    b.resize(std::max(b.size(), (fatSectors + 2) * size));
    putU32(b, 44, fatSectors);
    putU32(b, 68, difat);
    // Rounds up to whole DIFAT sectors of 127 entries, which is right for 512-byte sectors: 110
    // FAT sectors need 1, and 237 need (128 + 126) / 127 = 2.
    putU32(b, 72, (fatSectors - 109 + 126) / 127);
}

// Moves the workbook stream's sector number `index` behind the file's end, keeping its first
// `keep` bytes; the old place is zeroed. libgsf's writer puts a stream's sectors in a row.
void moveWorkbookSectorToTheEnd(Bytes& b, std::size_t index, std::size_t keep) {
    const std::size_t size = sectorSize(b);
    // `linkAt` is the place of the number that leads to the wanted sector: the start field of the
    // directory entry for index 0, otherwise the FAT entry of the sector before. Keeping the place
    // and not the number lets the link be redirected below.
    std::size_t linkAt = entryAt(b, kWorkbookEntry) + 116;
    for (std::size_t i = 0; i < index; ++i) {
        linkAt = fatEntryAt(b, u32(b, linkAt));
    }
    const std::uint32_t sector = u32(b, linkAt);
    const auto moved = static_cast<std::uint32_t>(b.size() / size - 1);
    // Copied out first, because growing `b` may move its storage.
    const Bytes kept(b.begin() + sectorAt(b, sector), b.begin() + sectorAt(b, sector) + keep);
    b.insert(b.end(), kept.begin(), kept.end());
    // The moved sector takes over the old one's successor before the link is turned to it, so the
    // rest of the chain stays attached. `moved` must still fall within the one FAT sector.
    putU32(b, fatEntryAt(b, moved), u32(b, fatEntryAt(b, sector)));
    putU32(b, linkAt, moved);
    std::fill_n(b.begin() + sectorAt(b, sector), size, 0);
}

// Moves the workbook stream's last sector to the file's end, holding `missing` bytes less than
// the stream takes from it.
void cutWorkbooksLastSector(Bytes& b, std::size_t missing) {
    const std::size_t size = sectorSize(b);
    const std::size_t streamSize = u32(b, entryAt(b, kWorkbookEntry) + 120);
    // A stream that fills its last sector takes all of it, where the plain remainder would say 0.
    // With 512-byte sectors, 5000 bytes use 392 of sector 4999 / 512 = 9, and 4608 bytes use all
    // 512 of sector 8. `missing` may not exceed this.
    const std::size_t used = streamSize % size == 0 ? size : streamSize % size;
    moveWorkbookSectorToTheEnd(b, (streamSize - 1) / size, used - missing);
}

// The common case costs no copy; a stream whose sectors do not lie in a row is gathered.
TEST(CompoundFile, ViewsAStreamInARowAndGathersAScatteredOne) {
    const Bytes workbook = workbookStreamOf(kValuesXls);
    for (const bool scattered : {false, true}) {
        SCOPED_TRACE(scattered ? "scattered" : "in a row");
        Bytes file = containerWith({{"Workbook", workbook}});
        if (scattered) {
            // Index 1 is the second sector, so the start field stays as it was and the break in
            // the row shows only in the FAT.
            moveWorkbookSectorToTheEnd(file, 1, sectorSize(file));
        }
        Bytes buffer;
        const auto bytes = streamIn(file, "Workbook", buffer);
        ASSERT_TRUE(bytes);
        EXPECT_EQ(Bytes(bytes->begin(), bytes->end()), workbook);
        // The address tells whether a copy was made: a gathered stream starts at `buffer`, a
        // stream in a row at its first sector inside `file`.
        EXPECT_EQ(bytes->data() == buffer.data(), scattered);
        EXPECT_EQ(bytes->data() == file.data() + sectorAt(file, workbookStart(file)), !scattered);
    }
}

enum class Base { Workbook, SmallStream, Version4Workbook };

// Each call builds a new container, so a change made for one case cannot reach another.
Bytes baseContainer(Base base) {
    switch (base) {
        case Base::Workbook:
            return containerWith({{"Workbook", workbookStreamOf(kValuesXls)}});
        case Base::SmallStream:
            // 1000 bytes stay under the cutoff and take 16 mini sectors, so reading them goes
            // through the mini FAT and the mini stream, which the root entry locates.
            return containerWith({{"Workbook", pattern(1000, 5)}});
        case Base::Version4Workbook:
            return containerWith({{"Workbook", workbookStreamOf(kValuesXls)}}, 4096);
    }
    return {};
}

// `alter` gets a fresh container of kind `base` and changes it in place; `error` is compared as a
// whole, not as a part of the message.
struct Damage {
    const char* name;
    Base base;
    std::function<void(Bytes&)> alter;
    std::string error;
};

const std::string kImpossibleSize =
    "the .xls workbook is damaged (its workbook stream has an impossible size)";
const std::string kCutShort =
    "the .xls workbook is damaged (its workbook stream cannot be read to the end)";

class DamagedContainer : public ::testing::TestWithParam<Damage> {};

// Goes through readXlsSheet, not CompoundFile, because the wording of the message is part of what
// is checked.
TEST_P(DamagedContainer, IsRefusedWithTheReason) {
    Bytes file = baseContainer(GetParam().base);
    GetParam().alter(file);
    SheetCells cells;
    std::string error;
    EXPECT_FALSE(readXlsSheet(file, cells, error));
    EXPECT_EQ(error, GetParam().error);
}

// The message depends on how far the reader gets. Damage to the header, the DIFAT or the directory
// ends in kNotXls, a size that cannot be true in kImpossibleSize, and a broken sector chain in
// kCutShort. 0x00FFFFFF is an ordinary sector number, not one of the format's markers, but lies
// far behind the end of these files. In the loop cases an entry names itself, so a reader that
// merely followed links would not come to an end.
INSTANTIATE_TEST_SUITE_P(
    Container, DamagedContainer,
    ::testing::Values(
        Damage{"UnknownSectorSize", Base::Workbook, [](Bytes& b) { b[30] = 10; }, kNotXls},
        Damage{"FatSectorPastTheFile", Base::Workbook, [](Bytes& b) { putU32(b, 76, 0x00FFFFFF); },
               kNotXls},
        Damage{"MoreFatSectorsThanTheFileHolds", Base::Workbook,
               [](Bytes& b) { putU32(b, 44, 0x10000); }, kNotXls},
        Damage{"DifatChainLoop", Base::Workbook,
               [](Bytes& b) { listFatThroughDifat(b, 109 + 127 + 1, 0); }, kNotXls},
        Damage{"DifatSectorPastTheFile", Base::Workbook,
               [](Bytes& b) {
                   // The header's DIFAT link is overwritten afterwards, since listFatThroughDifat
                   // sets that same field.
                   listFatThroughDifat(b, 110, kEndOfChain);
                   putU32(b, 68, 0x00FFFFFF);
               },
               kNotXls},
        Damage{"DirectoryChainLoop", Base::Workbook,
               [](Bytes& b) { putU32(b, fatEntryAt(b, u32(b, 48)), u32(b, 48)); }, kNotXls},
        Damage{"DirectorySectorPastTheFile", Base::Workbook,
               [](Bytes& b) { putU32(b, 48, 0x00FFFFFF); }, kNotXls},
        Damage{"DirectoryTreeLoop", Base::Workbook,
               [](Bytes& b) { putU32(b, entryAt(b, kWorkbookEntry) + 68, kWorkbookEntry); },
               kNotXls},
        Damage{"SiblingPastTheDirectory", Base::Workbook,
               [](Bytes& b) { putU32(b, entryAt(b, kWorkbookEntry) + 72, 4000); }, kNotXls},
        Damage{"UnknownEntryType", Base::Workbook,
               [](Bytes& b) { b[entryAt(b, kWorkbookEntry) + 66] = 7; }, kNotXls},
        Damage{"StreamSizePastTheFile", Base::Workbook,
               [](Bytes& b) {
                   // One byte more than the whole file, container parts included.
                   putU32(b, entryAt(b, kWorkbookEntry) + 120,
                          static_cast<std::uint32_t>(b.size() + 1));
               },
               kImpossibleSize},
        // Version 4 sizes have 64 bits.
        Damage{"StreamSizePast4GiB", Base::Version4Workbook,
               [](Bytes& b) { putU32(b, entryAt(b, kWorkbookEntry) + 124, 1); }, kImpossibleSize},
        Damage{"FatLoop", Base::Workbook,
               [](Bytes& b) { putU32(b, fatEntryAt(b, workbookStart(b)), workbookStart(b)); },
               kCutShort},
        Damage{"FatChainPastTheFile", Base::Workbook,
               [](Bytes& b) { putU32(b, fatEntryAt(b, workbookStart(b)), 0x00FFFFFF); }, kCutShort},
        Damage{"FatChainShorterThanTheStream", Base::Workbook,
               [](Bytes& b) { putU32(b, fatEntryAt(b, workbookStart(b)), kEndOfChain); },
               kCutShort},
        Damage{"FirstSectorPastTheFile", Base::Workbook,
               [](Bytes& b) { putU32(b, entryAt(b, kWorkbookEntry) + 116, 0x00FFFFFF); },
               kCutShort},
        Damage{"FileCutInsideTheStreamsLastSector", Base::Workbook,
               [](Bytes& b) { cutWorkbooksLastSector(b, 1); }, kCutShort},
        Damage{"MiniStreamCutShort", Base::SmallStream,
               [](Bytes& b) { putU32(b, entryAt(b, 0) + 120, 64); }, kCutShort},
        Damage{"MiniStreamPastTheFile", Base::SmallStream,
               [](Bytes& b) { putU32(b, entryAt(b, 0) + 116, 0x00FFFFFF); }, kCutShort},
        Damage{"MiniFatLoop", Base::SmallStream,
               [](Bytes& b) { putU32(b, miniFatEntryAt(b, workbookStart(b)), workbookStart(b)); },
               kCutShort},
        Damage{"MiniFatSectorPastTheFile", Base::SmallStream,
               [](Bytes& b) { putU32(b, 60, 0x00FFFFFF); }, kCutShort}),
    test::CaseName{});

// Departures from the format that real files show, which a reader has to let pass.
struct Leniency {
    const char* name;
    Base base;
    // May change how the stream is described or where it lies, but not its content: the test
    // expects the same bytes as before.
    std::function<void(Bytes&)> alter;
};

class LenientContainer : public ::testing::TestWithParam<Leniency> {};

// Compares two CompoundFile reads, one of the untouched container and one of the altered one.
// readXlsSheet would not do here, because the small stream holds pattern bytes and no workbook.
TEST_P(LenientContainer, StillYieldsTheStream) {
    const Bytes original = baseContainer(GetParam().base);
    Bytes file = original;
    GetParam().alter(file);
    const auto expected = CompoundFile::open(original);
    const auto container = CompoundFile::open(file);
    ASSERT_TRUE(expected && container);
    const auto expectedStream = expected->findStream("Workbook");
    const auto stream = container->findStream("Workbook");
    ASSERT_TRUE(expectedStream && stream);
    // One buffer for each read: a result may be a view into its buffer, which a second read into
    // the same one could overwrite.
    Bytes expectedBuffer;
    Bytes buffer;
    const auto expectedBytes = expected->read(*expectedStream, expectedBuffer);
    const auto bytes = container->read(*stream, buffer);
    ASSERT_TRUE(expectedBytes && bytes);
    EXPECT_EQ(Bytes(bytes->begin(), bytes->end()),
              Bytes(expectedBytes->begin(), expectedBytes->end()));
}

// The first two cases fill the field that StreamSizePast4GiB sets above, but in containers with
// 512-byte sectors, where it has to be ignored.
INSTANTIATE_TEST_SUITE_P(
    Container, LenientContainer,
    ::testing::Values(
        // Version 3 readers are to ignore the high half of a stream size.
        Leniency{"GarbageInTheHighHalfOfTheSize", Base::Workbook,
                 [](Bytes& b) { putU32(b, entryAt(b, kWorkbookEntry) + 124, 0xDEADBEEF); }},
        Leniency{"GarbageInTheHighHalfOfASmallSize", Base::SmallStream,
                 [](Bytes& b) { putU32(b, entryAt(b, kWorkbookEntry) + 124, 0xDEADBEEF); }},
        Leniency{"RootNotMarkedAsRoot", Base::Workbook,
                 [](Bytes& b) { b[entryAt(b, 0) + 66] = 1; }},
        Leniency{"NameInAscii", Base::Workbook,
                 [](Bytes& b) {
                     const std::size_t entry = entryAt(b, kWorkbookEntry);
                     // The field normally holds UTF-16, so all 64 bytes are cleared before the
                     // single-byte letters go in; otherwise parts of the old name would remain
                     // behind them.
                     std::fill_n(b.begin() + entry, 64, 0);
                     const std::string name = "Workbook";
                     std::copy(name.begin(), name.end(), b.begin() + entry);
                     // The length is in bytes and counts the terminator: 8 + 1 = 9 here, against
                     // 18 for the same name in UTF-16.
                     b[entry + 64] = static_cast<std::uint8_t>(name.size() + 1);
                 }},
        Leniency{"FatListedThroughADifatSector", Base::Workbook,
                 [](Bytes& b) { listFatThroughDifat(b, 110, kEndOfChain); }},
        Leniency{"LastSectorCutShortWhereTheStreamEnds", Base::Workbook,
                 [](Bytes& b) { cutWorkbooksLastSector(b, 0); }}),
    test::CaseName{});

}  // namespace
}  // namespace bintool
