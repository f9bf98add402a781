// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Cell editors of the channel editor: a choice where the import takes a few values, a name
// edit held to its record's bytes, the plain edit elsewhere.

#include <QStyledItemDelegate>

namespace bintool::ui {

class ChannelDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
};

}  // namespace bintool::ui
