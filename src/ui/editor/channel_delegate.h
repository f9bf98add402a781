// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Cell editors of the channel editor: a choice where the import takes a few values, a name
// edit held to its record's bytes, the plain edit elsewhere. A typed value the list refuses
// stays in its editor to be corrected.

#include <QStyledItemDelegate>

class QLineEdit;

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
    // The current cell is framed along its whole edge.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

Q_SIGNALS:
    // A name edit took no more characters: the name holds `bytes` bytes in `codePage`.
    void nameLimitReached(int bytes, int codePage);
    // Escape dropped a text the list had refused: what the status line said of it is past.
    void refusedTextDropped();

protected:
    // Enter, Tab and leaving the editor commit a typed text; when the model refuses it the
    // editor stays open with it.
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    static bool movedAway(const QLineEdit& line);
    void commit(QLineEdit* line, const QPersistentModelIndex& cell,
                QAbstractItemDelegate::EndEditHint hint);
};

}  // namespace bintool::ui
