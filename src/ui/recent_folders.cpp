// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/recent_folders.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include "ui/template_builder.h"

namespace bintool::ui {
namespace {

// Stores one folder for each kind of file in QSettings, and both reading and writing build their
// key here so that they meet at the same entry. Dialogs with the same folderKind therefore share a
// folder.
QString keyOf(const FileDialogSetup& setup) {
    return QStringLiteral("folders/") + toQString(setup.folderKind);
}

}  // namespace

QString recentFolder(const FileDialogSetup& setup) {
    const QString folder = QSettings().value(keyOf(setup)).toString();
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

void rememberFolderOf(const FileDialogSetup& setup, const QString& chosenFile) {
    // Only the folder is stored: choosing /a/b.bin saves /a.
    QSettings().setValue(keyOf(setup), QFileInfo(chosenFile).absolutePath());
}

}  // namespace bintool::ui
