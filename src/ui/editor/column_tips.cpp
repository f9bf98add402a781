// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editor/column_tips.h"

#include <QCoreApplication>
#include <iterator>

#include "ui/editor/channel_models.h"

namespace bintool::ui {
namespace {

// Maps a column number of the satellite or program table to a translated explanation. Each lookup
// keeps a static array of source strings in column order, has its length checked against the model
// at compile time, and returns a null QString for a column outside it. QT_TRANSLATE_NOOP only
// marks the strings for extraction; the translation happens here on each call, so it follows the
// translators installed at that moment. The context "ColumnTips" must equal the one in the marks,
// or the lookup finds nothing and returns the source text.
QString tip(const char* text) {
    return QCoreApplication::translate("ColumnTips", text);
}

}  // namespace

QString satelliteColumnTip(int column) {
    // In the order of SatelliteModel's columns.
    static const char* const tips[] = {
        QT_TRANSLATE_NOOP("ColumnTips", "卫星名称，最多 14 字节（按列表的代码页计）"),
        QT_TRANSLATE_NOOP("ColumnTips", "卫星的轨道位置，例如 19.2E 或 30.0W"),
        QT_TRANSLATE_NOOP("ColumnTips", "高频头的第一本振频率（MHz）：单本振高频头只用这一个"),
        QT_TRANSLATE_NOOP("ColumnTips",
                          "高频头的第二本振频率（MHz）：双本振高频头在 22K 打开时使用"),
        QT_TRANSLATE_NOOP("ColumnTips", "12V：接收机的 12V 开关输出，用于切换外接的开关"),
        QT_TRANSLATE_NOOP("ColumnTips",
                          "22K：接收机发出 22 kHz 音频信号，选择高频头的高本振或 22K 开关的另一路"),
        QT_TRANSLATE_NOOP("ColumnTips",
                          "DiSEqC 1.0 开关的端口：无，或 LNB 1 至 LNB 4；表格中存为 0 至 4"),
        QT_TRANSLATE_NOOP("ColumnTips", "DiSEqC 1.2：用马达转动天线对准这颗卫星"),
        QT_TRANSLATE_NOOP("ColumnTips", "这颗卫星的节目数"),
        QT_TRANSLATE_NOOP("ColumnTips", "卫星在列表中的位置；输入一个数把它移到那里"),
        QT_TRANSLATE_NOOP("ColumnTips", "搜索在这颗卫星的节目中找到的个数"),
    };
    // A column added to SatelliteModel without a tip stops the build here. Only the number is
    // checked: two entries in the wrong order still compile and explain each other's column.
    static_assert(std::size(tips) == SatelliteModel::ColumnCount);
    // The column is signed, so both bounds are needed: -1 would read before the array.
    return column >= 0 && column < SatelliteModel::ColumnCount ? tip(tips[column]) : QString();
}

QString programColumnTip(int column) {
    // In the order of ProgramModel's columns.
    static const char* const tips[] = {
        QT_TRANSLATE_NOOP("ColumnTips", "节目名称，最多 12 字节（按列表的代码页计）"),
        QT_TRANSLATE_NOOP("ColumnTips", "转发器的下行频率（MHz）"),
        QT_TRANSLATE_NOOP("ColumnTips", "转发器的符号率（kS/s）"),
        QT_TRANSLATE_NOOP("ColumnTips", "极化：H 水平，V 垂直"),
        QT_TRANSLATE_NOOP("ColumnTips", "视频流的 PID，0 至 8191"),
        QT_TRANSLATE_NOOP("ColumnTips", "音频流的 PID，0 至 8191"),
        QT_TRANSLATE_NOOP("ColumnTips", "节目时钟参考（PCR）的 PID，0 至 8191"),
        QT_TRANSLATE_NOOP("ColumnTips", "加密标志：节目是加密播出的"),
        QT_TRANSLATE_NOOP("ColumnTips", "接收机的节目列表不显示这个节目"),
        QT_TRANSLATE_NOOP("ColumnTips", "TrackMode：接收机的声道模式标志，0 或 1"),
        QT_TRANSLATE_NOOP("ColumnTips", "节目在它的卫星中的位置；输入一个数把所选节目移到那里"),
        QT_TRANSLATE_NOOP("ColumnTips", "节目所在卫星的第一本振频率（MHz），随节目记录保存"),
        QT_TRANSLATE_NOOP(
            "ColumnTips",
            "节目所在卫星的 DiSEqC 1.0 端口：无，或 LNB 1 至 LNB 4；表格中存为 0 至 4"),
        QT_TRANSLATE_NOOP("ColumnTips", "节目所在卫星的 22K 音频信号，随节目记录保存"),
    };
    // As above, this ties the length to ProgramModel but not the order, so a column moved there
    // must have its tip moved here by hand.
    static_assert(std::size(tips) == ProgramModel::ColumnCount);
    return column >= 0 && column < ProgramModel::ColumnCount ? tip(tips[column]) : QString();
}

}  // namespace bintool::ui
