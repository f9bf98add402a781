// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editor/channel_delegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <optional>

#include "ui/code_page_length_validator.h"
#include "ui/editor/channel_models.h"
#include "ui/editor/refused_text_guard.h"

namespace bintool::ui {
namespace {

// The property of a line editor that holds the cell it edits.
constexpr const char* kEditedCell = "editedCell";

std::optional<QAbstractItemDelegate::EndEditHint> commitHint(const QKeyEvent& key) {
    switch (key.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return QAbstractItemDelegate::SubmitModelCache;
        case Qt::Key_Tab:
            return QAbstractItemDelegate::EditNextItem;
        case Qt::Key_Backtab:
            return QAbstractItemDelegate::EditPreviousItem;
        default:
            return std::nullopt;
    }
}

}  // namespace

QWidget* ChannelDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const {
    const QStringList choices = index.data(kChoicesRole).toStringList();
    if (!choices.isEmpty()) {
        auto* combo = new QComboBox(parent);  // the view owns its editors
        combo->addItems(choices);
        return combo;
    }
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (line == nullptr) {
        return editor;
    }
    line->setProperty(kEditedCell, QVariant::fromValue(QPersistentModelIndex(index)));
    const QVariant bytes = index.data(kNameBytesRole);
    if (bytes.isValid()) {
        auto* validator =
            new CodePageLengthValidator(static_cast<std::size_t>(bytes.toInt()), line);
        const auto page = CodePage::fromNumber(index.data(kCodePageRole).toUInt());
        validator->setCodePage(page.value_or(CodePage()));
        line->setValidator(validator);
        // Qt's createEditor is const; the signal changes nothing of the delegate.
        auto* self = const_cast<ChannelDelegate*>(this);
        const int number = static_cast<int>(page.value_or(CodePage()).number());
        connect(line, &QLineEdit::inputRejected, self, [self, limit = bytes.toInt(), number] {
            Q_EMIT self->nameLimitReached(limit, number);
        });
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

// Rows are chosen whole, so only a frame tells which column Space and F2 act on; the style's
// own frame is a faint outline of the text's place, beside a check box hardly a sign at all.
void ChannelDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    QStyleOptionViewItem cell = option;
    cell.state.setFlag(QStyle::State_HasFocus, false);
    QStyledItemDelegate::paint(painter, cell, index);
    if (!option.state.testFlag(QStyle::State_HasFocus)) {
        return;
    }
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    painter->save();
    painter->setPen(
        QPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Highlight), 1,
             Qt::SolidLine));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(option.rect.adjusted(1, 1, -2, -2));
    painter->restore();
}

bool ChannelDelegate::eventFilter(QObject* object, QEvent* event) {
    auto* line = qobject_cast<QLineEdit*>(object);
    const auto cell = line == nullptr ? QPersistentModelIndex()
                                      : line->property(kEditedCell).value<QPersistentModelIndex>();
    if (!cell.isValid()) {
        return QStyledItemDelegate::eventFilter(object, event);
    }
    if (event->type() == QEvent::KeyPress) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (key.key() == Qt::Key_Escape && RefusedTextGuard::holds(line)) {
            Q_EMIT refusedTextDropped();
        }
        const auto hint = commitHint(key);
        if (!hint) {
            return QStyledItemDelegate::eventFilter(object, event);
        }
        commit(line, cell, *hint);
        return true;
    }
    if (event->type() == QEvent::FocusOut && movedAway(*line)) {
        // Qt's own commit on leaving would close the editor even when the text is refused.
        commit(line, cell, QAbstractItemDelegate::NoHint);
        return true;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

// Focus went to another widget or window; a menu of the editor's own takes it for a while.
bool ChannelDelegate::movedAway(const QLineEdit& line) {
    const QWidget* now = QApplication::focusWidget();
    return now == nullptr || (now != &line && !line.isAncestorOf(now)) || !line.isActiveWindow();
}

void ChannelDelegate::commit(QLineEdit* line, const QPersistentModelIndex& cell,
                             QAbstractItemDelegate::EndEditHint hint) {
    auto* view = qobject_cast<QAbstractItemView*>(parent());
    if (view == nullptr) {
        return;
    }
    if (!view->model()->setData(cell, line->text(), Qt::EditRole)) {
        // Refused: the status line says why, the text waits in its editor to be corrected.
        RefusedTextGuard::hold(line);
        return;
    }
    RefusedTextGuard::release(line);
    Q_EMIT closeEditor(line, hint);
}

}  // namespace bintool::ui
