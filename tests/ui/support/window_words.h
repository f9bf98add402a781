// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What language a window's text is in: checks the translation suites share.

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <algorithm>

namespace bintool::ui::test {

// Han characters and the full-width punctuation Chinese texts use.
inline bool holdsChinese(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return c.script() == QChar::Script_Han ||
               (c.unicode() >= 0x3000 && c.unicode() <= 0x303F) ||
               (c.unicode() >= 0xFF00 && c.unicode() <= 0xFFEF);
    });
}

// English words of ours; the technical names a Chinese window keeps as they are pass.
inline QStringList englishWords(const QString& text) {
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    static const QStringList kept{
        QStringLiteral("MHz"), QStringLiteral("kS"), QStringLiteral("PID"), QStringLiteral("PCR"),
        QStringLiteral("DiSEqC"), QStringLiteral("Logo"),
        // Enigma2's files and keywords
        QStringLiteral("Enigma"), QStringLiteral("lamedb"), QStringLiteral("satellites"),
        QStringLiteral("xml"), QStringLiteral("XML"), QStringLiteral("userbouquet"),
        QStringLiteral("FROM"), QStringLiteral("BOUQUET")};
    QStringList found;
    for (const auto& match : word.globalMatch(text)) {
        if (!kept.contains(match.captured())) {
            found << match.captured();
        }
    }
    return found;
}

}  // namespace bintool::ui::test
