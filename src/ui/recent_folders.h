// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The folder each kind of file was last chosen in, kept in the user's settings across runs.

#include <QString>

#include "ui/file_dialogs.h"

namespace bintool::ui {

// The folder a dialog of this kind last chose in, if it still exists; empty otherwise.
QString recentFolder(const FileDialogSetup& setup);

void rememberFolderOf(const FileDialogSetup& setup, const QString& chosenFile);

}  // namespace bintool::ui
