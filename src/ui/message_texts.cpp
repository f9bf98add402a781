// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/message_texts.h"

#include <QCoreApplication>

namespace bintool::ui {
namespace {

// The reasons the tool meets most; any other stays in the system's words.
QString reasonText(const Message& m) {
    // There is no default label, so a code without a case of its own also ends at the return below
    // and shows the system's reason.
    switch (m.reasonCode) {
        case FileReasonCode::Other:
            // Nothing is worded here for this code, so m.reason is used as it stands.
            break;
        case FileReasonCode::NotFound:
            return QCoreApplication::translate("FileReasons", "文件或文件夹不存在");
        case FileReasonCode::NoPermission:
            return QCoreApplication::translate("FileReasons", "没有权限");
        case FileReasonCode::IsDirectory:
            return QCoreApplication::translate("FileReasons", "这是一个文件夹");
        case FileReasonCode::NoSpace:
            return QCoreApplication::translate("FileReasons", "设备上没有剩余空间");
        case FileReasonCode::ReadOnly:
            return QCoreApplication::translate("FileReasons", "文件系统是只读的");
        case FileReasonCode::LinkLoop:
            return QCoreApplication::translate("FileReasons", "符号链接的层数过多");
        case FileReasonCode::FolderNotFile:
            return QCoreApplication::translate("FileReasons", "它是文件夹，不是文件");
        case FileReasonCode::Folder:
            return QCoreApplication::translate("FileReasons", "它是文件夹");
        case FileReasonCode::NotRegular:
            return QCoreApplication::translate("FileReasons", "它不是普通文件");
        case FileReasonCode::SpecialFile:
            return QCoreApplication::translate("FileReasons",
                                               "它是套接字或其他特殊文件，无法存放映像");
        case FileReasonCode::BecameShorter:
            return QCoreApplication::translate("FileReasons", "读取期间文件变短了");
        case FileReasonCode::LogIsLink:
            return QCoreApplication::translate("FileReasons",
                                               "它是符号链接；日志从不通过符号链接写入");
    }
    return QString::fromStdString(m.reason);
}

}  // namespace

// The names carry no punctuation because they are inserted into longer sentences, both here in
// messageText and in MessageDetails.
QString regionName(ImageRegion region) {
    switch (region) {
        case ImageRegion::Logo:
            return QCoreApplication::translate("Messages", "Logo区");
        case ImageRegion::Font:
            return QCoreApplication::translate("Messages", "字体区");
        case ImageRegion::ChannelDatabase:
            // The database shares the final return, which also gives the function a result for a
            // value that matches no case.
            break;
    }
    return QCoreApplication::translate("Messages", "频道数据库区");
}

// Picks a sentence by the message's code and fills in its path, reason, region or count. The path
// and reason are prepared before the switch because several cases need them; codes that don't use
// them ignore them. Each case must return its text, since leaving the switch means showing the
// core's own wording instead.
QString messageText(const Message& m) {
    // fromStdString reads the bytes as UTF-8, here and for the reason and the text below.
    const QString path = QString::fromStdString(m.path);
    const QString reason = reasonText(m);
    switch (m.code) {
        case MessageCode::Text:
            break;
        case MessageCode::RegionOutsideImage:
            return QCoreApplication::translate(
                       "Messages",
                       "这个映像的尾部所指的%1不在映像之内。\n\n请载入有效的映像文件后重试。")
                .arg(regionName(m.region));
        case MessageCode::CannotRead:
            // One arg() call with both values fills the places in a single pass, so a "%2" that is
            // part of the path is not replaced by the reason. The other cases with a path and a
            // reason do the same.
            return QCoreApplication::translate("Messages", "无法读取“%1”：%2。").arg(path, reason);
        case MessageCode::CannotWrite:
            return QCoreApplication::translate(
                       "Messages",
                       "无法写入“%1”：%2。\n\n什么也没有写入；请选择别的文件或文件夹后重试。")
                .arg(path, reason);
        case MessageCode::CannotCreateErrorLog:
            // The placeholder is split across two literals here. The compiler joins adjacent
            // literals before translate() sees them, so the text does contain a whole "%2", and a
            // translation must be keyed to the joined string.
            return QCoreApplication::translate(
                       "Messages",
                       "无法创建错误日志“%1”：%"
                       "2。\n\n什么也没有导入；请为日志选择可写的文件夹后重试。")
                .arg(path, reason);
        // Differs from the case above in its advice: a failed write may come from a full disk, so
        // the user is also told to free some space.
        case MessageCode::CannotWriteErrorLog:
            return QCoreApplication::translate("Messages",
                                               "无法写入错误日志“%1”：%2。\n\n什么也没有导入；"
                                               "请腾出空间或为日志选择别的文件夹后重试。")
                .arg(path, reason);
        // Only the path is filled in, as the sentence itself gives the reason.
        case MessageCode::ErrorLogIsWorkbook:
            return QCoreApplication::translate("Messages",
                                               "错误日志“%1”会覆盖表格本身。\n\n什么也没有导入；"
                                               "请重命名表格或为日志选择别的位置后重试。")
                .arg(path);
        // The count in the message fills %1, while the limit of 100 is part of the sentence and
        // has to be changed there and in its translations.
        case MessageCode::TooManySatellites:
            return QCoreApplication::translate("Messages",
                                               "卫星太多：表格有 %1 个卫星行，最多支持 100 个。")
                .arg(m.count);
    }
    // Reached for MessageCode::Text, whose wording the core supplies and which is not translated
    // here.
    return QString::fromStdString(m.text);
}

}  // namespace bintool::ui
