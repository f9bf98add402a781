// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which services of an Enigma2 source to import, with the counts they give, before anything
// is imported.

#include <QDialog>

#include "channels/enigma2/enigma2_rows.h"

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QListWidget;

namespace bintool::ui {

class Enigma2Dlg : public QDialog {
    Q_OBJECT

public:
    Enigma2Dlg(const Enigma2Files& files, QWidget* parent);

    Enigma2Selection selection() const;
    // The rows of the current selection, or nothing when it takes no service.
    const std::optional<Enigma2Rows>& rows() const { return rows_; }

private:
    void recount();

    const Enigma2Files& files_;
    Enigma2Choices choices_;
    QComboBox* bouquet_;
    QListWidget* positions_;
    QComboBox* serviceType_;
    QCheckBox* freeOnly_;
    QLabel* counts_;
    QListWidget* notes_;
    QDialogButtonBox* buttons_;
    std::optional<Enigma2Rows> rows_;
};

}  // namespace bintool::ui
