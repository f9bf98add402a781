// SPDX-License-Identifier: GPL-3.0-or-later
// Our own notes and messages, which the core hands over as data: worded in the window's
// language, and in the English window exactly as the command line words them.

#include <QListWidget>
#include <QtTest>
#include <variant>

#include "channels/sheet/import_messages.h"
#include "support/channel_list_fixture.h"
#include "support/window_words.h"
#include "text/messages.h"
#include "ui/control_ids.h"
#include "ui/editor/round_trip_texts.h"
#include "ui/editor/warning_texts.h"
#include "ui/message_boxes.h"
#include "ui/message_texts.h"
#include "ui/window_language.h"

namespace bintool::ui::test {

class OurTextsLanguageTest : public QObject {
    Q_OBJECT
private slots:
    void editorShowsTheDecodersWarningsInItsLanguage();
    void coreNotesInTheWindowsLanguage_data();
    void coreNotesInTheWindowsLanguage();
    void mainWindowWordsItsOwnMessages_data();
    void mainWindowWordsItsOwnMessages();
};

// An image whose counts run past its records: every warning the editor lists is in Chinese.
void OurTextsLanguageTest::editorShowsTheDecodersWarningsInItsLanguage() {
    const WindowTranslations chinese(WindowLanguage::Chinese);
    ListWindow window(ImageSpec{
        .fontStart = 0x108 + 56 + 40 * 3, .satelliteCount = 2, .programCount = 3, .fill = 0xFF});
    ChannelListWindow* list = window.open();
    QVERIFY(list != nullptr);
    QVERIFY(list->warnings()->count() > 0);
    for (int i = 0; i < list->warnings()->count(); ++i) {
        const QString text = list->warnings()->item(i)->text();
        QVERIFY2(holdsChinese(text) && englishWords(text).isEmpty(), qPrintable(text));
    }
}

namespace {

using CoreNote = std::variant<ListWarning, RoundTripNote, Message>;

const std::vector<std::pair<const char*, CoreNote>>& coreNotes() {
    const auto warning = [](ListWarningKind kind, ListItem item = ListItem::Program) {
        return CoreNote(ListWarning{
            .kind = kind, .item = item, .number = 3, .count = 60000, .limit = 4, .codePage = 936});
    };
    const auto row = [](std::vector<RoundTripReason> reasons) {
        return CoreNote(RoundTripNote{5, std::move(reasons)});
    };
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
        {"cannot read", messages::readFailure("/频道/图", "")},
        {"cannot write", messages::writeFailure("/频道/图", "")},
        {"cannot create log", import_messages::cannotCreateErrorLog("/频道/错误日志", "")},
        {"cannot write log", import_messages::cannotWriteErrorLog("/频道/错误日志", "")},
        {"log is workbook", import_messages::errorLogIsWorkbook("/频道/表格")},
        {"too many satellites", import_messages::tooManySatellites(101)},
    };
    return notes;
}

}  // namespace

void OurTextsLanguageTest::coreNotesInTheWindowsLanguage_data() {
    QTest::addColumn<int>("note");
    for (int i = 0; i < int(coreNotes().size()); ++i) {
        QTest::newRow(coreNotes()[std::size_t(i)].first) << i;
    }
}

// The decoder's warnings and the export's notes: Chinese in the Chinese window, and in the
// English window exactly the command line's words.
void OurTextsLanguageTest::coreNotesInTheWindowsLanguage() {
    QFETCH(int, note);
    const CoreNote& n = coreNotes()[std::size_t(note)].second;
    const auto worded = [&] {
        return std::visit(
            [](const auto& c) {
                using Note = std::decay_t<decltype(c)>;
                if constexpr (std::is_same_v<Note, ListWarning>) {
                    return warningText(c);
                } else if constexpr (std::is_same_v<Note, RoundTripNote>) {
                    return roundTripText(c);
                } else {
                    return messageText(c);
                }
            },
            n);
    };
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
        const WindowTranslations chinese(WindowLanguage::Chinese);
        const QString text = worded();
        QVERIFY2(holdsChinese(text) && englishWords(text).isEmpty(), qPrintable(text));
    }
    const WindowTranslations english(WindowLanguage::English);
    QCOMPARE(worded(), QString::fromStdString(core));
}

void OurTextsLanguageTest::mainWindowWordsItsOwnMessages_data() {
    QTest::addColumn<WindowLanguage>("language");
    QTest::addColumn<QString>("opening");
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
    const QString missing = QString::fromStdString(window.dir.file("missing.bin"));
    window.services.choose(missing);
    window.click(id::kSourceBrowse);
    QVERIFY(!window.services.messages.empty());
    const QString text = window.services.messages.back().text;
    QVERIFY2(text.startsWith(opening + missing), qPrintable(text));
    const Message built{MessageKind::Success, std::string(messages::kBuildSuccess)};
    QCOMPARE(messageBoxFor(built).text, QStringLiteral("New FlashMap build success!"));
}

}  // namespace bintool::ui::test

QTEST_MAIN(bintool::ui::test::OurTextsLanguageTest)
#include "our_texts_language_test.moc"
