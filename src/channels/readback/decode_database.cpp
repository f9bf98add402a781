// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <numeric>

#include "channels/accepted_values.h"
#include "channels/channel_list.h"
#include "image/settings_block.h"
#include "text/code_page.h"

namespace bintool {
namespace {

// Turns the raw bytes of a database region into a ChannelList, keeping each record's bytes beside
// the fields decoded from them. The image overload takes the counts from the settings block and
// passes the region to the span overload, whose Decoder fills the list in a fixed order: slot
// count, satellites, programs, then the satellite each program belongs to. The loaded layout
// decides whether satellite records are read at all; the program bytes may then switch the working
// layout to Grouped before they are decoded. Counts or records that do not fit become warnings in
// the list and do not stop the decoding.
RecordBytes recordAt(std::span<const std::uint8_t> region, std::size_t slot) {
    RecordBytes r{};
    std::copy_n(region.begin() + static_cast<std::ptrdiff_t>(slot * kRecordSize), kRecordSize,
                r.begin());
    return r;
}

// A grouped record read as flat puts Fre where LocalFre1 belongs and the symbol rate where
// Fre belongs, so at least one record reads as nonsense in the flat form.
bool readsAsGrouped(const RecordBytes& r) {
    using namespace grouped_program_record;
    return hasGroupedMark(get<kPidWord>(r)) && r[22] == 0 && r[23] == 0 &&
           isAcceptedFre(get<kFre>(r)) && isAcceptedSymbolRate(get<kSymbolRate>(r));
}

bool readsAsFlat(const RecordBytes& r) {
    using namespace flat_program_record;
    // Zero passes as well as an LNB frequency, because flat programs ahead of any satellite row
    // carry zeros.
    const std::uint32_t localFre1 = get<kLocalFre1>(r);
    return (localFre1 == 0 || isLnbFrequency(localFre1)) && isAcceptedFre(get<kFre>(r)) &&
           isAcceptedSymbolRate(get<kSymbolRate>(r));
}

// Empty records have no say. Every filled record must read as grouped and at least one must fail
// as flat, so a list whose records all read both ways stays Flat. The check for no filled record
// is needed because all_of is true for an empty range.
bool holdsGroupedRecords(const std::vector<RecordBytes>& records) {
    std::vector<const RecordBytes*> filled;
    for (const RecordBytes& r : records) {
        if (!isEmptyRecord(r)) {
            filled.push_back(&r);
        }
    }
    return !filled.empty() &&
           std::all_of(filled.begin(), filled.end(), [](auto r) { return readsAsGrouped(*r); }) &&
           !std::all_of(filled.begin(), filled.end(), [](auto r) { return readsAsFlat(*r); });
}

class Decoder {
public:
    Decoder(std::span<const std::uint8_t> region, ChannelList& list)
        : region_(region), list_(list) {}

    void run() {
        // Whole slots only: the division drops a partial record at the end of the region.
        list_.slotCount = static_cast<std::uint32_t>(region_.size() / kRecordSize);
        const std::size_t satellites = list_.loadedLayout == DatabaseLayout::Grouped
                                           ? fitted(list_.satelliteCount, 0, ListItem::Satellite)
                                           : 0;
        readSatellites(satellites);
        // Programs follow the satellites directly, so their room and first slot depend on the
        // satellites actually read, not on the stored count.
        const std::size_t programs = fitted(list_.programCount, satellites, ListItem::Program);
        // The records are gathered raw first, since the layout they are decoded with depends on
        // all of them together.
        std::vector<RecordBytes> records;
        for (std::size_t i = 0; i < programs; ++i) {
            records.push_back(recordAt(region_, satellites + i));
        }
        list_.layout = list_.loadedLayout;
        if (list_.loadedLayout == DatabaseLayout::Flat && holdsGroupedRecords(records)) {
            list_.layout = DatabaseLayout::Grouped;
            warn({.kind = ListWarningKind::ReadAsGrouped});
        }
        readPrograms(records);
        // Must come last: it needs the satellites' group counts and writes into the programs
        // already in the list.
        assignGroups();
    }

private:
    // How many of `count` records fit behind `before` records; a warning when not all.
    std::size_t fitted(std::uint16_t count, std::size_t before, ListItem item) {
        // The comparison keeps the unsigned subtraction from wrapping. With 10 slots and 4
        // satellites before, a count of 8 has room for 6, so the warning carries count 8 and limit
        // 6, and 6 is returned.
        const std::size_t room = list_.slotCount > before ? list_.slotCount - before : 0;
        if (count <= room) {
            return count;
        }
        warn({.kind = ListWarningKind::CountBeyondRoom,
              .item = item,
              .count = count,
              .limit = room});
        return room;
    }

    void readSatellites(std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            ChannelSatellite s;
            s.record = recordAt(region_, i);
            const DecodedSatellite decoded = decodeSatelliteRecord(s.record);
            s.fields = decoded.fields;
            s.programCount = decoded.groupProgramCount;
            s.name = nameOf(s.fields.name, s.record, ListItem::Satellite, i + 1);
            list_.satellites.push_back(std::move(s));
        }
    }

    void readPrograms(const std::vector<RecordBytes>& records) {
        for (std::size_t i = 0; i < records.size(); ++i) {
            ChannelProgram p;
            p.record = records[i];
            // Uses the working layout, which may be Grouped although the image loads as Flat.
            const DecodedProgram decoded = decodeProgramRecord(p.record, list_.layout);
            p.fields = decoded.fields;
            p.carried = decoded.carried;
            p.name = nameOf(p.fields.name, p.record, ListItem::Program, i + 1);
            list_.programs.push_back(std::move(p));
        }
    }

    // Programs the group counts leave over stand first; counts that claim more programs than
    // there are give the last satellites fewer.
    void assignGroups() {
        // A list that loaded as Flat and was read as Grouped has no satellites, so its programs
        // all stay without one.
        if (list_.layout != DatabaseLayout::Grouped || list_.satellites.empty()) {
            return;
        }
        const std::uint64_t grouped =
            std::accumulate(list_.satellites.begin(), list_.satellites.end(), std::uint64_t{0},
                            [](std::uint64_t sum, const auto& s) { return sum + s.programCount; });
        std::uint64_t uncounted = 0;
        // Example with group counts 3 and 2: if the image counts 7 programs, 2 are left over, so
        // programs 0 and 1 get no satellite, 2 to 4 get satellite 0, and 5 and 6 get satellite 1.
        // If it counts 4, a warning is added and satellite 1 gets only program 3.
        if (grouped > list_.programCount) {
            warn({.kind = ListWarningKind::GroupCountsExceed,
                  .count = static_cast<std::size_t>(grouped),
                  .limit = list_.programCount});
        } else {
            uncounted = list_.programCount - grouped;
        }
        std::uint64_t next = uncounted;
        for (std::size_t s = 0; s < list_.satellites.size(); ++s) {
            for (std::uint32_t k = 0; k < list_.satellites[s].programCount; ++k, ++next) {
                // The list can hold fewer programs than the image counts when the region had no
                // room for them.
                if (next >= list_.programs.size()) {
                    return;
                }
                list_.programs[next].satellite = s;
            }
        }
    }

    template <std::size_t N>
    std::string nameOf(const std::array<std::uint8_t, N>& field, const RecordBytes& record,
                       ListItem item, std::size_t number) {
        // Checked before the name is converted, so an empty record gives one warning and an empty
        // name. It still enters the list, which keeps list positions in step with slots.
        if (isEmptyRecord(record)) {
            warn({.kind = ListWarningKind::EmptyRecord, .item = item, .number = number});
            return {};
        }
        const std::string_view bytes = nameText(field);
        bool invalid = false;
        std::string utf8 = list_.codePage.toUtf8(bytes, &invalid);
        if (invalid) {
            warn({.kind = ListWarningKind::NameNotInCodePage,
                  .item = item,
                  .number = number,
                  .codePage = list_.codePage.number()});
        }
        return utf8;
    }

    void warn(const ListWarning& warning) { list_.warnings.push_back(warning); }

    std::span<const std::uint8_t> region_;
    ChannelList& list_;
};

// Reads a big-endian 16-bit value at an offset from the start of the settings block; both bytes
// must lie inside the image buffer.
std::uint16_t blockWord(const FlashImage& image, std::uint32_t field) {
    return readU16BE(std::span<const std::uint8_t, 2>(
        image.buffer().data() + image.settingsOffset() + field, 2));
}

}  // namespace

ChannelList decodeDatabase(std::span<const std::uint8_t> region, DatabaseLayout loadedLayout,
                           std::uint16_t satelliteCount, std::uint16_t programCount,
                           const CodePage& codePage) {
    ChannelList list;
    list.loadedLayout = loadedLayout;
    list.layout = loadedLayout;
    list.satelliteCount = satelliteCount;
    list.programCount = programCount;
    // Has to be set before run(), which converts names with the list's own code page.
    list.codePage = codePage;
    Decoder(region, list).run();
    return list;
}

ChannelList decodeDatabase(const FlashImage& image, const CodePage& codePage) {
    const std::uint16_t satellites = blockWord(image, settings_field::kSatelliteCount);
    const std::uint16_t programs = blockWord(image, settings_field::kProgramCount);
    const DatabaseLayout layout = databaseLayout(satellites != 0);
    const RegionBounds region = databaseRegion(image);
    // Tested before subspan(), which is undefined for bounds outside the span. Decoding an empty
    // region still records the layout and counts, and RegionOutside is put ahead of the count
    // warnings that follow from it.
    if (!databaseRegionLiesInside(image)) {
        ChannelList list = decodeDatabase({}, layout, satellites, programs, codePage);
        list.warnings.insert(list.warnings.begin(),
                             ListWarning{.kind = ListWarningKind::RegionOutside});
        return list;
    }
    return decodeDatabase(image.loadedBytes().subspan(region.start, region.size()), layout,
                          satellites, programs, codePage);
}

}  // namespace bintool
