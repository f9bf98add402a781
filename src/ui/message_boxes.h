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
    bool operator==(const MessageBoxContent&) const = default;
};

MessageBoxContent messageBoxFor(const Message& message);

// A box of the application itself: its name as caption and a warning icon.
MessageBoxContent applicationMessageBox(std::string_view text);

}  // namespace bintool::ui
