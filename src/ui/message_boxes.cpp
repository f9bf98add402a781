// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/message_boxes.h"

#include <QFile>

#include "text/display_path.h"
#include "text/messages.h"
#include "ui/message_texts.h"
#include "ui/template_builder.h"

namespace bintool::ui {

// Turns a core message into the caption, text and icon of a message box, and a path into the form
// a message shows. The wording always comes from messageText, while the message's kind picks the
// caption and the icon. Application messages and both applicationMessageBox overloads end in the
// same warning box, so a change there reaches all of them.
MessageBoxContent messageBoxFor(const Message& message) {
    const QString text = messageText(message);
    switch (message.kind) {
        case MessageKind::Warning:
            return {toQString(messages::kWarningCaption), text, QMessageBox::NoIcon};
        case MessageKind::Success:
            return {toQString(messages::kSuccessCaption), text, QMessageBox::NoIcon};
        case MessageKind::Application:
            return applicationMessageBox(text);
        case MessageKind::FileError:
            return {toQString(messages::kApplicationName), text, QMessageBox::Critical};
    }
    // A kind that matches no case above still gets a box, under the application's name and without
    // an icon.
    return {toQString(messages::kApplicationName), text, QMessageBox::NoIcon};
}

MessageBoxContent applicationMessageBox(const QString& text) {
    return {toQString(messages::kApplicationName), text, QMessageBox::Warning};
}

MessageBoxContent applicationMessageBox(std::string_view text) {
    return applicationMessageBox(toQString(text));
}

QString displayedPath(const QString& path) {
    // The path is turned into the file system's bytes, escaped by displayPath as bytes, and then
    // decoded again for display.
    return QFile::decodeName(displayPath(QFile::encodeName(path).toStdString()).c_str());
}

}  // namespace bintool::ui
