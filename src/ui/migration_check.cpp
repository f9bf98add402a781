// SPDX-License-Identifier: GPL-3.0-or-later
// What the loaded image would refuse of an older image's parts, found before the migration
// dialog offers them: each part is taken into a copy of the image as the migration takes it.
#include <QFile>

#include "channels/edit/edit_operations.h"
#include "channels/edit/list_limits.h"
#include "channels/sheet/channel_importer.h"
#include "channels/sources/channel_sheet_source.h"
#include "image/settings_block.h"
#include "ui/count_texts.h"
#include "ui/migrate_dlg.h"
#include "ui/template_builder.h"

namespace bintool::ui {
namespace {

// Each helper tries one part and returns an empty text if it is accepted or there is nothing to
// take; after a refusal it looks at the copy to word the cause. checkMigrationOffer makes the copy
// and runs logo, font, settings and channels on it in turn, so a later trial works on what the
// earlier ones left. The target itself is const and only read. The texts end up in the offer,
// where the dialog uses a non-empty one to disable that part.
QString regionRefusal(ImageDocument& copy, const TaggedFileKind& kind, const TaggedFile& file) {
    if (file.bytes.empty() || placeTaggedFile(copy.image(), kind, file)) {
        return {};
    }
    const RegionBounds region = kind.region(copy.image());
    if (!region.liesInside(copy.image().loadedLength())) {
        return MigrateDlg::tr("当前映像的这个区域不在映像之内");
    }
    // One byte is added for the tag that is stored with the part: a logo of 499 bytes is reported
    // as needing 500.
    return MigrateDlg::tr("当前映像的区域只有 %1 字节，放不下（连同标记字节要 %2 字节）")
        .arg(groupedCount(region.size()), groupedCount(qint64(file.bytes.size() + 1)));
}

QString settingsRefusal(ImageDocument& copy, const std::optional<SettingsPart>& part) {
    // The operands run from left to right, so a missing or empty part returns before anything is
    // applied to the copy.
    if (!part || part->empty() || applySettingsPart(copy, *part)) {
        return {};
    }
    // The cause is found by elimination: a settings block that does not fit is tested first, and
    // what remains is put down to the menu language.
    if (!settingsBlockFitsImage(copy.image())) {
        return MigrateDlg::tr("当前映像没有可以写入设置的设置块");
    }
    return MigrateDlg::tr("菜单语言 %1 不是当前映像的语言之一（%2）")
        .arg(toQString(languageName(*part->menuLanguageCode)),
             toQString(languageListText(copy.settings().languageList(copy.image()))));
}

QString channelsRefusal(ImageDocument& copy, const QString& path, const CodePage& codePage,
                        bool autoFitNames) {
    const std::string file = QFile::encodeName(path).toStdString();
    ChannelSource source;
    openChannelSource(source, file, {}, codePage);
    ChannelImporter importer;
    // This is a real import into the copy, with the older image's file as its source, so the
    // answer follows the importer's own rules, including the choice to shorten names.
    const ImportResult imported = importer.Import(
        copy, ImportRequest{file, autoFitNames, "", false, codePage, false}, source.sheet);
    if (imported.outcome) {
        return {};
    }
    // Rejected cells are reported before room is considered, since the sizes below would not
    // explain them.
    if (imported.cellsRejected) {
        return MigrateDlg::tr("导入不接受其中 %n 个单元格", nullptr,
                              static_cast<int>(imported.rejectedCells.size()));
    }
    // What the list takes of the loaded image's room, in its layout.
    ImageDocument old;
    old.LoadSourceImage(file);
    // The layout is taken from the copy, not from the older image, because the same list can need
    // a different number of records in the loaded image's layout.
    const DatabaseLayout layout = databaseLayout(copy.settings().hasSatelliteTable());
    const ListSize size = measureList(editableList(decodeDatabase(old.image(), codePage), layout));
    // The list's size comes from the older image and the slot count from the copy, so the summary
    // sets one against the other.
    return MigrateDlg::tr("当前映像的数据库放不下（%1）")
        .arg(roomSummary(databaseRoom(size, databaseRoom(copy.image(), layout).slotCount)));
}

}  // namespace

void checkMigrationOffer(const ImageDocument& target, const CodePage& codePage, bool autoFitNames,
                         MigrationOffer& offer) {
    ImageDocument copy;
    // The copy is made by loading the target's bytes again. If that fails, no part is tried and
    // the refusal texts stay as they were.
    if (!copy.LoadSourceImage(target.image().loadedBytes(), target.image().sourcePath())) {
        return;
    }
    // The target's settings replace those the copy got from loading, so the layout and the
    // language list used in the trials are the target's.
    copy.settings() = target.settings();
    offer.logoRefused = regionRefusal(copy, kLogoFile, offer.logo);
    offer.fontRefused = regionRefusal(copy, kFontFile, offer.font);
    offer.settingsRefused = settingsRefusal(copy, offer.settings);
    // With no satellites and no programs there is nothing to import, and the dialog disables the
    // list because of the zero counts alone.
    if (offer.satellites + offer.programs > 0) {
        offer.channelsRefused = channelsRefusal(copy, offer.path, codePage, autoFitNames);
    }
}

}  // namespace bintool::ui
