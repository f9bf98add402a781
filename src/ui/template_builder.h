// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Builds a dialog from its template: fixed client size, caption, font and every control at
// its absolute place, each control with an id named by that id.

#include <QDialog>
#include <QFont>
#include <QString>

#include "ui/dialog_template.h"

namespace bintool::ui {

// "MS Shell Dlg" stands for the desktop's user-interface font.
QFont dialogFont(int pointSize);

void buildDialog(QDialog& dialog, const DialogTemplate& dialogTemplate);

QString toQString(std::string_view utf8);
// A text marked with QT_TRANSLATE_NOOP in `context`, in the window's language.
QString translatedText(std::string_view utf8, const char* context = kTemplateContext);

// The control with this id; the templates guarantee it exists with this type.
template <typename Widget>
Widget* control(const QWidget& dialog, int id) {
    return dialog.findChild<Widget*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

}  // namespace bintool::ui
