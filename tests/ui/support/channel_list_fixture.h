// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A main window with an image loaded and a sheet imported, and its channel list editor.

#include <QTableView>
#include <string>

#include "support/window_fixture.h"
#include "ui/channel_list_window.h"
#include "ui/editor/channel_models.h"

namespace bintool::ui::test {

inline const std::string kHeader = "Name,Fre,SR,Polar,V,A,P,S,H,T\r\n";
inline const std::string kAstra = "#Astra,192,9750,10600,1,0,2,1\r\n";
inline const std::string kHotBird = "#Hot Bird,130,9750,10600,0,1,1,0\r\n";

inline std::string program(const std::string& name, int fre = 11836, const char* polar = "H") {
    return name + "," + std::to_string(fre) + ",27500," + polar + ",101,102,103,0,0,1\r\n";
}

class ListWindow : public WindowFixture {
public:
    explicit ListWindow(const ImageSpec& image = {.fontStart = 0x108 + 56 + 40 * 24}) {
        loadImage(image);
    }
    // Imports the sheet through the core importer, as button 1005 does; asked whether it may
    // replace a list no file holds, says yes.
    void import(const std::string& rows, const std::string& name = "channels.csv") {
        const std::string sheet = kHeader + rows;
        services.choose(writeFile(name, {sheet.begin(), sheet.end()}));
        if (dialog->work().listChanged() || dialog->work().editsNotApplied()) {
            services.answer(QMessageBox::Discard);
        }
        click(1005);
    }
    ChannelListWindow* open() {
        click(1030);
        return dialog->channelListWindow();
    }
    ChannelListWindow* list() const { return dialog->channelListWindow(); }

    // Shows the programs of the satellite in row `row` of the satellite table.
    void showSatellite(int row) const {
        QTableView* satellites = list()->satellites();
        satellites->setCurrentIndex(satellites->model()->index(row, 0));
    }
    QString programCell(int row, int column) const {
        return list()->programModel()->index(row, column).data().toString();
    }
    QStringList programNames() const {
        QStringList names;
        for (int row = 0; row < list()->programModel()->rowCount(); ++row) {
            if (!list()->programs()->isRowHidden(row)) {
                names << programCell(row, ProgramModel::Name);
            }
        }
        return names;
    }
    // Shown satellite names, each followed by its shown programs indented by two blanks.
    QStringList shownNames() const {
        QStringList names;
        QTableView* satellites = list()->satellites();
        for (int row = 0; row < satellites->model()->rowCount(); ++row) {
            if (satellites->isRowHidden(row)) {
                continue;
            }
            names << satellites->model()->index(row, 0).data().toString();
            showSatellite(row);
            for (const QString& name : programNames()) {
                names << QStringLiteral("  ") + name;
            }
        }
        return names;
    }
};

}  // namespace bintool::ui::test
