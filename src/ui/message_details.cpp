// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/message_details.h"

#include <QCoreApplication>

#include "channels/sheet/channel_importer.h"
#include "ui/count_texts.h"
#include "ui/message_boxes.h"
#include "ui/message_texts.h"

namespace bintool::ui {
namespace {

// Words the extra lines shown below a message: what was written or imported, why a file or list
// was refused, and what stayed as it was. The methods are static and only return text, so the
// caller passes in each figure and shows the result. A refusal text is built as a reason, a line
// break and a closing sentence about what did not change. Numbers pass through the digit grouping
// of groupedCount, mostly by way of this helper.
QString bytes(std::uint64_t n) {
    return groupedCount(static_cast<qint64>(n));
}

}  // namespace

QString MessageDetails::written(const QString& path, std::uint64_t length) {
    // Passing both values to one arg() call fills the places in a single pass, so a "%2" inside
    // the path stays plain text.
    return tr("已写入“%1”：%2 字节。").arg(displayedPath(path), bytes(length));
}

QString MessageDetails::refusedImage(const QString& path, std::uint64_t length,
                                     const QString& loaded) {
    const QString why = tr("“%1”有 %2 字节；映像文件必须正好是 %3 或 %4 字节。")
                            .arg(displayedPath(path), bytes(length), bytes(kSmallImageLength),
                                 bytes(kLargeImageLength));
    // An empty loaded path stands for no image being open; otherwise the second line names the
    // image that is still there.
    return why + u'\n' +
           (loaded.isEmpty() ? tr("没有载入任何映像。")
                             : tr("已载入的映像“%1”没有改变。").arg(displayedPath(loaded)));
}

// Finds the reason by elimination, so the order of the tests matters. An empty file has no last
// byte to compare with the tag, so it is caught first, and size is blamed only once the tag
// matches. The last branch does not compare the length with regionSize itself: call this only for
// a part that was refused.
QString MessageDetails::refusedPart(const TaggedFileKind& kind, const QString& path,
                                    const TaggedFile& part, std::uint32_t regionSize) {
    const QString region = regionName(kind.imageRegion);
    QString why;
    if (part.length == 0) {
        why = tr("“%1”是空文件。").arg(displayedPath(path));
    } else if (part.last != kind.tag) {
        why = tr("“%1”最后一个字节是 0x%2，不是标记“%3”。")
                  .arg(displayedPath(path))
                  .arg(part.last, 2, 16, QLatin1Char('0'))
                  .arg(QLatin1Char(static_cast<char>(kind.tag)));
    } else {
        why = tr("来自“%1”的部分有 %2 字节（含末尾的标记字节），%3只有 %4 字节。")
                  .arg(displayedPath(path), bytes(part.length), region, bytes(regionSize));
    }
    return why + u'\n' + regionUnchanged(kind);
}

QString MessageDetails::imported(const ImportResult& result, const DatabaseRoom& room) {
    // The total goes in as %n, which lets a translation choose a plural form, and the split into
    // satellites and programs fills %1.
    return tr("已导入 %n 行（%1）。", nullptr, result.satelliteCount + result.programCount)
               .arg(satelliteProgramCounts(result.satelliteCount, result.programCount)) +
           u'\n' + tr("数据库：%1").arg(roomSummary(room));
}

QString MessageDetails::tooLargeList(const ImportResult& result, DatabaseLayout layout,
                                     std::uint32_t slots) {
    // The first count is widened to size_t before the addition, so the sum is not limited to the
    // width of the counters.
    const std::size_t rows = std::size_t{result.satelliteCount} + result.programCount;
    QString why;
    if (rows > kMaxDataRows) {
        // Both %1 places take the same number, the row limit.
        why = tr("列表超过 %1 行；导入最多接受 %1 行。").arg(bytes(kMaxDataRows));
    } else {
        // The grouped layout spends a record on each satellite as well as on each program. With 10
        // satellites and 200 programs it needs 210 records, where the other layout needs 200.
        const std::size_t records =
            result.programCount + (layout == DatabaseLayout::Grouped ? result.satelliteCount : 0);
        // Here bytes() only groups digits: the numbers are records and slots. The usable count is
        // given next to the slot count and the slots kept free, so that the user can see why the
        // two differ.
        why = tr("列表有 %n 行，需要 %1 个记录；数据库区只能放 %2 个（%3 个记录位，留空 %4 个）。",
                 nullptr, static_cast<int>(rows))
                  .arg(bytes(records), bytes(usableRecords(slots)), bytes(slots),
                       QString::number(kKeptFreeSlots));
    }
    return why + u'\n' + databaseUnchanged();
}

QString MessageDetails::databaseUnchanged() {
    return tr("频道数据库没有改变。");
}

QString MessageDetails::regionUnchanged(const TaggedFileKind& kind) {
    return tr("%1没有改变。").arg(regionName(kind.imageRegion));
}

// The placed size excludes the tag byte, unlike the length that refusedPart reports. Pass no value
// when no file was placed; a value of 0 would be shown as a placed part of 0 bytes.
QString MessageDetails::regionSizeTip(const TaggedFileKind& kind, std::int32_t regionSize,
                                      std::optional<std::uint64_t> placedBytes) {
    const QString region =
        tr("%1：%2 字节").arg(regionName(kind.imageRegion)).arg(groupedCount(regionSize));
    return region + u'\n' +
           (placedBytes ? tr("放入的部分：%1 字节（不含标记字节）").arg(bytes(*placedBytes))
                        : tr("还没有放入文件。"));
}

}  // namespace bintool::ui
