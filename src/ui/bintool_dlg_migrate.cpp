// SPDX-License-Identifier: GPL-3.0-or-later
// Migrating from an older image: its logo, font, channel list and settings go into the loaded
// image together, or none of them does.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <vector>

#include "channels/sources/channel_sheet_source.h"
#include "text/messages.h"
#include "ui/bintool_dlg.h"
#include "ui/count_texts.h"
#include "ui/editor/round_trip_texts.h"
#include "ui/editor/warning_texts.h"
#include "ui/message_details.h"
#include "ui/migrate_dlg.h"
#include "ui/name_loss_texts.h"
#include "ui/settings_panel.h"
#include "ui/template_builder.h"
#include "ui/ui_services.h"

namespace bintool::ui {
namespace {

// The document as it was before the migration, to put back when a part is refused after
// others went in.
class DocumentSnapshot {
public:
    // Copies the loaded bytes and the settings at once, so it has to be made before the first part
    // goes in. The document is held by reference and must outlive the snapshot.
    explicit DocumentSnapshot(ImageDocument& document)
        : document_(document),
          bytes_(document.image().loadedBytes().begin(), document.image().loadedBytes().end()),
          settings_(document.settings()) {}

    void restore() {
        // Writes over the buffer from its start without changing its size, so no other image may
        // be loaded between construction and restore.
        std::copy(bytes_.begin(), bytes_.end(), document_.image().buffer().begin());
        document_.settings() = settings_;
    }

private:
    ImageDocument& document_;
    std::vector<std::uint8_t> bytes_;
    ImageSettings settings_;
};

}  // namespace

void CBinToolDlg::MigrateFromOlderImage() {
    if (const auto path = services_.chooseFile(this, kMigrationSourceDialog)) {
        MigrateFromImage(*path);
    }
}

void CBinToolDlg::MigrateFromImage(const QString& path) {
    MigrationOffer offer;
    if (const Outcome read = readMigrationOffer(path, panel_->codePage(), offer); !read) {
        report(read);
        return;
    }
    // Runs before the dialog is built from the offer, with the same code page and name fitting
    // that importImageChannels reads from the panel later.
    checkMigrationOffer(document_, panel_->codePage(), panel_->autoFitNames(), offer);
    MigrateDlg dialog(offer, this);
    services_.runModal(dialog);
    const MigrationParts parts = dialog.chosen();
    // The choice is read whatever way the dialog closed; accepting with no part chosen counts as
    // cancelling.
    if (dialog.result() != QDialog::Accepted || !parts.any()) {
        return;
    }
    // The editor's list is read again from what the image then holds.
    if (parts.channels && !work_.mayGoOn(WorkGuard::Step::ReplaceList)) {
        return;
    }
    DocumentSnapshot before(document_);
    ChannelSource channels;
    NameLoss lostNames;
    if (!takeParts(offer, parts, channels, lostNames)) {
        // A refusal may come after earlier parts went in. Their path edits need no reset, since
        // showMigrated, which fills them, has not run.
        before.restore();
        return;
    }
    showMigrated(offer, parts, channels);
    reportNameLoss(services_, this, lostNames);
}

// In the order compose takes them: settings, logo, font, channel list. False at the first
// refusal, which is shown.
bool CBinToolDlg::takeParts(const MigrationOffer& offer, const MigrationParts& parts,
                            ChannelSource& channels, NameLoss& lostNames) {
    if (parts.settings && offer.settings) {
        if (!applySettingsPart(document_, *offer.settings)) {
            // The refusal itself gives no reason, so it is worked out here: without a fitting
            // block that is the cause, otherwise the menu language is, and menuLanguageCode then
            // has to hold a value.
            const bool blockMissing = !settingsBlockFitsImage(document_.image());
            services_.showMessage(
                this,
                applicationMessageBox(
                    blockMissing
                        ? tr("当前映像没有可以写入设置的设置块。\n\n什么也没有改变。")
                        : tr("菜单语言 %1 不是当前映像的语言之一（%2）。\n\n什么也没有改变。")
                              .arg(toQString(languageName(*offer.settings->menuLanguageCode)),
                                   toQString(languageListText(
                                       document_.settings().languageList(document_.image()))))));
            return false;
        }
    }
    const std::pair<bool, const TaggedFileKind&> regions[] = {{parts.logo, kLogoFile},
                                                              {parts.font, kFontFile}};
    for (const auto& [taken, kind] : regions) {
        if (!taken) {
            continue;
        }
        // Compares addresses, which works because the pairs above refer to the kinds instead of
        // copying them.
        const TaggedFile& file = &kind == &kLogoFile ? offer.logo : offer.font;
        if (const Outcome placed = bintool::placeTaggedFile(document_.image(), kind, file);
            !placed) {
            report(placed, placed.message()->code == MessageCode::Text
                               ? MessageDetails::refusedPart(kind, offer.path, file,
                                                             kind.region(document_.image()).size())
                               : QString());
            return false;
        }
    }
    // The last part, so that the import meets the settings taken above and nothing can be refused
    // once the counts label has changed.
    if (parts.channels) {
        const ImportResult imported = importImageChannels(offer.path, channels);
        if (!imported.outcome) {
            if (imported.cellsRejected) {
                showRejectedCells(offer.path, imported);
            }
            // The details are worked out before the caller restores the document, so they describe
            // the layout the import was refused under.
            report(imported.outcome, importDetails(imported));
            return false;
        }
        channelCounts_->setText(
            satelliteProgramCounts(imported.satelliteCount, imported.programCount));
        // Handed out instead of shown, so that the caller reports lost names after the success
        // message.
        lostNames = imported.lostNames;
    }
    return true;
}

// Reached when no part was refused. Logo, font and list come from one image here, so their edits
// get the same path.
void CBinToolDlg::showMigrated(const MigrationOffer& offer, const MigrationParts& parts,
                               const ChannelSource& channels) {
    QStringList taken;
    const std::pair<bool, QLineEdit*> rows[] = {
        {parts.logo, logoPath_}, {parts.font, fontPath_}, {parts.channels, workbookPath_}};
    for (const auto& [on, pathEdit] : rows) {
        if (on) {
            pathEdit->setText(offer.path);
        }
    }
    if (parts.logo) {
        taken << MigrateDlg::tr("Logo");
        showPlacedPart(kLogoFile, offer.logo.bytes.size());
    }
    if (parts.font) {
        taken << MigrateDlg::tr("字体");
        showPlacedPart(kFontFile, offer.font.bytes.size());
    }
    if (parts.channels) {
        taken << tr("频道列表");
        refreshChannelList({});
    }
    if (parts.settings) {
        taken << tr("设置");
        panel_->showTakenSettings();
    }
    generate_->setEnabled(true);
    showDatabaseRoom();
    QString text = tr("已从“%1”迁移：%2。\n\n用“生成Bin文件”写出新映像。")
                       .arg(displayedPath(offer.path), taken.join(tr("、")));
    // What the decoder found in its database, as the database row says it.
    if (!channels.warnings.empty() || !channels.notRoundTripping.empty()) {
        // The channel source stays empty unless the list was taken, as takeParts fills it in that
        // case alone; no check of the chosen parts is needed.
        text += QStringLiteral("\n\n") +
                tr("“%1”的频道数据库有以下问题：").arg(displayedPath(offer.path));
    }
    for (const ListWarning& warning : channels.warnings) {
        text += u'\n' + warningText(warning);
    }
    for (const RoundTripNote& note : channels.notRoundTripping) {
        text += u'\n' + roundTripText(note);
    }
    services_.showMessage(this, {toQString(messages::kSuccessCaption), text, QMessageBox::NoIcon});
}

}  // namespace bintool::ui
