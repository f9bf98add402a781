// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A cell editor whose text the list refused keeps it: a click elsewhere in its window goes
// back to the editor instead of committing (and losing) the text, until the text is taken or
// Escape drops it.

#include <QObject>

class QWidget;

namespace bintool::ui {

class RefusedTextGuard : public QObject {
    Q_OBJECT

public:
    // Guards `editor` (which owns the guard) from now on; once is enough.
    static void hold(QWidget* editor);
    // The editor's text was taken: clicks elsewhere go where they are aimed again.
    static void release(QWidget* editor);
    // Whether the editor holds a refused text.
    static bool holds(const QWidget* editor);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    explicit RefusedTextGuard(QWidget* editor);
    ~RefusedTextGuard() override;

    QWidget* editor_;
};

}  // namespace bintool::ui
