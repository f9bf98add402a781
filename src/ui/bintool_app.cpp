#include "ui/bintool_app.h"

#include <QApplication>
#include <QFileInfo>
#include <QStringList>

#include "text/messages.h"
#include "ui/about_dlg.h"
#include "ui/app_resources.h"
#include "ui/bintool_dlg.h"
#include "ui/template_builder.h"
#include "ui/ui_services.h"

namespace bintool::ui {
namespace {

QString optionValue(const QStringList& arguments, const QString& option) {
    const qsizetype at = arguments.indexOf(option);
    return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1) : QString();
}

bool grabShown(QWidget& window, const QString& file) {
    window.show();
    QApplication::processEvents();
    return window.grab().save(file);
}

int saveScreenshots(CBinToolDlg& dialog, const QString& prefix) {
    CAboutDlg about(&dialog);
    const bool saved = grabShown(dialog, prefix + QStringLiteral("-main.png")) &&
                       grabShown(about, prefix + QStringLiteral("-about.png"));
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

    DesktopServices services;
    CBinToolDlg dialog(services);
    if (const QString source = optionValue(arguments, QStringLiteral("--load"));
        !source.isEmpty()) {
        dialog.LoadSourceImageFrom(QFileInfo(source).absoluteFilePath());
    }
    if (const QString prefix = optionValue(arguments, QStringLiteral("--screenshot"));
        !prefix.isEmpty()) {
        return saveScreenshots(dialog, prefix);
    }
    dialog.exec();
    return 0;
}

}  // namespace bintool::ui
