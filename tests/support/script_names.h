// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Real channel names in the script of each market's code page, as a technician types them.

#include <array>
#include <string>

namespace bintool::test {

struct ScriptName {
    const char* script;
    unsigned codePage;
    std::string name;     // UTF-8
    std::string foreign;  // UTF-8 text the code page cannot hold
};

inline const std::array<ScriptName, 17> kScriptNames{{
    {"Russian", 1251, "Первый канал", "中"},
    {"Ukrainian", 1251, "Україна 24", "ą"},
    {"Arabic", 1256, "الجزيرة", "中"},
    {"Persian", 1256, "شبکه سه", "ж"},
    {"Hebrew", 1255, "ערוץ הכנסת", "ж"},
    {"Greek", 1253, "Ελληνική ΕΡΤ", "ж"},
    {"Turkish", 1254, "Ağrı Şehir TV", "ж"},
    {"Polish", 1250, "TVP Łódź", "ж"},
    {"Czech", 1250, "Česká televize", "ж"},
    {"Lithuanian", 1257, "Žinių radijas", "ж"},
    {"Vietnamese", 1258, "Truyền hình Việt", "ж"},
    {"Thai", 874, "ไทยรัฐทีวี", "ж"},
    {"Japanese", 932, "ﾃﾚﾋﾞ東京", "한"},
    {"Korean", 949, "한국방송공사", "ไ"},
    {"TraditionalChinese", 950, "中華電視公司", "ไ"},
    {"SimplifiedChinese", 936, "中央电视台", "ไ"},
    {"Western", 1252, "Straße € Sport", "ж"},
}};

}  // namespace bintool::test
