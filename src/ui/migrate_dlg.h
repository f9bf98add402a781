// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Moving a customer's work out of an older image: what that image offers (its logo, font,
// channel list and settings, each with what it would take or why it has none), and the dialog
// that lets the user choose which of them the loaded image takes.

#include <QDialog>
#include <QString>
#include <optional>

#include "compose/image_parts.h"
#include "text/code_page.h"
#include "text/outcome.h"

class QCheckBox;
class QDialogButtonBox;

namespace bintool::ui {

// What the older image has, read once before the dialog shows it.
struct MigrationOffer {
    QString path;
    TaggedFile logo;  // its region's used bytes; empty bytes: nothing to take
    TaggedFile font;
    bool logoInside = true;  // false: the trailer puts the region outside the image
    bool fontInside = true;
    std::size_t satellites = 0;
    std::size_t programs = 0;
    std::optional<SettingsPart> settings;  // none: the image has no settings block
    // Why the loaded image would refuse a part the older one has; empty when it takes it.
    QString logoRefused;
    QString fontRefused;
    QString channelsRefused;
    QString settingsRefused;
};

// Reads the image at `path` (names in `codePage`); refused as loading it as the source would be.
Outcome readMigrationOffer(const QString& path, const CodePage& codePage, MigrationOffer& offer);

// Tries every part the offer has on a copy of `target`, as the migration would take it (names
// in `codePage`, cut as `autoFitNames` says), and notes why the image would refuse it.
void checkMigrationOffer(const ImageDocument& target, const CodePage& codePage, bool autoFitNames,
                         MigrationOffer& offer);

// The parts the user checked.
struct MigrationParts {
    bool logo = false;
    bool font = false;
    bool channels = false;
    bool settings = false;

    bool any() const { return logo || font || channels || settings; }
};

// The settings as the window words them: "TV方式 Pal，OSD透明度 30%，音量 20，菜单语言 English".
QString settingsPartWords(const SettingsPart& part);

class MigrateDlg : public QDialog {
    Q_OBJECT

public:
    // Every part the image has is checked; a part it lacks or the loaded image would refuse is
    // unchecked, disabled and says why.
    MigrateDlg(const MigrationOffer& offer, QWidget* parent);

    MigrationParts chosen() const;

private:
    QCheckBox* addPart(const char* name, const QString& caption, bool available,
                       const QString& refused);
    void followChoice();

    QCheckBox* logo_;
    QCheckBox* font_;
    QCheckBox* channels_;
    QCheckBox* settings_;
    QDialogButtonBox* buttons_;
};

}  // namespace bintool::ui
