#include "ui/editor/channel_delegate.h"

#include <QComboBox>
#include <QLineEdit>

#include "ui/cp936_length_validator.h"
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
        line->setValidator(new Cp936LengthValidator(static_cast<std::size_t>(bytes.toInt()), line));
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
