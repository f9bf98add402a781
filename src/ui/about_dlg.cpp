// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/about_dlg.h"

#include <QLabel>
#include <QPushButton>

#include "text/version.h"
#include "ui/app_resources.h"
#include "ui/control_ids.h"
#include "ui/template_builder.h"

namespace bintool::ui {

// Fills the dialog from its template, appends this build's version text to the title label and
// lets the OK button accept the dialog.
CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    buildDialog(*this, kAboutDialogTemplate);
    setWindowIcon(applicationIcon());
    // The label already holds the template's text, so the template must be built before the
    // version is appended.
    auto* title = control<QLabel>(*this, id::kAboutTitle);
    title->setText(title->text() + u' ' + toQString(GetVersionText()));
    connect(control<QPushButton>(*this, id::kOk), &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace bintool::ui
