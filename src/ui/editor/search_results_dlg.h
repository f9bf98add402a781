// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every program a search found, in one table with its satellite's name; a double click goes
// to the program in the list it came from.

#include <QDialog>
#include <vector>

#include "channels/channel_list.h"

class QTableWidget;

namespace bintool::ui {

class SearchResultsDlg : public QDialog {
    Q_OBJECT

public:
    explicit SearchResultsDlg(QWidget* parent);

    // `programs` ascending, as indices into `list`.
    void showPrograms(const ChannelList& list, const std::vector<std::size_t>& programs,
                      const QString& query);
    QTableWidget* table() const { return table_; }

Q_SIGNALS:
    void chosen(std::size_t program);

private:
    QTableWidget* table_;
};

}  // namespace bintool::ui
