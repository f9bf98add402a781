// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "channels/edit/program_search.h"

namespace bintool {
namespace {

struct P {
    const char* name;
    std::optional<std::size_t> satellite;
    std::uint16_t fre;
    std::uint8_t polarisation;
    std::uint16_t symbolRate;
    std::uint16_t videoPid;
    std::uint16_t audioPid;
    std::uint8_t scramble;
    std::uint8_t hide;
};

// Programs 0…6: one no satellite counts, three on AsiaSat 7, three on ChinaSat 6B; the
// empty satellite "Asia Empty" last.
ChannelList searchedList() {
    ChannelList list;
    list.layout = DatabaseLayout::Grouped;
    for (const char* name : {"AsiaSat 7", "ChinaSat 6B", "Asia Empty"}) {
        ChannelSatellite s;
        s.name = name;
        list.satellites.push_back(s);
    }
    const P programs[] = {{"Above", std::nullopt, 4000, 0, 27500, 1, 2, 0, 0},
                          {"CCTV-1", 0, 3760, 0, 27500, 512, 650, 0, 0},
                          {"ＣＣＴＶ５", 0, 3760, 1, 27500, 513, 651, 1, 0},
                          {"Phoenix", 0, 3840, 0, 30000, 1001, 1002, 0, 1},
                          {"湖南卫视", 1, 3760, 0, 4420, 33, 34, 0, 0},
                          {"ΕΡΤ World", 1, 4000, 1, 4420, 35, 36, 0, 0},
                          {"Первый", 1, 4040, 1, 4420, 37, 512, 1, 1}};
    for (const P& p : programs) {
        ChannelProgram program;
        program.name = p.name;
        program.satellite = p.satellite;
        program.fields.fre = p.fre;
        program.fields.polarisation = p.polarisation;
        program.fields.symbolRate = p.symbolRate;
        program.fields.videoPid = p.videoPid;
        program.fields.audioPid = p.audioPid;
        program.fields.pcrPid = p.videoPid;
        program.fields.scramble = p.scramble;
        program.fields.hide = p.hide;
        list.programs.push_back(program);
    }
    return list;
}

TEST(ProgramSearch, FindsByEveryKindOfWord) {
    const struct {
        const char* query;
        std::vector<std::size_t> hits;
    } cases[] = {
        {"cctv", {1, 2}},          // case- and width-blind
        {"ｃｃｔｖ", {1, 2}},      // a full-width query too
        {"cctv 5", {2}},           // every word, a number in the name
        {"3760", {1, 2, 4}},       // frequency
        {"3760 H", {1, 4}},        // frequency and polarisation
        {"3760v", {2}},            //   written together
        {"３７６０　ｈ", {1, 4}},  //   in full-width characters
        {"4420", {4, 5, 6}},       // symbol rate
        {"sr:27500", {0, 1, 2}},   //   only the symbol rate
        {"27500 4000", {0}},       // both words
        {"pid:512", {1, 6}},       // video, audio or PCR PID, each program once
        {"PID:651", {2}},          //
        {"scrambled", {2, 6}},     // the flag columns' words, in both languages
        {"加密", {2, 6}},          //
        {"Hidden", {3, 6}},        //
        {"隐藏", {3, 6}},          //
        {"asiasat", {1, 2, 3}},    // the satellite's name takes all its programs
        {"asiasat hidden", {3}},   //
        {"chinasat 3760 h", {4}},  //
        {"ερτ", {5}},              // Greek and Cyrillic without regard to case
        {"ПЕРВЫЙ", {6}},           //
        {"湖南", {4}},             //
        {"pid:abc", {}},           // not a PID: a name word no name holds
        {"nowhere", {}},           //
    };
    const ChannelList list = searchedList();
    for (const auto& c : cases) {
        const SearchHits hits = searchPrograms(list, c.query);
        EXPECT_TRUE(hits.active) << c.query;
        EXPECT_EQ(hits.programs, c.hits) << c.query;
    }
}

TEST(ProgramSearch, CountsHitsPerSatelliteAndKnowsNamedSatellites) {
    const ChannelList list = searchedList();
    const SearchHits byFrequency = searchPrograms(list, "4000");
    EXPECT_EQ(byFrequency.perSatellite, (std::vector<std::size_t>{0, 1, 0}));
    EXPECT_EQ(byFrequency.uncounted, 1u);
    // An empty satellite whose name matches still counts as found by its name.
    EXPECT_EQ(searchPrograms(list, "asia").satellitesNamed, (std::vector<char>{1, 0, 1}));
    EXPECT_EQ(searchPrograms(list, "asia hidden").satellitesNamed, (std::vector<char>{0, 0, 0}));
}

TEST(ProgramSearch, NoWordsFindNothing) {
    const SearchHits hits = searchPrograms(searchedList(), " \t ");
    EXPECT_FALSE(hits.active);
    EXPECT_TRUE(hits.programs.empty());
}

TEST(ProgramSearch, FoldsCaseAndWidthOnly) {
    const struct {
        const char* text;
        const char* folded;
    } cases[] = {{"ÀÉÎ Straße", "àéî straße"},
                 {"ＡＢＣ１２３：", "abc123:"},
                 {"中央　台", "中央 台"},  // the ideographic space
                 {"ŁÓDŹ Ωμέγα", "łódź ωμέγα"},
                 {"ÅÄÖ ÑÜÇ", "åäö ñüç"},
                 {"bad \xff\xfe end", "bad \xff\xfe end"}};  // broken bytes kept as they are
    for (const auto& c : cases) {
        EXPECT_EQ(searchFolded(c.text), c.folded) << c.text;
    }
}

TEST(ProgramSearch, HopsRoundTheList) {
    SearchHits hits;
    hits.programs = {1, 3, 5};
    const struct {
        std::optional<std::size_t> from;
        bool forward;
        std::size_t to;
    } cases[] = {{std::nullopt, true, 1},
                 {std::nullopt, false, 5},
                 {3, true, 5},
                 {5, true, 1},
                 {2, true, 3},
                 {1, false, 5},
                 {4, false, 3},
                 {0, false, 5}};
    for (const auto& c : cases) {
        EXPECT_EQ(nextHit(hits, c.from, c.forward), c.to)
            << (c.from ? *c.from : 99) << (c.forward ? " forward" : " back");
    }
    EXPECT_EQ(nextHit(SearchHits{}, 2, true), std::nullopt);
}

}  // namespace
}  // namespace bintool
