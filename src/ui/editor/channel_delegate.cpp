// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editor/channel_delegate.h"

#include <QComboBox>
#include <QLineEdit>

#include "ui/code_page_length_validator.h"
#include "ui/editor/channel_models.h"

namespace bintool::ui {

QWidget* ChannelDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const {
    const QStringList choices = index.data(kChoicesRole).toStringList();
    if (!choices.isEmpty()) {
        auto* combo = new QComboBox(parent);  // the view owns its editors
        combo->addItems(choices);
        return combo;
    }
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    const QVariant bytes = index.data(kNameBytesRole);
    if (auto* line = qobject_cast<QLineEdit*>(editor); line && bytes.isValid()) {
        auto* validator =
            new CodePageLengthValidator(static_cast<std::size_t>(bytes.toInt()), line);
        const auto page = CodePage::fromNumber(index.data(kCodePageRole).toUInt());
        validator->setCodePage(page.value_or(CodePage()));
        line->setValidator(validator);
    }
    return editor;
}

void ChannelDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        combo->setCurrentText(index.data(Qt::EditRole).toString());
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void ChannelDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                   const QModelIndex& index) const {
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        model->setData(index, combo->currentText(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

}  // namespace bintool::ui
