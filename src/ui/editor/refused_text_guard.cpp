// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editor/refused_text_guard.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace bintool::ui {

RefusedTextGuard::RefusedTextGuard(QWidget* editor) : QObject(editor), editor_(editor) {
    // Application-wide: a click reaches the application before the widget it is aimed at.
    qApp->installEventFilter(this);
}

RefusedTextGuard::~RefusedTextGuard() {
    qApp->removeEventFilter(this);
}

void RefusedTextGuard::hold(QWidget* editor) {
    if (editor->findChild<RefusedTextGuard*>(QString(), Qt::FindDirectChildrenOnly) == nullptr) {
        new RefusedTextGuard(editor);  // owned by the editor
    }
}

void RefusedTextGuard::release(QWidget* editor) {
    delete editor->findChild<RefusedTextGuard*>(QString(), Qt::FindDirectChildrenOnly);
}

bool RefusedTextGuard::holds(const QWidget* editor) {
    return editor->findChild<RefusedTextGuard*>(QString(), Qt::FindDirectChildrenOnly) != nullptr;
}

bool RefusedTextGuard::eventFilter(QObject* object, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
         type != QEvent::MouseButtonRelease) ||
        !object->isWidgetType() || !editor_->isVisible()) {
        return false;  // a closed editor lingers hidden until it is deleted
    }
    auto* target = static_cast<QWidget*>(object);
    if (target->window() != editor_->window() || editor_->isAncestorOf(target) ||
        target == editor_) {
        return false;
    }
    editor_->setFocus(Qt::OtherFocusReason);
    return true;
}

}  // namespace bintool::ui
