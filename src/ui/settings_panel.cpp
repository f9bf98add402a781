// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/settings_panel.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QSlider>

#include "text/messages.h"
#include "ui/code_page_length_validator.h"
#include "ui/control_ids.h"
#include "ui/template_builder.h"
#include "ui/ui_services.h"

namespace bintool::ui {
namespace {

// Keeps the settings controls and the document's settings in step. What the user does goes through
// handlers and lambdas into document_.settings(), always together with the image; showValues() is
// the way back and fills the controls. Setting a check box, radio or list from code emits neither
// clicked nor activated, so showing values does not re-enter the handlers. The slider's
// valueChanged would, and is blocked while a position is shown. The version is passed on as 8-bit
// text in codePage_, while shownVersion_ keeps the stored bytes so that another code page can
// decode them afresh.
constexpr int kVolumeTickInterval = 2;
const QString kCodePageKey = QStringLiteral("names/codePage");

// The remembered choice; the default when there is none or it is no longer accepted.
CodePage rememberedCodePage() {
    return CodePage::fromText(QSettings().value(kCodePageKey).toString().toStdString())
        .value_or(CodePage{});
}

// The position in kAccepted doubles as the row in the code page list, so the list's items must
// stand in the same order. A number not found gives kAccepted.size().
int indexOf(const CodePage& codePage) {
    const std::string number = std::to_string(codePage.number());
    const auto& accepted = CodePage::kAccepted;
    return static_cast<int>(std::find(accepted.begin(), accepted.end(), number) - accepted.begin());
}

}  // namespace

// Members initialise in the order the header declares them, so version_ must stay declared before
// versionLimit_, which is built with it.
SettingsPanel::SettingsPanel(QWidget& dialog, ImageDocument& document, UiServices& services)
    : dialog_(dialog),
      document_(document),
      services_(services),
      advanced_(control<QCheckBox>(dialog, id::kAdvanced)),
      default_(control<QRadioButton>(dialog, id::kDefaultConfig)),
      custom_(control<QRadioButton>(dialog, id::kCustomConfig)),
      version_(control<QLineEdit>(dialog, id::kSoftwareVersion)),
      language_(control<QComboBox>(dialog, id::kMenuLanguage)),
      tvMode_(control<QComboBox>(dialog, id::kTvMode)),
      osd_(control<QComboBox>(dialog, id::kOsdTransparency)),
      volume_(control<QSlider>(dialog, id::kVolume)),
      volumeText_(control<QLineEdit>(dialog, id::kVolumeText)),
      autoFit_(control<QCheckBox>(dialog, id::kAutoFitNames)),
      codePageList_(control<QComboBox>(dialog, id::kCodePage)),
      generate_(control<QPushButton>(dialog, id::kGenerate)),
      codePage_(rememberedCodePage()),
      versionLimit_(new CodePageLengthValidator(kSoftwareVersionSize, version_)) {
    // The check box covers the frame's own caption, so it must not let the frame show through.
    advanced_->setAutoFillBackground(true);
    advanced_->setChecked(false);
    default_->setChecked(true);
    default_->setEnabled(false);
    autoFit_->setEnabled(false);
    // Must agree with autoFitNames_, which starts as true: setChecked() does not run the lambda
    // that updates it.
    autoFit_->setChecked(true);
    custom_->setChecked(false);
    custom_->setEnabled(false);
    // Nothing is selected until an image gives the values.
    tvMode_->setCurrentIndex(-1);
    osd_->setCurrentIndex(-1);
    volume_->setRange(0, kMaxVolume);
    volume_->setTickInterval(kVolumeTickInterval);
    advanced_->setEnabled(false);
    EnableAdvancedGroup(false);

    connect(advanced_, &QCheckBox::clicked, this, &SettingsPanel::OnAdvancedClicked);
    connect(default_, &QRadioButton::clicked, this, &SettingsPanel::OnDefaultClicked);
    connect(custom_, &QRadioButton::clicked, this, &SettingsPanel::OnCustomClicked);
    connect(autoFit_, &QCheckBox::clicked, this, [this](bool on) { autoFitNames_ = on; });
    connect(volume_, &QSlider::valueChanged, this, &SettingsPanel::followVolume);
    connect(language_, &QComboBox::activated, this, [this](int index) {
        document_.settings().SetMenuLanguage(document_.image(), static_cast<std::uint8_t>(index));
    });
    connect(tvMode_, &QComboBox::activated, this, [this](int index) {
        document_.settings().SetTvMode(document_.image(), static_cast<std::uint8_t>(index));
    });
    connect(osd_, &QComboBox::activated, this, [this](int index) {
        document_.settings().SetOsdTransparency(document_.image(),
                                                static_cast<std::uint8_t>(index));
    });
    versionLimit_->setCodePage(codePage_);
    version_->setValidator(versionLimit_);
    // As high as an edit, so it fits between the font and workbook rows beside 1029.
    codePageList_->resize(codePageList_->width(), version_->height());
    codePageList_->setCurrentIndex(indexOf(codePage_));
    codePageList_->setToolTip(tr("频道名字和软件版本的代码页"));
    connect(codePageList_, &QComboBox::activated, this, &SettingsPanel::OnCodePageChosen);
    version_->installEventFilter(this);
    followVolume();
}

void SettingsPanel::ImageLoaded() {
    language_->clear();
    for (const std::string& name : document_.settings().languageList(document_.image())) {
        language_->addItem(toQString(name));
    }
    // Comes after the list is filled: a language selected in an empty list would select nothing.
    showValues(document_.settings().defaultSettings());
    advanced_->setEnabled(true);
    autoFit_->setEnabled(true);
}

void SettingsPanel::OnAdvancedClicked() {
    if (!document_.image().isLoaded()) {
        services_.showMessage(&dialog_, applicationMessageBox(messages::kSelectFileFirst));
        // The click has already ticked the box when this runs, so a refusal has to untick it.
        advanced_->setChecked(false);
        return;
    }
    if (advanced_->isChecked()) {
        default_->setEnabled(true);
        custom_->setEnabled(true);
        default_->setChecked(true);
        custom_->setChecked(false);
        // Checking the radio from code does not run its handler, so the defaults are applied by a
        // direct call.
        OnDefaultClicked();
    } else {
        EnableAdvancedGroup(false);
        default_->setEnabled(false);
        custom_->setEnabled(false);
    }
}

void SettingsPanel::OnCodePageChosen(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= CodePage::kAccepted.size() ||
        index == indexOf(codePage_)) {
        return;
    }
    if (mayChange_ && !mayChange_()) {
        // The list already shows the refused row; this puts it back on the page still in use.
        codePageList_->setCurrentIndex(indexOf(codePage_));
        return;
    }
    const std::string_view number = CodePage::kAccepted[static_cast<std::size_t>(index)];
    codePage_ = *CodePage::fromText(number);
    QSettings().setValue(kCodePageKey, toQString(number));
    // The validator changes page before showVersion() fills the edit. The signal comes last, so
    // its receivers find codePage() already new.
    versionLimit_->setCodePage(codePage_);
    showVersion();
    Q_EMIT codePageChanged();
}

void SettingsPanel::OnDefaultClicked() {
    if (!default_->isChecked()) {
        return;
    }
    ImageSettings& settings = document_.settings();
    // Must come before showValues(), which overwrites the slider and the version edit these custom
    // values are read from.
    settings.SaveCustomSettings(volume_->value(), versionText8bit(), codePage_);
    showValues(settings.ApplyDefaultSettings(document_.image()));
    EnableAdvancedGroup(false);
    generate_->setEnabled(false);
}

void SettingsPanel::OnCustomClicked() {
    if (!custom_->isChecked()) {
        return;
    }
    // Enabling writes the slider's present volume; showValues() then writes the returned one,
    // which is the volume that stays.
    EnableAdvancedGroup(true);
    showValues(document_.settings().ShowCustomSettings(document_.image()));
    generate_->setEnabled(true);
}

void SettingsPanel::showTakenSettings() {
    // Shown before the group is enabled: enabling it writes the slider's volume.
    const SettingsBlock block(document_.image());
    SettingsValues shown;
    shown.tvMode = block.byte(settings_field::kTvMode);
    shown.menuLanguage = block.byte(settings_field::kMenuLanguage);
    shown.osdTransparency = block.byte(settings_field::kOsdTransparency);
    shown.volume = block.byte(settings_field::kVolume);
    shown.softwareVersion = block.softwareVersion();
    showValues(shown);
    // None of these calls runs OnDefaultClicked(), which would put the defaults over the settings
    // just taken.
    advanced_->setChecked(true);
    default_->setEnabled(true);
    custom_->setEnabled(true);
    default_->setChecked(false);
    custom_->setChecked(true);
    EnableAdvancedGroup(true);
}

void SettingsPanel::EnableAdvancedGroup(bool on) {
    // Counts UTF-16 units, so a character of two bytes in the code page counts as one here;
    // versionLimit_ has the same size but also knows the page.
    version_->setMaxLength(static_cast<int>(kSoftwareVersionSize));
    for (QWidget* widget : std::initializer_list<QWidget*>{version_, language_, tvMode_, osd_,
                                                           volume_, volumeText_}) {
        widget->setEnabled(on);
    }
    // Runs when disabling too, so each call writes the slider's volume.
    followVolume();
}

// Leaving the edit takes the text, and so does Enter, which the window keeps from closing it.
bool SettingsPanel::eventFilter(QObject* watched, QEvent* event) {
    // Unlike editingFinished, this also commits text the validator does not accept. The edit still
    // gets the event, as the base filter returns false.
    if (watched == version_ && event->type() == QEvent::FocusOut) {
        commitSoftwareVersion();
    }
    if (watched == version_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            commitSoftwareVersion();
        }
    }
    return QObject::eventFilter(watched, event);
}

void SettingsPanel::commitTypedVersion() {
    // Typing sets the modified flag; setText() and a commit clear it. Text that was only shown is
    // therefore not committed.
    if (version_->isEnabled() && version_->isModified()) {
        commitSoftwareVersion();
    }
}

void SettingsPanel::showValues(const SettingsValues& values) {
    // A value outside a list's items selects nothing.
    language_->setCurrentIndex(values.menuLanguage);
    tvMode_->setCurrentIndex(values.tvMode);
    osd_->setCurrentIndex(values.osdTransparency);
    setVolumePosition(values.volume);
    shownVersion_ = values.softwareVersion;
    showVersion();
}

// Decodes the stored bytes instead of converting the edit's text, so switching to another page and
// back loses nothing.
void SettingsPanel::showVersion() {
    SettingsValues shown;
    shown.softwareVersion = shownVersion_;
    version_->setText(toQString(codePage_.toUtf8(shown.softwareVersionText())));
}

// Like the original trackbar's repaint: even an unchanged position is written again.
void SettingsPanel::setVolumePosition(int position) {
    {
        // Without the block a changed position would be written twice, by valueChanged and by the
        // call below.
        const QSignalBlocker quiet(volume_);
        // The slider limits the position to its range, so a volume above kMaxVolume is passed on
        // as kMaxVolume.
        volume_->setValue(position);
    }
    followVolume();
}

// The constructor calls this too, when no image need be loaded, so SetVolume() must accept that.
// The edit shows the value it returns, not the slider's.
void SettingsPanel::followVolume() {
    const int written = document_.settings().SetVolume(document_.image(), volume_->value());
    volumeText_->setText(QString::number(written));
}

void SettingsPanel::commitSoftwareVersion() {
    version_->setModified(false);
    document_.settings().CommitSoftwareVersion(document_.image(), versionText8bit(), codePage_);
    // Read back from the settings, so a later change of code page decodes the bytes they hold.
    shownVersion_ = document_.settings().customSettings().softwareVersion;
}

std::string SettingsPanel::versionText8bit() const {
    return codePage_.fromUtf8(version_->text().toStdString());
}

}  // namespace bintool::ui
