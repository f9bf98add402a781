// SPDX-License-Identifier: GPL-3.0-or-later
// Our own notes and messages, which the core hands over as data: worded in the window's
// language, and in the English window exactly as the command line words them.

#include <QLabel>
#include <QListWidget>
#include <QtTest>
#include <cerrno>
#include <functional>
#include <variant>

#include "channels/sheet/import_messages.h"
#include "support/channel_list_fixture.h"
#include "support/window_words.h"
#include "text/messages.h"
#include "ui/control_ids.h"
#include "ui/editor/round_trip_texts.h"
#include "ui/editor/warning_texts.h"
#include "ui/enigma2_dlg.h"
#include "ui/enigma2_texts.h"
#include "ui/message_boxes.h"
#include "ui/message_texts.h"
#include "ui/window_language.h"

namespace bintool::ui::test {

// Checks that notes and messages built from plain data read as Chinese in the Chinese window and
// match the core's own wording in the English one. A fixed table of notes is put through the
// wording function for each type, while the other tests provoke texts in the real editor, the
// Enigma2 dialog and the main window. A text counts as Chinese when it holds Chinese characters
// and no English words are left in it, so the sample names and paths are Chinese as well. Every
// test builds its WindowTranslations before it words a text or opens a window, and that order has
// to stay.
class OurTextsLanguageTest : public QObject {
    Q_OBJECT
private slots:
    void editorShowsTheDecodersWarningsInItsLanguage();
    void enigma2DialogShowsItsNotesInItsLanguage();
    void coreNotesInTheWindowsLanguage_data();
    void coreNotesInTheWindowsLanguage();
    void mainWindowWordsItsOwnMessages_data();
    void mainWindowWordsItsOwnMessages();
};

// An image whose counts run past its records: every warning the editor lists is in Chinese.
void OurTextsLanguageTest::editorShowsTheDecodersWarningsInItsLanguage() {
    const WindowTranslations chinese(WindowLanguage::Chinese);
    // The font starts at 264 + 56 + 120 = 440, which leaves 120 bytes after the first 320, while
    // the counts speak of 2 satellites and 3 programs.
    ListWindow window(ImageSpec{
        .fontStart = 0x108 + 56 + 40 * 3, .satelliteCount = 2, .programCount = 3, .fill = 0xFF});
    ChannelListWindow* list = window.open();
    QVERIFY(list != nullptr);
    // Without this check an empty list would let the loop below pass with nothing examined.
    QVERIFY(list->warnings()->count() > 0);
    for (int i = 0; i < list->warnings()->count(); ++i) {
        const QString text = list->warnings()->item(i)->text();
        QVERIFY2(holdsChinese(text) && englishWords(text).isEmpty(), qPrintable(text));
    }
}

namespace {

using CoreNote = std::variant<ListWarning, RoundTripNote, Message, Enigma2Note>;

// Fills the fields that the wordings may quote, whatever the kind, so a table row states just what
// is special about it. The fill function runs last and can therefore override or clear a value set
// here, as the rows with an empty item do. The default {} is an empty function, which tests false
// and is skipped.
CoreNote enigma2(Enigma2NoteKind kind, const std::function<void(Enigma2Note&)>& fill = {}) {
    Enigma2Note note(kind);
    note.line = 57;
    note.count = 2;
    note.value = 2000;
    // File, name and item are in Chinese because the wording quotes them: a Latin sample could be
    // taken for an English word that was left untranslated.
    note.file = "索引";
    note.name = "凤凰卫视";
    note.item = "缓存";
    if (fill) {
        fill(note);
    }
    return note;
}

// The refused value says which check turned a service down and is given along with RefusedValues;
// the other reasons leave it at None. Capturing the parameters by reference works because
// enigma2() calls the function before it returns.
CoreNote leftOut(Enigma2LeftOut reason, Enigma2Refused refused = Enigma2Refused::None) {
    return enigma2(Enigma2NoteKind::LeftOut, [&](Enigma2Note& n) {
        n.leftOut = reason;
        n.refused = refused;
    });
}

// The line number quoted is the 57 that enigma2() sets, so these rows differ in the problem alone.
CoreNote lamedbLine(Enigma2LineProblem problem) {
    return enigma2(Enigma2NoteKind::LamedbLine, [&](Enigma2Note& n) { n.problem = problem; });
}

// Takes the same problem type as lamedbLine() but under the IndexLine kind, so a problem has to be
// paired with the kind whose file it can occur in.
CoreNote indexLine(Enigma2LineProblem problem) {
    return enigma2(Enigma2NoteKind::IndexLine, [&](Enigma2Note& n) { n.problem = problem; });
}

// The table is a static local, built on the first call and then returned by reference. The data
// function and the test thus see the same order, and an index handed from one to the other still
// points to the same note. A new kind of note needs a row here to be covered by the language test.
const std::vector<std::pair<const char*, CoreNote>>& coreNotes() {
    // Every field gets a value, whether or not the kind quotes it. The item defaults to Program,
    // so the rows about satellites are the ones that name it. Where a text quotes the count, 60000
    // would also reveal a thousands separator added on one side only, since the English texts are
    // compared exactly.
    const auto warning = [](ListWarningKind kind, ListItem item = ListItem::Program) {
        return CoreNote(ListWarning{
            .kind = kind, .item = item, .number = 3, .count = 60000, .limit = 4, .codePage = 936});
    };
    // A note on row 5 with one or several reasons; several in one note also test how the wording
    // joins them. The vector is taken by value and moved on, so a row can list its reasons in
    // place.
    const auto row = [](std::vector<RoundTripReason> reasons) {
        return CoreNote(RoundTripNote{5, std::move(reasons)});
    };
    // Row number 0 marks a note on the list as a whole, with a single reason.
    const auto whole = [](RoundTripReason reason) { return CoreNote(RoundTripNote{0, {reason}}); };
    static const std::vector<std::pair<const char*, CoreNote>> notes{
        {"region outside", warning(ListWarningKind::RegionOutside)},
        {"read as grouped", warning(ListWarningKind::ReadAsGrouped)},
        {"satellites beyond room", warning(ListWarningKind::CountBeyondRoom, ListItem::Satellite)},
        {"programs beyond room", warning(ListWarningKind::CountBeyondRoom)},
        {"group counts", warning(ListWarningKind::GroupCountsExceed)},
        {"empty satellite", warning(ListWarningKind::EmptyRecord, ListItem::Satellite)},
        {"empty program", warning(ListWarningKind::EmptyRecord)},
        {"name code page", warning(ListWarningKind::NameNotInCodePage)},
        {"carrier row", row({{RoundTrip::CarriedLnb, 5000}, {RoundTrip::CarriedDiseqc, 7}})},
        {"satellite row", row({{RoundTrip::NameNotInCodePage, 936},
                               {RoundTrip::Longitude, 4000},
                               {RoundTrip::Lnb, 9000},
                               {RoundTrip::Diseqc, 9},
                               {RoundTrip::GroupCount, 3, 2}})},
        {"unwritten bits", row({{RoundTrip::UnwrittenBits}})},
        {"empty name", row({{RoundTrip::EmptyName}})},
        {"program row", row({{RoundTrip::NameMakesSatellite},
                             {RoundTrip::Fre, 2000},
                             {RoundTrip::SymbolRate, 0}})},
        {"loads flat", whole({RoundTrip::LoadsFlat})},
        {"counts differ", whole({RoundTrip::CountsDiffer, 2, 1, 10, 9})},
        {"too many rows", whole({RoundTrip::TooManyRows, 1500})},
        {"too many satellites", whole({RoundTrip::TooManySatelliteRows, 101})},
        {"no free slots", whole({RoundTrip::NoFreeSlots, 37})},
        {"database outside", messages::regionOutsideImage(ImageRegion::ChannelDatabase)},
        {"logo outside", messages::regionOutsideImage(ImageRegion::Logo)},
        {"font outside", messages::regionOutsideImage(ImageRegion::Font)},
        {"cannot read", messages::readFailure("/频道/图", {})},
        {"cannot write", messages::writeFailure("/频道/图", {})},
        {"cannot create log", import_messages::cannotCreateErrorLog("/频道/错误日志", {})},
        {"cannot write log", import_messages::cannotWriteErrorLog("/频道/错误日志", {})},
        {"read: missing", messages::readFailure("/频道/图", systemReason(ENOENT))},
        {"read: no permission", messages::readFailure("/频道/图", systemReason(EACCES))},
        {"read: a folder", messages::readFailure("/频道/图", systemReason(EISDIR))},
        {"write: no space", messages::writeFailure("/频道/图", systemReason(ENOSPC))},
        {"write: read-only", messages::writeFailure("/频道/图", systemReason(EROFS))},
        {"write: link loop", messages::writeFailure("/频道/图", systemReason(ELOOP))},
        {"read: folder, not file",
         messages::readFailure("/频道/图", ourReason(FileReasonCode::FolderNotFile))},
        {"write: folder", messages::writeFailure("/频道/图", ourReason(FileReasonCode::Folder))},
        {"read: not regular",
         messages::readFailure("/频道/图", ourReason(FileReasonCode::NotRegular))},
        {"write: special file",
         messages::writeFailure("/频道/图", ourReason(FileReasonCode::SpecialFile))},
        {"read: became shorter",
         messages::readFailure("/频道/图", ourReason(FileReasonCode::BecameShorter))},
        {"log: a link", import_messages::cannotCreateErrorLog(
                            "/频道/错误日志", ourReason(FileReasonCode::LogIsLink))},
        {"log: no space",
         import_messages::cannotWriteErrorLog("/频道/错误日志", systemReason(ENOSPC))},
        {"log is workbook", import_messages::errorLogIsWorkbook("/频道/表格")},
        {"too many satellites", import_messages::tooManySatellites(101)},
        {"no satellites.xml", enigma2(Enigma2NoteKind::NoSatellitesXml)},
        {"satellites.xml too large", enigma2(Enigma2NoteKind::SatellitesXmlTooLarge)},
        {"satellites.xml unreadable", enigma2(Enigma2NoteKind::SatellitesXmlUnreadable)},
        {"left out: bouquet entries", leftOut(Enigma2LeftOut::UnknownBouquetEntries)},
        {"left out: markers", leftOut(Enigma2LeftOut::BouquetMarkers)},
        {"left out: not on a satellite", leftOut(Enigma2LeftOut::NotOnSatellite)},
        {"left out: other types", leftOut(Enigma2LeftOut::OtherTypes)},
        {"left out: no transponder", leftOut(Enigma2LeftOut::NoTransponder)},
        {"left out: no name", leftOut(Enigma2LeftOut::RefusedValues, Enigma2Refused::NoName)},
        {"left out: name with #",
         leftOut(Enigma2LeftOut::RefusedValues, Enigma2Refused::NameStartsWithHash)},
        {"left out: frequency", leftOut(Enigma2LeftOut::RefusedValues, Enigma2Refused::Frequency)},
        {"left out: symbol rate",
         leftOut(Enigma2LeftOut::RefusedValues, Enigma2Refused::SymbolRate)},
        {"left out: PID", leftOut(Enigma2LeftOut::RefusedValues, Enigma2Refused::PidAbove8191)},
        {"summary", enigma2(Enigma2NoteKind::Summary,
                            [](Enigma2Note& n) {
                                // Three kinds of left-out services with different counts, 1, 2 and
                                // 4, so that the summary has to word several reasons in one text
                                // and a mixed-up number would show. The next row keeps the note's
                                // own initial counts to reach the wording without any.
                                n.satellites = 3;
                                n.programs = 5;
                                n.leftOutCounts = {{Enigma2LeftOut::UnknownBouquetEntries, 1},
                                                   {Enigma2LeftOut::OtherTypes, 2},
                                                   {Enigma2LeftOut::RefusedValues, 4}};
                            })},
        {"summary, nothing left out", enigma2(Enigma2NoteKind::Summary)},
        {"no cached value", lamedbLine(Enigma2LineProblem::NoCachedValue)},
        {"no section", lamedbLine(Enigma2LineProblem::NoSection)},
        {"malformed transponder", lamedbLine(Enigma2LineProblem::MalformedTransponder)},
        {"malformed service", lamedbLine(Enigma2LineProblem::MalformedService)},
        {"neither", lamedbLine(Enigma2LineProblem::NeitherTransponderNorService)},
        {"more lamedb problems", enigma2(Enigma2NoteKind::MoreLamedbProblems)},
        {"index: no reference", indexLine(Enigma2LineProblem::NoServiceReference)},
        {"index: unquoted", indexLine(Enigma2LineProblem::FromBouquetUnquoted)},
        {"index: no file", indexLine(Enigma2LineProblem::NamesNoFile)},
        {"index: no userbouquet", indexLine(Enigma2LineProblem::NoUserbouquetFile)},
        {"index names a missing one", enigma2(Enigma2NoteKind::IndexNamesMissing)},
        {"no service list", enigma2(Enigma2NoteKind::NoServiceList)},
        {"nothing selected", enigma2(Enigma2NoteKind::NothingSelected)},
        {"nothing selected, no option",
         enigma2(Enigma2NoteKind::NothingSelected, [](Enigma2Note& n) { n.item.clear(); })},
        {"no such bouquet", enigma2(Enigma2NoteKind::NoSuchBouquet)},
        {"no bouquet at all",
         enigma2(Enigma2NoteKind::NoSuchBouquet, [](Enigma2Note& n) { n.item.clear(); })},
        {"ambiguous bouquet", enigma2(Enigma2NoteKind::AmbiguousBouquet)},
    };
    return notes;
}

}  // namespace

void OurTextsLanguageTest::coreNotesInTheWindowsLanguage_data() {
    QTest::addColumn<int>("note");
    // A row carries the index alone, and the test looks the note up again. The size is cast to int
    // because the column and QFETCH must name the same type.
    for (int i = 0; i < int(coreNotes().size()); ++i) {
        QTest::newRow(coreNotes()[std::size_t(i)].first) << i;
    }
}

// The decoder's warnings and the export's notes: Chinese in the Chinese window, and in the
// English window exactly the command line's words.
void OurTextsLanguageTest::coreNotesInTheWindowsLanguage() {
    QFETCH(int, note);
    const CoreNote& n = coreNotes()[std::size_t(note)].second;
    // Words the note when it is called, not where it is defined, so the same lambda can run once
    // under each language below.
    const auto worded = [&] {
        return std::visit(
            [](const auto& c) {
                using Note = std::decay_t<decltype(c)>;
                // The visitor takes a const reference, so decltype(c) would be const ListWarning&
                // and equal none of the plain types; std::decay_t strips that. Whatever isn't
                // matched goes to messageText(), so a type added to CoreNote needs its own branch
                // here.
                if constexpr (std::is_same_v<Note, ListWarning>) {
                    return warningText(c);
                } else if constexpr (std::is_same_v<Note, RoundTripNote>) {
                    return roundTripText(c);
                } else if constexpr (std::is_same_v<Note, Enigma2Note>) {
                    return enigma2NoteText(c);
                } else {
                    return messageText(c);
                }
            },
            n);
    };
    // The expected English comes straight from the note, before any translation is set up. In a
    // Message the text is a data member, in the other types a function, and if constexpr drops the
    // branch that wouldn't compile for the type at hand.
    const std::string core = std::visit(
        [](const auto& c) {
            if constexpr (std::is_same_v<std::decay_t<decltype(c)>, Message>) {
                return c.text;
            } else {
                return c.text();
            }
        },
        n);
    {
        // The block ends the life of the Chinese translations before the English ones are built,
        // so that each wording runs with one language in force.
        const WindowTranslations chinese(WindowLanguage::Chinese);
        const QString text = worded();
        QVERIFY2(holdsChinese(text) && englishWords(text).isEmpty(), qPrintable(text));
    }
    const WindowTranslations english(WindowLanguage::English);
    // Compared as a whole, not by its parts: a changed space or quotation mark on either side
    // fails the row.
    QCOMPARE(worded(), QString::fromStdString(core));
}

// Settings with a service of another type, one whose frequency the import refuses, a line that
// is neither transponder nor service and no satellites.xml: every note the dialog lists, and
// the line that says why nothing can be taken, are in Chinese.
void OurTextsLanguageTest::enigma2DialogShowsItsNotesInItsLanguage() {
    const WindowTranslations chinese(WindowLanguage::Chinese);
    Enigma2Files files;
    // Service 0001 sits on the first transponder and is taken. 0002 has type 12, which is left
    // out. 0003 refers to transponder 0002, whose frequency of 2000000 is refused. The last line
    // starts like neither a transponder nor a service.
    files.lamedb =
        "eDVB services /5/\n"
        "t:00c00000:0001:0001,s:11778000:27500000:1:3:192:2:0\n"
        "t:00c00000:0002:0001,s:2000000:27500000:1:3:192:2:0\n"
        "s:0001:00c00000:0001:0001:1:0,\"凤凰卫视\",c:00100\n"
        "s:0002:00c00000:0001:0001:12:0,\"数据\"\n"
        "s:0003:00c00000:0002:0001:1:0,\"低频\"\n"
        "乱码\n";
    // QVERIFY2 returns from the lambda and not from the test, so after one bad text the loop still
    // reports the others.
    const auto shownInChinese = [](const QString& text) {
        QVERIFY2(holdsChinese(text) && englishWords(text).isEmpty(), qPrintable(text));
    };
    {
        Enigma2Dlg dialog(files, nullptr);
        auto* notes = dialog.findChild<QListWidget*>(QStringLiteral("notes"));
        QVERIFY(notes != nullptr);
        // The exact count makes sure that each of the planted problems has reached the list; a
        // note that went missing would otherwise go unnoticed by the loop.
        QCOMPARE(notes->count(), 5);  // no satellites.xml, two left out, the line, the summary
        for (int i = 0; i < notes->count(); ++i) {
            shownInChinese(notes->item(i)->text());
        }
    }
    // A header with nothing after it gives the dialog no service to offer, so the label has to
    // state a reason where it would otherwise show counts.
    files.lamedb = "eDVB services /6/\n";
    Enigma2Dlg dialog(files, nullptr);
    shownInChinese(dialog.findChild<QLabel*>(QStringLiteral("counts"))->text());
}

void OurTextsLanguageTest::mainWindowWordsItsOwnMessages_data() {
    QTest::addColumn<WindowLanguage>("language");
    QTest::addColumn<QString>("opening");
    // Each opening ends with the quotation mark of its language, so the path has to follow at
    // once. The test compares this start instead of searching for English words, because the path
    // itself holds Latin letters.
    QTest::newRow("zh") << WindowLanguage::Chinese << QStringLiteral("无法读取“");
    QTest::newRow("en") << WindowLanguage::English << QStringLiteral("Cannot read \"");
}

// A file that cannot be read is named in the window's language; a text every receiver tool
// shows stays as it is in both.
void OurTextsLanguageTest::mainWindowWordsItsOwnMessages() {
    QFETCH(WindowLanguage, language);
    QFETCH(QString, opening);
    const WindowTranslations translations(language);
    WindowFixture window;
    // The name lies in the fixture's own directory, where nothing has been written under it, so
    // reading it has to fail.
    const QString missing = QString::fromStdString(window.dir.file("missing.bin"));
    // The answer is laid ready before the click, since the click opens the file dialog and needs
    // the answer there and then.
    window.services.choose(missing);
    window.click(id::kSourceBrowse);
    // Checked before back(), which is undefined on an empty container.
    QVERIFY(!window.services.messages.empty());
    const QString text = window.services.messages.back().text;
    // What follows the path is left open here; the wording of the reasons is covered by the table
    // of core notes.
    QVERIFY2(text.startsWith(opening + missing), qPrintable(text));
    // Built by hand and passed to messageBoxFor(), so no image has to be built. The same English
    // text is expected in the zh row too.
    const Message built{MessageKind::Success, std::string(messages::kBuildSuccess)};
    QCOMPARE(messageBoxFor(built).text, QStringLiteral("New FlashMap build success!"));
}

}  // namespace bintool::ui::test

QTEST_MAIN(bintool::ui::test::OurTextsLanguageTest)
#include "our_texts_language_test.moc"
