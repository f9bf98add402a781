// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/migrate_dlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "channels/channel_list.h"
#include "image/image_document.h"
#include "image/settings_block.h"
#include "ui/count_texts.h"
#include "ui/message_boxes.h"
#include "ui/template_builder.h"

namespace bintool::ui {
namespace {

// Collects what an older image can give and lets the user choose which parts to take.
// readMigrationOffer loads the image and fills a MigrationOffer; the refusal texts are set in a
// separate step, which must come before the dialog is built, because the constructor reads the
// offer once to make its check boxes. Every toggle runs followChoice, which enables the OK button
// while something is chosen, and the caller reads the result from chosen(). An index beyond its
// name table, as this helper may meet in an image's settings, is shown as a plain number.
template <std::size_t N>
QString named(const std::array<std::string_view, N>& names, std::uint8_t index) {
    return index < N ? toQString(names[index]) : QString::number(index);
}

// The tests run from the strongest reason down: a region outside the image is reported as such,
// even if it also has no bytes. Only a region that is inside and not empty gets a size.
QString regionCaption(const QString& part, const TaggedFile& used, bool inside) {
    if (!inside) {
        return MigrateDlg::tr("%1：这个区域不在映像之内").arg(part);
    }
    if (used.bytes.empty()) {
        return MigrateDlg::tr("%1：区域是空的").arg(part);
    }
    return MigrateDlg::tr("%1（%2 字节）").arg(part, groupedCount(qint64(used.bytes.size())));
}

}  // namespace

// Everything is gathered in a local offer that replaces the caller's only at the end, so a failed
// load leaves the caller's offer untouched. On success the whole offer is replaced, including any
// refusal texts, so checkMigrationOffer has to run after this function.
Outcome readMigrationOffer(const QString& path, const CodePage& codePage, MigrationOffer& offer) {
    ImageDocument old;
    if (const Outcome loaded = old.LoadSourceImage(QFile::encodeName(path).toStdString());
        !loaded) {
        return loaded;
    }
    const FlashImage& image = old.image();
    MigrationOffer read;
    read.path = path;
    read.logo = taggedFileOf(image, kLogoFile);
    read.font = taggedFileOf(image, kFontFile);
    read.logoInside = static_cast<bool>(regionCanBeTaken(image, kLogoFile));
    read.fontInside = static_cast<bool>(regionCanBeTaken(image, kFontFile));
    // The list is decoded only to be counted: the offer keeps the two totals, not the satellites
    // and programs themselves.
    const ChannelList list = decodeDatabase(image, codePage);
    read.satellites = list.satellites.size();
    read.programs = list.programs.size();
    // The optional stays without a value when the image yields no settings, and the dialog then
    // offers none.
    if (SettingsPart part; settingsPartOf(old, part)) {
        read.settings = part;
    }
    offer = std::move(read);
    return Outcome::success();
}

// A setting without a value is left out, so a part with only the volume 20 reads "音量 20", and a
// part with no values gives an empty string.
QString settingsPartWords(const SettingsPart& part) {
    QStringList items;
    if (part.tvMode) {
        items << MigrateDlg::tr("TV方式 %1").arg(named(kTvModeNames, *part.tvMode));
    }
    if (part.osdTransparency) {
        items << MigrateDlg::tr("OSD透明度 %1")
                     .arg(named(kOsdTransparencyNames, *part.osdTransparency));
    }
    if (part.volume) {
        items << MigrateDlg::tr("音量 %1").arg(*part.volume);
    }
    if (part.menuLanguageCode) {
        items << MigrateDlg::tr("菜单语言 %1").arg(toQString(languageName(*part.menuLanguageCode)));
    }
    return items.join(MigrateDlg::tr("，"));
}

MigrateDlg::MigrateDlg(const MigrationOffer& offer, QWidget* parent)
    : QDialog(parent),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
    setObjectName(QStringLiteral("migrate"));
    setWindowTitle(tr("从旧映像迁移"));
    // Giving the dialog as parent installs the layout, which addPart then fetches through
    // layout(); it must exist before the first part is added.
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(
        tr("从“%1”中取出勾选的部分，放进当前映像：").arg(displayedPath(offer.path)), this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    // The caption and the availability come from the same facts, so a box that is disabled for
    // lack of a logo also says so.
    logo_ = addPart("logo", regionCaption(tr("Logo"), offer.logo, offer.logoInside),
                    offer.logoInside && !offer.logo.bytes.empty(), offer.logoRefused);
    font_ = addPart("font", regionCaption(tr("字体"), offer.font, offer.fontInside),
                    offer.fontInside && !offer.font.bytes.empty(), offer.fontRefused);
    // One satellite without programs, or the reverse, is enough for the list to be offered.
    const bool hasChannels = offer.satellites + offer.programs > 0;
    channels_ = addPart("channels",
                        hasChannels ? tr("频道列表（%1）")
                                          .arg(satelliteProgramCounts(qsizetype(offer.satellites),
                                                                      qsizetype(offer.programs)))
                                    : tr("频道列表：数据库是空的"),
                        hasChannels, offer.channelsRefused);
    // The optional is tested before it is read, and a settings part with no values counts as none.
    // The caption below dereferences it only when this is true.
    const bool hasSettings = offer.settings && !offer.settings->empty();
    settings_ = addPart("settings",
                        hasSettings ? tr("设置（%1）").arg(settingsPartWords(*offer.settings))
                                    : tr("设置：这个映像没有设置块"),
                        hasSettings, offer.settingsRefused);

    auto* note = new QLabel(tr("勾选的部分一起迁移：有一部分不被接受时，什么也不改变。"
                               "迁移后请用“生成Bin文件”写出新映像。"),
                            this);
    note->setWordWrap(true);
    layout->addWidget(note);
    buttons_->button(QDialogButtonBox::Ok)->setText(tr("迁移"));
    buttons_->button(QDialogButtonBox::Cancel)->setText(tr("取消"));
    layout->addWidget(buttons_);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The boxes were checked before their signals were connected, so nothing has set the OK button
    // yet. This call has to follow the last addPart, because chosen() reads all four box pointers.
    followChoice();
}

// A part that the older image has but the loaded one refuses is disabled, and its reason is
// appended to the caption. When the part is simply lacking, the caption passed in already explains
// it.
QCheckBox* MigrateDlg::addPart(const char* name, const QString& caption, bool available,
                               const QString& refused) {
    available = available && refused.isEmpty();
    auto* box = new QCheckBox(refused.isEmpty() ? caption : caption + tr("：") + refused, this);
    box->setObjectName(QString::fromLatin1(name));
    box->setEnabled(available);
    box->setChecked(available);
    // Connected after setChecked on purpose: an earlier toggle would run followChoice, and so
    // chosen(), while the pointers of later boxes are still unset.
    connect(box, &QCheckBox::toggled, this, &MigrateDlg::followChoice);
    // The cast is unchecked and relies on the constructor having installed a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->addWidget(box);
    return box;
}

// Nothing checked, nothing to migrate.
void MigrateDlg::followChoice() {
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(chosen().any());
}

MigrationParts MigrateDlg::chosen() const {
    const auto taken = [](const QCheckBox* box) { return box->isEnabled() && box->isChecked(); };
    // The values are matched by position, so their order must follow the fields of MigrationParts:
    // logo, font, channels, settings.
    return MigrationParts{taken(logo_), taken(font_), taken(channels_), taken(settings_)};
}

}  // namespace bintool::ui
