// SPDX-License-Identifier: GPL-3.0-or-later
// The file dialogs as Qt builds them, and the message boxes' captions and icons.

#include <QComboBox>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QSettings>
#include <QTest>

#include "support/temp_dir.h"
#include "text/outcome.h"
#include "ui/file_dialogs.h"
#include "ui/message_boxes.h"
#include "ui/recent_folders.h"

// Checks the file dialogs made from FileDialogSetup values, the folders remembered between them,
// and the content of message boxes. One table of setups, filled by addDialogRows, feeds both
// filter tests, so a new dialog needs one row to be covered by the two. The dialogs are not run;
// the tests read and operate their child widgets directly. The folder test first points QSettings
// at a temporary directory, and this must happen before anything is remembered or looked up. The
// metatype declarations let the test tables carry the setup pointers and message kinds.
Q_DECLARE_METATYPE(const bintool::ui::FileDialogSetup*)
Q_DECLARE_METATYPE(bintool::MessageKind)

namespace bintool::ui::test {

class FileDialogsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the one of the same name plus _data, and runs it once for each row
    // added there.
    void showsTheFilters_data();
    void showsTheFilters();
    void allFilesListsEveryName_data();
    void allFilesListsEveryName();
    void foldersAreRememberedPerKind();
    void messageBoxes_data();
    void messageBoxes();
};

namespace {

// The label says *.*, but the pattern put into force must be a plain *, as allFilesListsEveryName
// checks.
const QString kAllFiles = QStringLiteral("所有文件 (*.*)");

// The object names looked up here and below belong to the dialog Qt draws itself. In a platform's
// native dialog the lookup would give null, which the callers dereference.
QComboBox* filterList(const QFileDialog& dialog) {
    return dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
}

// Reads the patterns that really filter the listing, which can differ from the label shown in the
// list.
QStringList modelFilters(const QFileDialog& dialog) {
    return dialog.findChild<QFileSystemModel*>()->nameFilters();
}

QString fileNameField(const QFileDialog& dialog) {
    return dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
}

// The columns must be declared before the first row, and each row streams its values in that same
// order. Setups go in by address, so they must outlive the test run.
void addDialogRows() {
    QTest::addColumn<const FileDialogSetup*>("setup");
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("initialName");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QString>("firstPattern");  // the first filter's patterns, blank-separated
    QTest::newRow("source") << &kSourceImageDialog << false << ""
                            << QStringList{"bin文件 (*.bin)", kAllFiles} << "*.bin";
    // The one row that saves, and the one with a proposed file name.
    QTest::newRow("output") << &kOutputImageDialog << true << "FlashMapNew.bin"
                            << QStringList{"bin 文件 (*.bin)", kAllFiles} << "*.bin";
    QTest::newRow("logo") << &kLogoFileDialog << false << ""
                          << QStringList{"Logo 文件 (*.bin)", kAllFiles} << "*.bin";
    QTest::newRow("font") << &kFontFileDialog << false << ""
                          << QStringList{"字体 文件 (*.bin)", kAllFiles} << "*.bin";
    QTest::newRow("older image") << &kMigrationSourceDialog << false << ""
                                 << QStringList{"旧映像 (*.bin)", kAllFiles} << "*.bin";
    QTest::newRow("workbook") << &kWorkbookDialog << false << ""
                              << QStringList{"Excel文件 (*.xls)",
                                             "Excel文件 (*.xlsx)",
                                             "OpenDocument 表格 (*.ods)",
                                             "CSV (*.csv)",
                                             "Enigma2 设置 (lamedb lamedb5 *.zip *.tar.gz)",
                                             "bin文件 (*.bin)",
                                             kAllFiles}
                              << "*.xls";
    // Here a single filter bundles nine patterns, two of them the bare names lamedb and lamedb5,
    // which a filter of suffixes alone would miss.
    QTest::newRow("channel source")
        << &kChannelSourceDialog << false << ""
        << QStringList{"频道列表 (*.bin *.xls *.xlsx *.ods *.csv lamedb lamedb5 *.zip *.tar.gz)",
                       kAllFiles}
        << "*.bin *.xls *.xlsx *.ods *.csv lamedb lamedb5 *.zip *.tar.gz";
}

}  // namespace

void FileDialogsTest::showsTheFilters_data() {
    addDialogRows();
}

void FileDialogsTest::showsTheFilters() {
    QFETCH(const FileDialogSetup*, setup);
    QFETCH(bool, save);
    QFETCH(QString, initialName);
    QFETCH(QStringList, labels);
    QFETCH(QString, firstPattern);
    const auto dialog = makeFileDialog(*setup, nullptr);
    QCOMPARE(dialog->acceptMode(), save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // A save target need not exist yet, so any name is allowed there; the others must pick an
    // existing file.
    QCOMPARE(dialog->fileMode(), save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // With no default suffix, a name typed without one is left as typed.
    QCOMPARE(dialog->defaultSuffix(), QString());
    QCOMPARE(fileNameField(*dialog), initialName);
    const QComboBox* list = filterList(*dialog);
    QStringList shown;
    for (int i = 0; i < list->count(); ++i) {
        shown << list->itemText(i);
    }
    QCOMPARE(shown, labels);
    // The first filter is in force from the start. For the channel source, splitting at blanks
    // gives a list of nine patterns, compared in order.
    QCOMPARE(modelFilters(*dialog), firstPattern.split(u' '));
}

void FileDialogsTest::allFilesListsEveryName_data() {
    addDialogRows();
}

// "*.*" would hide names without a dot, and in a save dialog would rename the proposed file.
void FileDialogsTest::allFilesListsEveryName() {
    QFETCH(const FileDialogSetup*, setup);
    QFETCH(QString, initialName);
    const auto dialog = makeFileDialog(*setup, nullptr);
    QComboBox* list = filterList(*dialog);
    // The End key picks the last filter as a user would, which emits the combo box's activated
    // signal. Setting the index from code does not emit it, and the dialog would keep its old
    // patterns.
    QTest::keyClick(list, Qt::Key_End);
    QCOMPARE(list->currentText(), kAllFiles);
    QCOMPARE(modelFilters(*dialog), QStringList{"*"});
    // For the output dialog this must still be FlashMapNew.bin after the switch of filter.
    QCOMPARE(fileNameField(*dialog), initialName);
}

// Kept in a settings file of the test's own, never the user's.
void FileDialogsTest::foldersAreRememberedPerKind() {
    const bintool::test::TempDir settings;
    const bintool::test::TempDir files;
    // Comes before the first remembered folder, because a changed path does not affect QSettings
    // objects that already exist.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(settings.path().string()));
    QCoreApplication::setOrganizationName(QStringLiteral("velmor-bintool-test"));
    const QString folder = QString::fromStdString(files.path().string());
    // A path inside the temporary directory that is not created, to stand for a deleted folder.
    const QString gone = QString::fromStdString(files.file("gone"));

    QCOMPARE(recentFolder(kWorkbookDialog), QString());
    // The file itself does not exist either; the folder it would lie in is what counts.
    rememberFolderOf(kWorkbookDialog, folder + QStringLiteral("/channels.xls"));
    rememberFolderOf(kLogoFileDialog, gone + QStringLiteral("/logo.bin"));
    rememberFolderOf(kOutputImageDialog, folder + QStringLiteral("/FlashMapNew.bin"));
    QCOMPARE(recentFolder(kWorkbookDialog), folder);
    QCOMPARE(recentFolder(kFontFileDialog), QString());  // another kind
    QCOMPARE(recentFolder(kLogoFileDialog), QString());  // a folder that no longer exists
    QCOMPARE(recentFolder(kSourceImageDialog), folder);  // images share one folder
    // Shows that the redirection took effect: the settings were written below the temporary
    // directory under the organization name set above.
    QVERIFY(QFileInfo::exists(QString::fromStdString(settings.path().string()) +
                              QStringLiteral("/velmor-bintool-test")));

    const auto dialog =
        makeFileDialog(kSourceImageDialog, nullptr, recentFolder(kSourceImageDialog));
    QCOMPARE(dialog->directory().absolutePath(), folder);
}

void FileDialogsTest::messageBoxes_data() {
    QTest::addColumn<MessageKind>("kind");
    QTest::addColumn<QString>("caption");
    // The icon travels as an int, so it needs no metatype of its own.
    QTest::addColumn<int>("icon");
    // Kind and icon do not go by name: the Warning kind has no icon, while Application shows the
    // warning icon under the program's name.
    QTest::newRow("warning") << MessageKind::Warning << "Warning" << int(QMessageBox::NoIcon);
    QTest::newRow("success") << MessageKind::Success << "Success" << int(QMessageBox::NoIcon);
    QTest::newRow("application") << MessageKind::Application << "velmor-bintool"
                                 << int(QMessageBox::Warning);
    QTest::newRow("file error") << MessageKind::FileError << "velmor-bintool"
                                << int(QMessageBox::Critical);
}

void FileDialogsTest::messageBoxes() {
    QFETCH(MessageKind, kind);
    QFETCH(QString, caption);
    QFETCH(int, icon);
    const MessageBoxContent box =
        messageBoxFor(Message{kind, "The logo file is too large\xEF\xBC\x81"});
    QCOMPARE(box.caption, caption);
    QCOMPARE(box.text, QStringLiteral("The logo file is too large！"));
    QCOMPARE(int(box.icon), icon);
}

}  // namespace bintool::ui::test

// Widgets need a QApplication, which this main creates before it runs the slots. The .moc include
// must follow because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(bintool::ui::test::FileDialogsTest)
#include "file_dialogs_test.moc"
