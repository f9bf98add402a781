// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/bintool_app.h"

#include <unistd.h>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QStringList>
#include <QTextStream>
#include <algorithm>
#include <ctime>
#include <optional>

#include "text/messages.h"
#include "ui/about_dlg.h"
#include "ui/app_resources.h"
#include "ui/bintool_dlg.h"
#include "ui/channel_list_window.h"
#include "ui/editor/source_list_window.h"
#include "ui/migrate_dlg.h"
#include "ui/template_builder.h"
#include "ui/ui_services.h"
#include "ui/window_language.h"

namespace bintool::ui {
namespace {

// Starts the program and, on request, takes pictures of its windows instead of running it.
// InitInstance creates the QApplication, settles the window language, makes the main dialog and
// loads an image if one is named; it then runs the dialog modally or hands it to saveScreenshots.
// There the windows are shown and grabbed one after another, while a FirstPaint filter on the
// dialog times its first paint. The result is an exit code: 0 for success, 1 when a picture could
// not be saved, 2 for an unknown language.
QString optionValue(const QStringList& arguments, const QString& option) {
    const qsizetype at = arguments.indexOf(option);
    return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1) : QString();
}

// Milliseconds since the kernel started this process (its start time from /proc, in clock
// ticks), so the figure includes loading the libraries; nothing where /proc cannot tell.
std::optional<double> millisecondsSinceProcessStart() {
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray line = stat.readAll();
    // Field 22, counted after the command name in parentheses (which may hold blanks).
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    timespec now{};
    // The split begins at field 3, so field 22 has index 19 and the list needs at least 20
    // entries. CLOCK_BOOTTIME counts from boot, time asleep included, as the start time does.
    if (fields.size() < 20 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) {
        return std::nullopt;
    }
    const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
    // With 100 ticks a second, a start at tick 12345 is 123.45 s after boot; a clock at 123.95 s
    // then gives 500 ms.
    const double started = fields.at(19).toDouble() / ticks;
    return (static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9 - started) *
           1000.0;
}

// Notes when the watched window paints for the first time.
class FirstPaint : public QObject {
public:
    std::optional<double> milliseconds;

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Later paints leave the first figure as it is.
        if (event->type() == QEvent::Paint && !milliseconds) {
            milliseconds = millisecondsSinceProcessStart();
        }
        // The base class filters nothing out, so the window still gets its paint event.
        return QObject::eventFilter(watched, event);
    }
};

bool grabShown(QWidget& window, const QString& file) {
    window.show();
    // Delivers the pending show and paint events before the grab; the first-paint time of the main
    // window is taken here.
    QApplication::processEvents();
    return window.grab().save(file);
}

// Two windows side by side in one picture, as they stand on the screen.
bool grabSideBySide(QWidget& left, QWidget& right, const QString& file) {
    left.show();
    right.show();
    QApplication::processEvents();
    const QPixmap a = left.grab();
    const QPixmap b = right.grab();
    // As wide as both and as high as the taller: 800x600 beside 300x700 gives 1100x700.
    QPixmap both(a.width() + b.width(), std::max(a.height(), b.height()));
    // A new pixmap has undefined content, and the shorter window leaves a strip uncovered.
    both.fill(Qt::white);
    QPainter painter(&both);
    painter.drawPixmap(0, 0, a);
    painter.drawPixmap(a.width(), 0, b);
    // Painting must be finished before the pixmap is saved.
    painter.end();
    return both.save(file);
}

// `sourceList` (may be empty): a channel source to show beside the editor.
int saveScreenshots(CBinToolDlg& dialog, const QString& prefix, const QString& sourceList) {
    FirstPaint firstPaint;
    // Must be in place before the dialog is first shown, or that paint goes unnoticed.
    dialog.installEventFilter(&firstPaint);
    CAboutDlg about(&dialog);
    bool saved = grabShown(dialog, prefix + QStringLiteral("-main.png"));
    dialog.removeEventFilter(&firstPaint);
    // Once a picture fails, the && skips the remaining grabs, but the time is still printed and
    // the result is 1.
    saved = saved && grabShown(about, prefix + QStringLiteral("-about.png"));
    about.close();
    dialog.OpenChannelList();
    ChannelListWindow& editor = *dialog.channelListWindow();
    saved = saved && grabShown(editor, prefix + QStringLiteral("-channels.png"));
    if (!sourceList.isEmpty()) {
        editor.OpenSourceListFrom(QFileInfo(sourceList).absoluteFilePath());
        saved =
            saved && editor.sourceList() != nullptr &&
            grabSideBySide(editor, *editor.sourceList(), prefix + QStringLiteral("-source.png"));
    }
    // The migration dialog as the loaded image would offer its own parts.
    MigrationOffer offer;
    // When no offer can be read, this picture is left out and the result does not change.
    if (readMigrationOffer(QFile::decodeName(dialog.document().image().sourcePath().c_str()),
                           CodePage{}, offer)) {
        checkMigrationOffer(dialog.document(), CodePage{}, true, offer);
        MigrateDlg migrate(offer, &dialog);
        saved = saved && grabShown(migrate, prefix + QStringLiteral("-migrate.png"));
    }
    QTextStream out(stdout);
    // Empty when no paint was seen or /proc gave no start time; nothing is printed then.
    if (firstPaint.milliseconds) {
        out << "first paint of the main window: " << qRound(*firstPaint.milliseconds)
            << " ms after the process started\n";
    }
    return saved ? 0 : 1;
}

}  // namespace

int CBinToolApp::InitInstance(int& argc, char** argv) {
    QApplication application(argc, argv);
    // Names the settings file (remembered folders) once for the whole program.
    QApplication::setOrganizationName(toQString(messages::kApplicationName));
    QApplication::setApplicationName(toQString(messages::kApplicationName));
    QApplication::setWindowIcon(applicationIcon());
    const QStringList arguments = QApplication::arguments();

    // The system's language applies unless --language names another.
    WindowLanguage language = languageOf(QLocale::system());
    if (arguments.contains(QStringLiteral("--language"))) {
        const QString name = optionValue(arguments, QStringLiteral("--language"));
        const std::optional<WindowLanguage> named = languageNamed(name);
        if (!named) {
            QTextStream(stderr) << "Unknown window language \"" << name
                                << "\" after --language: use zh or en.\n";
            // Ends before any window is made.
            return 2;
        }
        language = *named;
    }
    // Declared ahead of the dialog, so it is there when the dialog's texts are built and is
    // destroyed after it.
    const WindowTranslations translations(language);

    // The dialog refers to these services, so they must outlive it.
    DesktopServices services;
    CBinToolDlg dialog(services);
    if (const QString source = optionValue(arguments, QStringLiteral("--load"));
        !source.isEmpty()) {
        dialog.LoadSourceImageFrom(QFileInfo(source).absoluteFilePath());
    }
    // Comes after --load, so the pictures show the loaded image; a missing or empty prefix runs
    // the window as usual.
    if (const QString prefix = optionValue(arguments, QStringLiteral("--screenshot"));
        !prefix.isEmpty()) {
        return saveScreenshots(dialog, prefix,
                               optionValue(arguments, QStringLiteral("--screenshot-source")));
    }
    dialog.exec();
    return 0;
}

}  // namespace bintool::ui
