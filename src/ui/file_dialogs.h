// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The file dialogs the commands ask with: mode, proposed name and filters.

#include <QFileDialog>
#include <memory>
#include <span>
#include <string_view>

namespace bintool::ui {

struct FileFilter {
    std::string_view label;     // shown exactly as written, in the window's language
    std::string_view patterns;  // what it matches, blank-separated
};

struct FileDialogSetup {
    enum class Mode { Open, Save };
    Mode mode;
    std::string_view initialName;
    std::span<const FileFilter> filters;
    // Dialogs of one kind open in the folder the last of them chose in.
    std::string_view folderKind;
};

extern const FileDialogSetup kSourceImageDialog;
extern const FileDialogSetup kOutputImageDialog;
extern const FileDialogSetup kLogoFileDialog;
extern const FileDialogSetup kFontFileDialog;
extern const FileDialogSetup kWorkbookDialog;
extern const FileDialogSetup kChannelExportDialog;
// An older image whose logo, font, channel list and settings the loaded one takes.
extern const FileDialogSetup kMigrationSourceDialog;
// Any channel source: an image, a workbook or Enigma2 settings.
extern const FileDialogSetup kChannelSourceDialog;

// A Qt file dialog for the setup, not yet shown, open in `folder` unless that is empty. Its
// filter list reads exactly as the labels while "all files" really lists every file, with or
// without a dot in its name.
std::unique_ptr<QFileDialog> makeFileDialog(const FileDialogSetup& setup, QWidget* parent,
                                            const QString& folder = {});

}  // namespace bintool::ui
