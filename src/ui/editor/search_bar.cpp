// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editor/search_bar.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

namespace bintool::ui {

// Builds the search field, its counter and the buttons, and turns keys and clicks into signals.
// F3, Shift+F3, their buttons and Enter in the field end in hop(); the button for all hits ends in
// allHitsWanted(). The listener answers with showCount(), which sets the counter and decides which
// actions can be used.
SearchBar::SearchBar(QWidget* parent)
    : QWidget(parent),
      field_(new QLineEdit(this)),
      count_(new QLabel(this)),
      find_(new QAction(tr("查找"), this)),
      next_(new QAction(tr("下一个匹配"), this)),
      previous_(new QAction(tr("上一个匹配"), this)),
      all_(new QAction(tr("所有匹配的节目…"), this)) {
    setObjectName(QStringLiteral("searchBar"));
    field_->setObjectName(QStringLiteral("search"));
    field_->setPlaceholderText(tr("查找：名称、频率（3760 H）、符号率、PID:512、加密、隐藏"));
    field_->setClearButtonEnabled(true);
    count_->setObjectName(QStringLiteral("searchCount"));
    previous_->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    next_->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    find_->setShortcut(QKeySequence::Find);
    next_->setShortcut(QKeySequence(Qt::Key_F3));
    previous_->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3));
    // With window scope the keys work wherever the focus is in the window, not just in this bar.
    for (QAction* action : searchActions()) {
        action->setShortcutContext(Qt::WindowShortcut);
    }
    connect(find_, &QAction::triggered, this, [this] {
        field_->setFocus(Qt::ShortcutFocusReason);
        // Selected text is replaced by the next key typed, so a new search needs no clearing.
        field_->selectAll();
    });
    connect(next_, &QAction::triggered, this, [this] { Q_EMIT hop(true); });
    connect(previous_, &QAction::triggered, this, [this] { Q_EMIT hop(false); });
    connect(all_, &QAction::triggered, this, &SearchBar::allHitsWanted);
    // Enter is not disabled along with next_, so hop can arrive while there are no hits.
    connect(field_, &QLineEdit::returnPressed, this, [this] { Q_EMIT hop(true); });
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(field_, 1);
    layout->addWidget(count_);
    // find_ gets no button; its key works once the action is added to a window or menu.
    for (QAction* action : {previous_, next_, all_}) {
        auto* button = new QToolButton(this);
        button->setDefaultAction(action);
        layout->addWidget(button);
    }
    showCount(0, 0, false);
}

QList<QAction*> SearchBar::searchActions() const {
    return {find_, next_, previous_, all_};
}

void SearchBar::showCount(int position, int hits, bool searching) {
    if (!searching) {
        count_->clear();
    } else if (position > 0) {
        count_->setText(tr("第 %1 / %2 个").arg(position).arg(hits));
    } else {
        count_->setText(tr("%n 个匹配", nullptr, hits));
    }
    next_->setEnabled(hits > 0);
    previous_->setEnabled(hits > 0);
    // Depends on the search alone, so it stays usable with 0 hits, unlike next and previous.
    all_->setEnabled(searching);
}

}  // namespace bintool::ui
