// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The channel list editor open on Astra (Das Erste, ZDF) and Hot Bird (RAI 1), active, with
// the keys and cell edits a technician makes.

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "support/channel_list_fixture.h"

namespace bintool::ui::test {

class Editor : public ListWindow {
public:
    Editor() {
        import(kAstra + program("Das Erste") + program("ZDF", 11953, "V") + kHotBird +
               program("RAI 1"));
        open();
        QApplication::setActiveWindow(list());
        expect(QTest::qWaitForWindowActive(list()), "the editor did not become active");
        showSatellite(1);  // Astra
    }
    // A warning where a helper cannot fail the test itself; the checks after it will.
    static void expect(bool ok, const char* what) {
        if (!ok) {
            qWarning("%s", what);
        }
    }
    // F2 on the cell, the text typed over the old one character by character, Enter.
    void type(int row, int column, const QString& text) {
        QTableView* table = list()->programs();
        table->setFocus();
        table->setCurrentIndex(list()->programModel()->index(row, column));
        QTest::keyClick(table, Qt::Key_F2);
        QLineEdit* edit = cellEditor();
        expect(edit != nullptr, "F2 opened no cell editor");
        if (edit != nullptr) {
            edit->selectAll();
            edit->del();
            for (const QChar c : text) {
                edit->insert(QString(c));  // as typed: the validator sees every character
            }
            QTest::keyClick(edit, Qt::Key_Return);
            QCoreApplication::processEvents();  // the delegate commits on a queued call
        }
    }
    // The cell editor open in the program table; closed ones linger hidden until deleted.
    QLineEdit* cellEditor() const {
        QLineEdit* edit = nullptr;
        for (auto* open : list()->programs()->viewport()->findChildren<QLineEdit*>()) {
            edit = open->isVisible() ? open : edit;
        }
        return edit;
    }
    void key(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        target->setFocus();
        QTest::keyClick(target, key, modifiers);
    }
    void selectProgramRows(std::initializer_list<int> rows) {
        QTableView* table = list()->programs();
        table->clearSelection();
        for (const int row : rows) {
            table->selectionModel()->select(
                list()->programModel()->index(row, 0),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    // The selected rows of a table, top to bottom.
    static QList<int> selectedRows(QTableView* table) {
        QList<int> rows;
        for (const QModelIndex& i : table->selectionModel()->selectedRows()) {
            rows << i.row();
        }
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    std::vector<std::uint8_t> wholeImage() const { return imageBytes(0, 0x60000); }
};

// Astra with P01 to P30, Hot Bird with H1, and Thor empty; the editor shows Astra.
inline std::unique_ptr<Editor> longList() {
    auto e = std::make_unique<Editor>();
    std::string rows = kAstra;
    for (int p = 1; p <= 30; ++p) {
        rows += program(QStringLiteral("P%1").arg(p, 2, 10, QChar(u'0')).toStdString());
    }
    e->import(rows + kHotBird + program("H1") + "#Thor,8,9750,10600,0,0,0,0\r\n");
    e->list()->discardEdits();
    e->showSatellite(1);
    return e;
}

// The programs shown, as "P05" or "P05*" when selected.
inline QStringList marked(const Editor& e) {
    QStringList out;
    const QList<int> chosen = Editor::selectedRows(e.list()->programs());
    for (int row = 0; row < e.list()->programModel()->rowCount(); ++row) {
        out << e.programCell(row, ProgramModel::Name) +
                   (chosen.contains(row) ? QStringLiteral("*") : QString());
    }
    return out;
}

}  // namespace bintool::ui::test
