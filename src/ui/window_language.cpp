// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace bintool::ui {
namespace {

// Chooses between Chinese and English and installs the matching translators into the application.
// languageNamed() and languageOf() turn a word or a locale into a choice, and a WindowTranslations
// object puts one into effect. It records the choice in this shared variable and restores the
// previous one when destroyed, so nested objects must end in reverse order of creation.
WindowLanguage spoken = WindowLanguage::Chinese;

// A Chinese system locale is kept whole, so its own script and region choose Qt's translation.
QLocale chineseLocaleFor(const QLocale& system) {
    return system.language() == QLocale::Chinese ? system
                                                 : QLocale(QLocale::Chinese, QLocale::China);
}

}  // namespace

std::optional<WindowLanguage> languageNamed(const QString& name) {
    if (name == QLatin1String("zh")) {
        return WindowLanguage::Chinese;
    }
    if (name == QLatin1String("en")) {
        return WindowLanguage::English;
    }
    return std::nullopt;
}

WindowLanguage languageOf(const QLocale& locale) {
    if (locale.language() == QLocale::C) {
        return WindowLanguage::Chinese;
    }
    for (const QString& tag : locale.uiLanguages()) {
        // Keeps only the language part, whichever separator is used: "zh-Hans-CN" gives "zh" and
        // "en_US" gives "en".
        const QString language = tag.section(u'-', 0, 0).section(u'_', 0, 0);
        if (language == QLatin1String("zh") || language == QLatin1String("C") ||
            language == QLatin1String("POSIX")) {
            return WindowLanguage::Chinese;
        }
        if (language == QLatin1String("en")) {
            return WindowLanguage::English;
        }
    }
    return WindowLanguage::English;
}

WindowLanguage currentWindowLanguage() {
    return spoken;
}

WindowTranslations::WindowTranslations(WindowLanguage language) : before_(spoken) {
    spoken = language;
    const QString qtTranslations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto qt = std::make_unique<QTranslator>();
    if (language == WindowLanguage::Chinese) {
        // Our texts are Chinese already; only Qt's own buttons and dialogs need translating.
        if (qt->load(chineseLocaleFor(QLocale::system()), QStringLiteral("qtbase"),
                     QStringLiteral("_"), qtTranslations)) {
            install(std::move(qt));
        }
        return;
    }
    auto ours = std::make_unique<QTranslator>();
    // A translation that fails to load is passed over; the language still counts as English.
    if (ours->load(QStringLiteral(":/i18n/velmor-bintool_en.qm"))) {
        install(std::move(ours));
    }
    if (qt->load(QStringLiteral("qtbase_en"), qtTranslations)) {
        install(std::move(qt));
    }
}

WindowTranslations::~WindowTranslations() {
    spoken = before_;
    for (const auto& translator : installed_) {
        QCoreApplication::removeTranslator(translator.get());
    }
}

void WindowTranslations::install(std::unique_ptr<QTranslator> translator) {
    QCoreApplication::installTranslator(translator.get());
    // The application holds only a bare pointer, so the translator must live here until the
    // destructor has removed it.
    installed_.push_back(std::move(translator));
}

}  // namespace bintool::ui
