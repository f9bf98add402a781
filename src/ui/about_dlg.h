// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The About box: the icon, the program's name with its version text, credits and an OK button.

#include <QDialog>

namespace bintool::ui {

class CAboutDlg : public QDialog {
    Q_OBJECT

public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};

}  // namespace bintool::ui
