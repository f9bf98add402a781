// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The keys a keyboard user expects between the editor's two tables: F6 goes from one to the
// other, and Tab leaves the satellite table instead of walking every one of its cells.

#include <QObject>

namespace bintool::ui {

class ChannelListWindow;

class EditorKeys : public QObject {
    Q_OBJECT

public:
    explicit EditorKeys(ChannelListWindow& window);

    void switchTables();

private:
    ChannelListWindow& window_;
};

}  // namespace bintool::ui
