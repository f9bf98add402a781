// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One search field over a channel list, with its keys: Ctrl+F to type, F3 and Shift+F3 to go
// to the next and previous hit, and a button for all hits in one table. It knows no list: the
// view it searches follows its signals and tells it where it stands.

#include <QWidget>

class QAction;
class QLabel;
class QLineEdit;
class QToolButton;

namespace bintool::ui {

class SearchBar : public QWidget {
    Q_OBJECT

public:
    explicit SearchBar(QWidget* parent);

    QLineEdit* field() const { return field_; }
    QLabel* count() const { return count_; }
    // Find, next, previous and all hits: for a menu, and for the keys of the window they are
    // added to.
    QList<QAction*> searchActions() const;

    // `position` counts from 1; 0 when the current row is no hit. Nothing while no search.
    void showCount(int position, int hits, bool searching);

Q_SIGNALS:
    void hop(bool forward);
    void allHitsWanted();

private:
    QLineEdit* field_;
    QLabel* count_;
    QAction* find_;
    QAction* next_;
    QAction* previous_;
    QAction* all_;
};

}  // namespace bintool::ui
