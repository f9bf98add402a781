// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtGlobal>
#include <iterator>

#include "image/settings_block.h"
#include "text/code_page.h"
#include "ui/control_ids.h"
#include "ui/dialog_template.h"

namespace bintool::ui {
namespace {

using K = ControlKind;

// In the order of CodePage::kAccepted, each item led by its number.
constexpr std::string_view kCodePageItems[] = {QT_TRANSLATE_NOOP("DialogTemplate", "936 简体中文"),
                                               QT_TRANSLATE_NOOP("DialogTemplate", "950 繁体中文"),
                                               QT_TRANSLATE_NOOP("DialogTemplate", "932 日文"),
                                               QT_TRANSLATE_NOOP("DialogTemplate", "949 韩文"),
                                               QT_TRANSLATE_NOOP("DialogTemplate", "874 泰文"),
                                               QT_TRANSLATE_NOOP("DialogTemplate", "1250 中欧"),
                                               QT_TRANSLATE_NOOP("DialogTemplate", "1251 西里尔文"),
                                               QT_TRANSLATE_NOOP("DialogTemplate", "1252 西欧"),
                                               QT_TRANSLATE_NOOP("DialogTemplate", "1253 希腊文"),
                                               QT_TRANSLATE_NOOP("DialogTemplate", "1254 土耳其文"),
                                               QT_TRANSLATE_NOOP("DialogTemplate", "1255 希伯来文"),
                                               QT_TRANSLATE_NOOP("DialogTemplate", "1256 阿拉伯文"),
                                               QT_TRANSLATE_NOOP("DialogTemplate", "1257 波罗的海"),
                                               QT_TRANSLATE_NOOP("DialogTemplate", "1258 越南文")};
// Checks the count alone: a code page added to or removed from kAccepted stops the build until
// this list follows. Reordering either list still compiles, but an item's index would then stand
// for a different code page, so keep the two in step by hand.
static_assert(std::size(kCodePageItems) == CodePage::kAccepted.size());

// Shared by the button in kMainControls and by kMigrateMenuText, so both show one source text with
// one translation. QT_TRANSLATE_NOOP only marks the literal for extraction and leaves it
// untranslated; the text itself is the lookup key, so rewording it orphans its existing
// translations. The context has to be a literal here and must match kTemplateContext.
constexpr std::string_view kMigrateCaption = QT_TRANSLATE_NOOP("DialogTemplate", "从旧映像迁移…");

// Each row gives id, kind, text, left, top, width, height and, for some lists, items. With
// DialogUnits bases of 7 and 16, the source path's 72, 19, 200, 12 become 126, 38, 350, 24 pixels.
// Rows follow tab order, not screen order: the font row near y 55 comes after the generate button
// at y 237, so sorting by position would change tabbing. A drop-down list's height includes its
// opened part, as in the platform's templates: the language list at y 172 is 81 high although the
// next list starts at y 189. That language list has no fixed items.
constexpr TemplateControl kMainControls[] = {
    {0, K::GroupBox, QT_TRANSLATE_NOOP("DialogTemplate", "常规配置"), 9, 4, 314, 124},
    {0, K::Label, QT_TRANSLATE_NOOP("DialogTemplate", "Bin源文件:"), 13, 20, 56, 8},
    {id::kSourcePath, K::ReadOnlyEdit, "", 72, 19, 200, 12},
    {id::kSourceBrowse, K::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "浏览"), 279, 19, 36,
     12},
    {0, K::Label, QT_TRANSLATE_NOOP("DialogTemplate", "LOGO Bin:"), 13, 37, 55, 8},
    {id::kLogoPath, K::ReadOnlyEdit, "", 72, 37, 200, 12},
    {id::kLogoBrowse, K::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "浏览"), 279, 37, 36, 12},
    {0, K::Label, QT_TRANSLATE_NOOP("DialogTemplate", "默认数据库 :"), 13, 80, 59, 8},
    {id::kWorkbookPath, K::ReadOnlyEdit, "", 72, 79, 200, 12},
    {id::kWorkbookBrowse, K::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "浏览"), 279, 79, 36,
     12},
    {0, K::Label, QT_TRANSLATE_NOOP("DialogTemplate", "软件版本:"), 14, 156, 42, 8},
    {id::kSoftwareVersion, K::Edit, "", 77, 154, 235, 12},
    {0, K::GroupBox, QT_TRANSLATE_NOOP("DialogTemplate", "高级配置"), 7, 134, 317, 92},
    {id::kAdvanced, K::CheckBox, QT_TRANSLATE_NOOP("DialogTemplate", "高级配置"), 10, 134, 43, 10},
    {id::kDefaultConfig, K::RadioButton, QT_TRANSLATE_NOOP("DialogTemplate", "默认配置"), 97, 141,
     61, 10},
    {id::kCustomConfig, K::RadioButton, QT_TRANSLATE_NOOP("DialogTemplate", "自定义配置"), 193, 140,
     62, 10},
    {0, K::Label, QT_TRANSLATE_NOOP("DialogTemplate", "默认语言:"), 13, 173, 63, 8},
    {id::kMenuLanguage, K::DropDownList, "", 77, 172, 70, 81},
    {0, K::Label, QT_TRANSLATE_NOOP("DialogTemplate", "默认TV方式 :"), 12, 190, 60, 8},
    {id::kTvMode, K::DropDownList, "", 77, 189, 70, 70, kTvModeNames},
    {0, K::Label, QT_TRANSLATE_NOOP("DialogTemplate", "默认OSD透明度:"), 154, 173, 93, 8},
    {id::kOsdTransparency, K::DropDownList, "", 247, 172, 70, 67, kOsdTransparencyNames},
    {id::kVolume, K::Trackbar, "", 73, 203, 108, 23},
    {0, K::Label, QT_TRANSLATE_NOOP("DialogTemplate", "默认卷数据 :"), 13, 208, 56, 8},
    {id::kVolumeText, K::ReadOnlyEdit, "", 195, 206, 19, 13},
    {id::kGenerate, K::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "生成Bin文件"), 111, 237,
     109, 17},
    {0, K::Label, QT_TRANSLATE_NOOP("DialogTemplate", "Logo Bin文件大小:"), 13, 98, 65, 8},
    {0, K::Label, QT_TRANSLATE_NOOP("DialogTemplate", "默认数据库大小 Num:"), 13, 115, 92, 8},
    {id::kLogoSize, K::SizeEdit, "", 83, 97, 28, 12},
    {id::kDatabaseSize, K::SizeEdit, "", 111, 115, 28, 12},
    {id::kChannelList, K::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "频道列表…"), 152, 114,
     56, 12},
    {id::kChannelCounts, K::Label, "", 214, 116, 104, 8},
    {0, K::Label, QT_TRANSLATE_NOOP("DialogTemplate", "字节"), 114, 99, 18, 8},
    {0, K::Label, QT_TRANSLATE_NOOP("DialogTemplate", "字体 Bin:"), 13, 56, 54, 8},
    {id::kFontPath, K::ReadOnlyEdit, "", 72, 55, 200, 12},
    {id::kFontBrowse, K::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "浏览"), 279, 56, 36, 12},
    {0, K::Label, QT_TRANSLATE_NOOP("DialogTemplate", "字体Bin文件大小: "), 183, 98, 66, 8},
    {id::kFontSize, K::SizeEdit, "", 253, 97, 28, 12},
    {0, K::Label, QT_TRANSLATE_NOOP("DialogTemplate", "字节"), 284, 99, 18, 8},
    {id::kAutoFitNames, K::CheckBox,
     QT_TRANSLATE_NOOP("DialogTemplate", "自动调整Satellite/Program's 名字长度"), 72, 68, 163, 10},
    {id::kCodePage, K::DropDownList, "", 240, 67, 75, 150, kCodePageItems},
    {0, K::Picture, "", 274, 227, 46, 35},
    {id::kMigrate, K::PushButton, kMigrateCaption, 7, 238, 102, 15},
};

// The credit, contact and licence lines are our own wording. The title line is wider and the OK
// button lower than in the original, whose 119 units cut off the version text.
constexpr TemplateControl kAboutControls[] = {
    {0, K::Icon, "", 16, 13, 20, 20},
    {id::kAboutTitle, K::Label, QT_TRANSLATE_NOOP("DialogTemplate", "VELMOR BIN合成工具"), 40, 11,
     172, 8},
    {id::kOk, K::DefaultPushButton, QT_TRANSLATE_NOOP("DialogTemplate", "确定"), 162, 24, 50, 16},
    {0, K::Label, QT_TRANSLATE_NOOP("DialogTemplate", "卫星接收机闪存映像合成"), 41, 24, 98, 8},
    {0, K::Label, QT_TRANSLATE_NOOP("DialogTemplate", "velmor-bintool 开发组"), 16, 41, 100, 8},
    {0, K::Label, QT_TRANSLATE_NOOP("DialogTemplate", "基于 Qt 6 构建"), 123, 42, 88, 8},
    {0, K::Label, QT_TRANSLATE_NOOP("DialogTemplate", "问题与建议：请提交到项目的问题跟踪器"), 15,
     57, 202, 8},
    {0, K::Label, QT_TRANSLATE_NOOP("DialogTemplate", "本软件按原样提供，不附带任何担保。"), 16, 73,
     186, 8},
    {0, K::Label, QT_TRANSLATE_NOOP("DialogTemplate", "许可证：GNU GPL 第 3 版或更高版本"), 16, 86,
     202, 8},
};

}  // namespace

// A const at namespace scope is private to its source file unless declared extern first, so this
// definition relies on the declaration in dialog_template.h. The trailing dots make it a different
// translation key from the About dialog's caption, so each needs its own translation.
const std::string_view kAboutMenuText =
    QT_TRANSLATE_NOOP("DialogTemplate", "关于VELMOR BIN合成工具...");

// Copies the view, not the characters; both point at the same literal, which lasts as long as the
// program.
const std::string_view kMigrateMenuText = kMigrateCaption;

// Caption, width, height, point size, controls. The size must enclose every row: the furthest
// right edge is the second group box at 7 + 317 = 324 of 331 units, and the lowest is the picture
// at 227 + 35 = 262 of 269. The span refers to kMainControls without copying it, and takes its
// length from the array, so added rows are picked up by themselves.
const DialogTemplate kMainDialogTemplate{QT_TRANSLATE_NOOP("DialogTemplate", "VELMOR BIN合成工具"),
                                         331, 269, 10, kMainControls};
// The lowest line ends at 86 + 8 = 94 of 104 units and the widest at 16 + 202 = 218 of 227. The
// title and the OK button share a right edge, 40 + 172 and 162 + 50 both being 212. Units scale
// with the font, so at 9 points a unit here is generally smaller than in the main dialog.
const DialogTemplate kAboutDialogTemplate{
    QT_TRANSLATE_NOOP("DialogTemplate", "关于VELMOR BIN合成工具"), 227, 104, 9, kAboutControls};

}  // namespace bintool::ui
