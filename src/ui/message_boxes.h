// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a message box shows: caption, text and icon, decided by the kind of message.

#include <QMessageBox>
#include <QString>
#include <string_view>

#include "text/outcome.h"

namespace bintool::ui {

struct MessageBoxContent {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Below the text, in the window's language: what the classic texts leave unsaid.
    QString informative = {};
    bool operator==(const MessageBoxContent&) const = default;
};

MessageBoxContent messageBoxFor(const Message& message);

// A box of the application itself: its name as caption and a warning icon.
MessageBoxContent applicationMessageBox(const QString& text);
MessageBoxContent applicationMessageBox(std::string_view text);

// A path as a message shows it, with control characters escaped.
QString displayedPath(const QString& path);

}  // namespace bintool::ui
