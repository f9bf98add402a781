// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The language the windows speak: Chinese, in which their texts are written, or English from
// the translation built into the program. Qt's own dialogs follow through Qt's translations.

#include <QLocale>
#include <QString>
#include <QTranslator>
#include <memory>
#include <optional>
#include <vector>

namespace bintool::ui {

enum class WindowLanguage { Chinese, English };

// "zh" or "en", as --language takes them; nothing for any other word.
std::optional<WindowLanguage> languageNamed(const QString& name);

// The first of the locale's UI languages that is Chinese, English, C or POSIX decides:
// Chinese for Chinese and for C/POSIX, so that a bare system shows the windows as designed;
// English when none of them is.
WindowLanguage languageOf(const QLocale& locale);

// The language the windows speak now: the one installed last while it lives, else Chinese,
// the language the windows are written in.
WindowLanguage currentWindowLanguage();

// Installs the translators for a language into the application while it lives.
class WindowTranslations {
public:
    explicit WindowTranslations(WindowLanguage language);
    ~WindowTranslations();
    WindowTranslations(const WindowTranslations&) = delete;
    WindowTranslations& operator=(const WindowTranslations&) = delete;

private:
    void install(std::unique_ptr<QTranslator> translator);

    std::vector<std::unique_ptr<QTranslator>> installed_;
    WindowLanguage before_;
};

}  // namespace bintool::ui
