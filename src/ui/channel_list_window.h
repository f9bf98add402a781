// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The channel list editor: the image's satellites above the programs of the one selected,
// every field in its own column in the units a technician reads. Edits go through the undo
// stack; "应用到映像" writes the list into the image in memory, and only then does the
// image change.

#include <QWidget>

#include <optional>
#include <set>
#include <vector>

#include "channels/edit/edit_operations.h"
#include "channels/edit/edit_trace.h"
#include "channels/edit/program_search.h"
#include "text/code_page.h"
#include "text/name_loss.h"
#include "ui/editor/group_choices.h"
#include "ui/editor/refusal_texts.h"

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;

namespace bintool {
class CodePage;
class ImageDocument;
struct RejectedCell;
}  // namespace bintool

namespace bintool::ui {

class ChannelDocument;
class ListCommand;
class ProgramModel;
class RejectedCellsDlg;
class SatelliteModel;
class SearchBar;
class SearchResultsDlg;
class SourceListWindow;
class UiServices;

class ChannelListWindow : public QWidget {
    Q_OBJECT

public:
    ChannelListWindow(UiServices& services, ImageDocument& image, QWidget* parent);
    ~ChannelListWindow() override;

    // Reads the image's list again, names decoded from `codePage`, forgetting every edit; `note`
    // (may be empty) says why.
    void showDatabase(const CodePage& codePage, const QString& imageName, const QString& note);
    // Asks what becomes of edits not yet applied: apply, discard or cancel. True when the
    // caller may go on.
    bool settleEdits();
    // The list as the image holds it again.
    void discardEdits();

    ChannelDocument& document() const { return *document_; }
    QTableView* satellites() const { return satellites_; }
    QTableView* programs() const { return programs_; }
    ProgramModel* programModel() const { return programModel_; }
    QLineEdit* filter() const { return filter_; }
    QLabel* counts() const { return counts_; }
    QLabel* status() const { return status_; }
    // What the program pane says beside its rows: a filter that hides the satellite chosen,
    // or programs that stand before the first satellite.
    QLabel* paneNote() const { return paneNote_; }
    QListWidget* warnings() const { return warnings_; }
    QPushButton* exportButton() const { return export_; }
    QPushButton* applyButton() const { return apply_; }

    void ExportList();
    bool ApplyToImage();
    void InsertRow();
    void DeleteRows();
    void DuplicateRows();
    void ShiftRows(int step);
    // Sorts the group shown: ascending from the menu; from a header, a second click on the
    // same column sorts the other way.
    void SortPrograms(int order);
    // Orders the list like a reference list the user chooses (any channel source; Enigma2
    // settings through their selection dialog) as one undo step, and says what matched.
    void OrderLikeReference();
    void OrderLikeReferenceFrom(const QString& path);
    // Opens a channel source read only beside the list, to take programs from (see
    // SourceListWindow); taken rows go in as pasted ones do.
    void OpenSourceList();
    void OpenSourceListFrom(const QString& path);
    SourceListWindow* sourceList() const { return sourceList_; }
    // Marks programs held twice (the same service, or with `sameName` the same name, within
    // a satellite) and offers to delete all but the first of each set.
    void FindDuplicates(bool sameName);
    // The selected programs (or satellites, each with its programs) as sheet rows on the
    // clipboard, and rows from it inserted behind the selection: all of them, or none when a
    // cell is refused.
    void CopyRows();
    void PasteRows();
    // Copies the selected rows, then deletes them as one undo step: satellites go with their
    // programs, which the clipboard holds too.
    void CutRows();
    // Rows from another list (pasted, dragged, taken from the source list): satellite rows
    // go in before satellite `satelliteAt` with their programs, program rows at `programAt`;
    // without a place, behind the selection.
    // `from` names where they came from in a refusal.
    void TakeRows(const QString& rows, RowsFrom from = RowsFrom::Clipboard);
    void TakeRowsAt(const QString& rows, ProgramPlace programAt, std::size_t satelliteAt,
                    RowsFrom from = RowsFrom::Drag);
    RejectedCellsDlg* rejectedCellsDialog() const { return rejectedCells_; }
    // The search: the field is the filter; F3 and Shift+F3 go from hit to hit across
    // satellites; all hits in one table, a double click going to one.
    SearchBar* searchBar() const { return search_; }
    void GoToHit(bool forward);
    void ShowAllHits();
    SearchResultsDlg* searchResults() const { return results_; }

Q_SIGNALS:
    // The list went into the image: the counts an import of it reports.
    void applied(int satellites, int programs);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildMenu();
    void sortByColumn(int column);
    void sortGroup(ProgramOrder order, bool descending);
    void keepPlaceAcrossResets();
    // After every edit: the selection stays on its programs, rows added show through the
    // filter, and an undo or redo shows what it changed.
    void followEdit(const EditTrace& trace, bool replayed);
    void showChanged(const EditTrace& trace);
    void showNote();
    void refresh();
    void applyFilter();
    void showGroupOfSelection();
    // The choice a satellite shown again had; one without starts on its first program shown.
    void showChoice(const GroupChoices::Choice& choice, int column);
    bool satellitesActive() const;
    std::vector<std::size_t> selectedPrograms() const;
    std::vector<std::size_t> selectedSatellites() const;
    void selectPrograms(const std::vector<std::size_t>& programs);
    // True when the command went through; else the status line says why not.
    bool run(std::unique_ptr<ListCommand> command);
    void refuse(const QString& why);
    void deleteSatellites();
    // The search's hits: counted in the satellite table, in the bar, in the table of all.
    void showHits();
    void showHitPosition();
    void goToProgram(std::size_t program);
    // Satellite rows go in with their programs; false when the rows hold none.
    bool takeSatellites(const std::string& text, ProgramPlace programAt, std::size_t at,
                        RowsFrom from);
    void takePrograms(const std::string& rows, ProgramPlace at, RowsFrom from);
    void refusePastedCells(const std::vector<RejectedCell>& cells, RowsFrom from, bool satellites);
    // Says which pasted names lost characters the code page lacks, if any did.
    void notePastedNames(const NameLoss& lostNames);
    // Adds to the status line the programs among `programs` that their satellite's LNB
    // cannot bring to the tuner, if there are any.
    void noteOutOfLnbReach(const std::vector<std::size_t>& programs);
    // Whether names too long for their record are cut, as the main window's check box says.
    bool autoFitNames() const;
    // Where rows inserted now go: behind the last selected program of the group shown.
    ProgramPlace insertPlace() const;

    UiServices& services_;
    ImageDocument& image_;
    ChannelDocument* document_;
    SatelliteModel* satelliteModel_;
    ProgramModel* programModel_;
    SearchBar* search_;
    QLineEdit* filter_;  // the search bar's field
    QTableView* satellites_;
    QTableView* programs_;
    QLabel* status_;
    QLabel* paneNote_;
    QLabel* counts_;
    QListWidget* warnings_;
    QPushButton* export_;
    QPushButton* apply_;
    RejectedCellsDlg* rejectedCells_ = nullptr;  // made when a paste is first refused
    SearchResultsDlg* results_ = nullptr;        // made when all hits are first asked for
    SearchHits hits_;
    SourceListWindow* sourceList_ = nullptr;  // the source list open beside this one
    std::pair<int, int> programPlace_{-1, -1};
    std::vector<int> selectedRows_;
    std::vector<std::size_t> heldPrograms_;         // the selection when the rows last changed
    GroupChoices choices_;                          // in the satellites not shown
    bool rowsChanged_ = false;                      // by an edit, since followEdit last ran
    std::set<std::size_t> letThrough_;              // programs added since the filter was typed
    std::optional<std::pair<int, bool>> sortedBy_;  // column, descending
    bool sorting_ = false;                          // while a sort runs: its indicator stays
    bool placed_ = false;
    CodePage codePage_;
    QString imageName_;
    QString note_;
};

}  // namespace bintool::ui
