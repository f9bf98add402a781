// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lower part of the main window: the advanced check box, the two configuration radios,
// the settings controls, the name-length check box and the code page beside it. It forwards
// every event to the image's settings and shows the values they return.

#include <QObject>
#include <functional>

#include "image/image_document.h"
#include "text/code_page.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;

namespace bintool::ui {

class CodePageLengthValidator;
class UiServices;

class SettingsPanel : public QObject {
    Q_OBJECT

public:
    // The controls are the dialog's, found by their ids; the start-up state is set here. The
    // panel must not outlive the document.
    SettingsPanel(QWidget& dialog, ImageDocument& document, UiServices& services);

    // After a successful load: the new image's languages and defaults, 1007 and 1029 enabled.
    void ImageLoaded();

    bool autoFitNames() const { return autoFitNames_; }
    // The receiver's code page: what the names and the software version are written in.
    const CodePage& codePage() const { return codePage_; }
    // Asked before another code page is taken; false keeps the one chosen.
    void setCodePageGuard(std::function<bool()> mayChange) { mayChange_ = std::move(mayChange); }

    void OnAdvancedClicked();
    // Shows the version in the chosen code page and remembers the choice; the image keeps its
    // bytes.
    void OnCodePageChosen(int index);
    void OnDefaultClicked();
    void OnCustomClicked();
    void EnableAdvancedGroup(bool on);
    // The software version as typed goes into the image, whatever key ended the typing.
    void commitTypedVersion();
    // Settings written into the image from elsewhere: shown as the custom configuration they now
    // are, with the values the image holds.
    void showTakenSettings();

Q_SIGNALS:
    void codePageChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showValues(const SettingsValues& values);
    void setVolumePosition(int position);
    void followVolume();
    void commitSoftwareVersion();
    void showVersion();
    std::string versionText8bit() const;

    QWidget& dialog_;
    ImageDocument& document_;
    UiServices& services_;
    QCheckBox* advanced_;
    QRadioButton* default_;
    QRadioButton* custom_;
    QLineEdit* version_;
    QComboBox* language_;
    QComboBox* tvMode_;
    QComboBox* osd_;
    QSlider* volume_;
    QLineEdit* volumeText_;
    QCheckBox* autoFit_;
    QComboBox* codePageList_;
    QPushButton* generate_;
    bool autoFitNames_ = true;
    CodePage codePage_;
    CodePageLengthValidator* versionLimit_;
    SoftwareVersionBytes shownVersion_{};  // what the version edit shows, as stored
    std::function<bool()> mayChange_;
};

}  // namespace bintool::ui
