// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/window_fixture.h"

#include <QCheckBox>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QRadioButton>
#include <QSettings>
#include <QTest>

namespace bintool::ui::test {

// Builds a main window whose settings and files stay in a temporary folder, and drives it by
// control id with mouse and drag events. The settings path is redirected before the dialog exists,
// so that the dialog starts out with the fixture's folder. Loading an image writes the file,
// queues its path in the services and only then clicks, because the click opens the file dialog
// that takes the queued path. The byte readers look straight into the document's buffer and expect
// an image to be loaded.
WindowFixture::WindowFixture(CBinToolDlg::ImportFunction import) {
    // What the window remembers goes to the fixture's folder, never the user's settings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(dir.path().string()));
    dialog = std::make_unique<CBinToolDlg>(services, std::move(import));
    dialog->show();
    QApplication::setActiveWindow(dialog.get());
    if (!QTest::qWaitForWindowActive(dialog.get())) {
        qWarning("the main window did not become active");
    }
}

QString WindowFixture::text(int id) const {
    return get<QLineEdit>(id)->text();
}

bool WindowFixture::enabled(int id) const {
    return get<QWidget>(id)->isEnabled();
}

bool WindowFixture::checked(int id) const {
    return get<QAbstractButton>(id)->isChecked();
}

void WindowFixture::click(int id) {
    auto* button = get<QAbstractButton>(id);
    const bool indicator = qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button);
    // A check box or radio can be wider than the part that reacts to a click, so its centre may
    // miss; six pixels from the left edge at half height is on the indicator.
    const QPoint at = indicator ? QPoint(6, button->height() / 2) : button->rect().center();
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, at);
}

bool WindowFixture::drop(const QList<QUrl>& files, int target) {
    const QPoint at = target == kWholeWindow ? QPoint(4, dialog->height() - 4)
                                             : get<QWidget>(target)->geometry().center();
    QMimeData data;
    data.setUrls(files);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(dialog.get(), &enter);
    // Qt sends no drop to a widget that refused the drag, so none is sent here either.
    if (!enter.isAccepted()) {
        return false;
    }
    QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(dialog.get(), &dropped);
    return dropped.isAccepted();
}

bool WindowFixture::drop(const QString& file, int target) {
    return drop({QUrl::fromLocalFile(file)}, target);
}

QString WindowFixture::writeFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const std::string path = dir.file(name);
    bintool::test::writeFile(path, bytes);
    return QString::fromStdString(path);
}

QString WindowFixture::writeImage(const ImageSpec& image, const std::string& name) {
    return writeFile(name, bintool::test::buildImage(image));
}

QString WindowFixture::loadImage(const ImageSpec& image, const std::string& name) {
    const QString path = writeImage(image, name);
    // Counted beforehand, so that messages from earlier steps are not blamed on this load.
    const std::size_t before = services.messages.size();
    services.choose(path);
    click(1001);
    if (services.messages.size() != before) {
        qWarning("loading %s showed: %s", qPrintable(path),
                 qPrintable(services.messages.back().text));
    }
    return path;
}

std::uint8_t WindowFixture::blockByte(std::uint32_t field) const {
    const FlashImage& image = dialog->document().image();
    return image.buffer()[image.settingsOffset() + field];
}

std::vector<std::uint8_t> WindowFixture::imageBytes(std::uint32_t offset,
                                                    std::uint32_t count) const {
    const auto buffer = dialog->document().image().buffer();
    // The end is exclusive: offset 0x10 with count 4 copies bytes 0x10 to 0x13.
    return {buffer.begin() + offset, buffer.begin() + offset + count};
}

}  // namespace bintool::ui::test
