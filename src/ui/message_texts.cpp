// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/message_texts.h"

#include <QCoreApplication>

namespace bintool::ui {
namespace {

QString regionName(ImageRegion region) {
    switch (region) {
        case ImageRegion::Logo:
            return QCoreApplication::translate("Messages", "Logo区");
        case ImageRegion::Font:
            return QCoreApplication::translate("Messages", "字体区");
        case ImageRegion::ChannelDatabase:
            break;
    }
    return QCoreApplication::translate("Messages", "频道数据库区");
}

}  // namespace

QString messageText(const Message& m) {
    const QString path = QString::fromStdString(m.path);
    const QString reason = QString::fromStdString(m.reason);
    switch (m.code) {
        case MessageCode::Text:
            break;
        case MessageCode::RegionOutsideImage:
            return QCoreApplication::translate(
                       "Messages",
                       "这个映像的尾部所指的%1不在映像之内。\n\n请载入有效的映像文件后重试。")
                .arg(regionName(m.region));
        case MessageCode::CannotRead:
            return QCoreApplication::translate("Messages", "无法读取“%1”：%2。").arg(path, reason);
        case MessageCode::CannotWrite:
            return QCoreApplication::translate(
                       "Messages",
                       "无法写入“%1”：%2。\n\n什么也没有写入；请选择别的文件或文件夹后重试。")
                .arg(path, reason);
        case MessageCode::CannotCreateErrorLog:
            return QCoreApplication::translate(
                       "Messages",
                       "无法创建错误日志“%1”：%"
                       "2。\n\n什么也没有导入；请为日志选择可写的文件夹后重试。")
                .arg(path, reason);
        case MessageCode::CannotWriteErrorLog:
            return QCoreApplication::translate("Messages",
                                               "无法写入错误日志“%1”：%2。\n\n什么也没有导入；"
                                               "请腾出空间或为日志选择别的文件夹后重试。")
                .arg(path, reason);
        case MessageCode::ErrorLogIsWorkbook:
            return QCoreApplication::translate("Messages",
                                               "错误日志“%1”会覆盖表格本身。\n\n什么也没有导入；"
                                               "请重命名表格或为日志选择别的位置后重试。")
                .arg(path);
        case MessageCode::TooManySatellites:
            return QCoreApplication::translate("Messages",
                                               "卫星太多：表格有 %1 个卫星行，最多支持 100 个。")
                .arg(m.count);
    }
    return QString::fromStdString(m.text);
}

}  // namespace bintool::ui
