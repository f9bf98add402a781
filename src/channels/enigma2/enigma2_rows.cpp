// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/enigma2/enigma2_rows.h"

#include <algorithm>
#include <map>
#include <span>

#include "channels/accepted_values.h"
#include "channels/enigma2/enigma2_bouquets.h"
#include "channels/enigma2/enigma2_lamedb.h"
#include "channels/enigma2/enigma2_satellites.h"
#include "text/display_path.h"
#include "text/unicode_text.h"

namespace bintool {
namespace {

// Selects services from a lamedb and writes them as the text rows an import takes. Selector::run()
// parses the list, gathers candidates from all of it or from one bouquet, and passes each to
// take(), which files it under a satellite, records why it is left out, or drops it when it was
// not asked for. Rows are written only after the last candidate, because programs of one satellite
// may lie far apart in the list while its row must stand directly before them. The counts
// collected on the way end in the summary note.
constexpr int kTvTypes[] = {1, 17, 22, 25, 31, 32, 134, 195};
constexpr int kRadioTypes[] = {2, 10};
constexpr unsigned kMaxPid = 8191;
constexpr std::size_t kNamedWarnings = 20;  // per kind; the rest are counted

bool isOneOf(int type, std::span<const int> types) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

// Rounds to the nearest thousand, halves up: 11778499 gives 11778 and 11778500 gives 11779. The
// sum is made in 64 bits so that adding 500 cannot wrap.
unsigned roundedThousandth(std::uint32_t value) {
    return static_cast<unsigned>((std::uint64_t{value} + 500) / 1000);
}

// The selection as command-line options; empty for none.
std::string optionsOf(const Enigma2Selection& s) {
    std::string text;
    if (s.bouquet) {
        text += " --bouquet " + displayPath(*s.bouquet);
    }
    for (const int position : s.positions) {
        text += " --position " + orbitalPositionText(position);
    }
    if (s.type != Enigma2ServiceType::All) {
        text += s.type == Enigma2ServiceType::Tv ? " --service-type tv" : " --service-type radio";
    }
    if (s.freeOnly) {
        text += " --free-only";
    }
    // Each option was added with a space before it; the first one is cut off here.
    return text.empty() ? text : text.substr(1);
}

// One satellite row to be: a position has two of them when it carries both C band and other
// services. programs and origins grow together, entry for entry.
struct Satellite {
    int position = 0;
    bool cBand = false;
    std::vector<std::vector<std::string>> programs;
    std::vector<std::string> origins;  // of the programs
};

// Keeps references to its arguments, so they must outlive it, and adds to its output without
// clearing it, so each selection needs a new one.
class Selector {
public:
    Selector(const Enigma2Files& files, const Enigma2Selection& selection, Enigma2Rows& out)
        : files_(files), selection_(selection), out_(out) {}

    bool run(Enigma2Note& problem) {
        std::string why;
        auto lamedb = parseLamedb(files_.lamedb, why);
        if (!lamedb) {
            problem = Enigma2Note(Enigma2NoteKind::NoServiceList);
            return false;
        }
        lamedb_ = std::move(*lamedb);
        if (files_.satellitesXml.empty()) {
            out_.notes.emplace_back(Enigma2NoteKind::NoSatellitesXml);
        } else {
            names_ = parseSatellitesXml(files_.satellitesXml, out_.notes);
        }
        // These point into lamedb_.services, which must not change from here on.
        std::vector<const Enigma2Service*> candidates;
        if (!candidatesOf(candidates, problem)) {
            return false;
        }
        for (const Enigma2Service* service : candidates) {
            take(*service);
        }
        // Checked before any row is written, so a failed selection adds no rows, though notes and
        // left-out entries may already be in the output.
        if (out_.programs == 0) {
            problem = Enigma2Note(Enigma2NoteKind::NothingSelected);
            problem.item = optionsOf(selection_);
            return false;
        }
        for (const Satellite& s : satellites_) {
            out_.rows.push_back(satelliteRow(s));
            out_.rows.insert(out_.rows.end(), s.programs.begin(), s.programs.end());
            // Each row gets one origin, in the same order, so an index into the rows also fits the
            // origins.
            out_.origins.push_back("satellite " + orbitalPositionText(s.position) +
                                   (s.cBand ? " (C band)" : " (Ku band)"));
            out_.origins.insert(out_.origins.end(), s.origins.begin(), s.origins.end());
        }
        out_.satellites = satellites_.size();
        report();
        return true;
    }

private:
    // Without a bouquet the candidates are in file order. With one they follow the bouquet, and a
    // service it names twice is a candidate twice.
    bool candidatesOf(std::vector<const Enigma2Service*>& candidates, Enigma2Note& problem) {
        if (!selection_.bouquet) {
            for (const Enigma2Service& s : lamedb_.services) {
                candidates.push_back(&s);
            }
            return true;
        }
        const Enigma2Bouquet* chosen = findBouquet(files_.bouquets, *selection_.bouquet, problem);
        if (!chosen) {
            return false;
        }
        std::map<Enigma2ServiceRef, const Enigma2Service*> byRef;
        for (const Enigma2Service& s : lamedb_.services) {
            // Of services sharing type, sid and transponder the first in the file is kept.
            byRef.try_emplace(Enigma2ServiceRef{s.type, s.sid, s.transponder}, &s);
        }
        skipped(Enigma2LeftOut::BouquetMarkers, chosen->skipped);
        for (const Enigma2ServiceRef& ref : chosen->services) {
            const auto found = byRef.find(ref);
            if (found == byRef.end()) {
                // Only counted: there is no service whose line and name a note could give.
                ++skipped_[Enigma2LeftOut::UnknownBouquetEntries];
                continue;
            }
            candidates.push_back(found->second);
        }
        return true;
    }

    // The order of the checks decides what is reported. A missing transponder, one that is no
    // satellite's and another type are recorded even for services the selection would not want;
    // refused values are recorded only for wanted ones.
    void take(const Enigma2Service& s) {
        const auto transponder = lamedb_.transponders.find(s.transponder);
        if (transponder == lamedb_.transponders.end()) {
            skip(Enigma2LeftOut::NoTransponder, s);
            return;
        }
        const Enigma2Transponder& t = transponder->second;
        if (!t.satellite) {
            skip(Enigma2LeftOut::NotOnSatellite, s);
            return;
        }
        const bool tv = isOneOf(s.type, kTvTypes);
        if (!tv && !isOneOf(s.type, kRadioTypes)) {
            skip(Enigma2LeftOut::OtherTypes, s);
            return;
        }
        // An empty list of positions means no limit. A position has to match to the tenth of a
        // degree.
        if ((selection_.type == Enigma2ServiceType::Tv && !tv) ||
            (selection_.type == Enigma2ServiceType::Radio && tv) ||
            (selection_.freeOnly && s.scrambled) ||
            (!selection_.positions.empty() &&
             std::find(selection_.positions.begin(), selection_.positions.end(), t.position) ==
                 selection_.positions.end())) {
            return;  // not asked for
        }
        const unsigned fre = roundedThousandth(t.frequencyKHz);
        const unsigned symbolRate = roundedThousandth(t.symbolRate);
        const auto cache = [&](int index) -> std::optional<unsigned> {
            const auto found = s.cache.find(index);
            return found == s.cache.end() ? std::nullopt : std::optional<unsigned>(found->second);
        };
        const unsigned video = cache(0).value_or(0);
        // Item 1 is preferred and item 4 steps in when it is absent, else 0. An item that is
        // present with value 0 counts as present.
        const unsigned audio = cache(1).value_or(cache(4).value_or(0));
        // Without an item 3 the video PID is used: with only item 0 at 0x1ff, both are 511.
        const unsigned pcr = cache(3).value_or(video);
        // Receivers do not show control codes (the DVB emphasis marks U+0086 and U+0087
        // among them), so the image does not hold them either.
        const std::string name = withoutControlCodes(s.name);
        Enigma2Refused refused = Enigma2Refused::None;
        unsigned value = 0;
        // The "#" marks satellite rows, so a program with such a name would be read as one. Only
        // the first failing check is reported.
        if (name.empty() || name.starts_with('#')) {
            refused = name.empty() ? Enigma2Refused::NoName : Enigma2Refused::NameStartsWithHash;
        } else if (!isAcceptedFre(fre)) {
            refused = Enigma2Refused::Frequency;
            value = fre;
        } else if (!isAcceptedSymbolRate(symbolRate)) {
            refused = Enigma2Refused::SymbolRate;
            value = symbolRate;
        } else if (video > kMaxPid || audio > kMaxPid || pcr > kMaxPid) {
            refused = Enigma2Refused::PidAbove8191;
        }
        if (refused != Enigma2Refused::None) {
            skip(Enigma2LeftOut::RefusedValues, s, refused, value);
            return;
        }
        // Called after all checks, so no satellite is created without a program. The reference
        // holds only until the next satellite is added, which may move them.
        Satellite& satellite = satelliteFor(t.position, fre < 5000);
        satellite.origins.push_back("lamedb line " + std::to_string(s.line) + ", service \"" +
                                    displayPath(name) + "\"");
        // channelListOf() reads these cells by index, so their order is fixed. Polarisations 0 and
        // 2 become "H", 1 and 3 "V"; bit 0x2 of the flags sets the cell read as hide.
        satellite.programs.push_back(
            {name, std::to_string(fre), std::to_string(symbolRate),
             t.polarisation % 2 == 0 ? "H" : "V", std::to_string(video), std::to_string(audio),
             std::to_string(pcr), s.scrambled ? "1" : "0", (s.flags & 0x2) != 0 ? "1" : "0", "0"});
        ++out_.programs;
    }

    // Satellites stay in the order in which their first program was taken.
    Satellite& satelliteFor(int position, bool cBand) {
        for (Satellite& s : satellites_) {
            if (s.position == position && s.cBand == cBand) {
                return s;
            }
        }
        return satellites_.emplace_back(Satellite{position, cBand, {}, {}});
    }

    std::vector<std::string> satelliteRow(const Satellite& s) const {
        const auto named = names_.find(s.position);
        // Without a name from satellites.xml the position serves as one: 192 gives "#19.2E".
        const std::string name =
            named != names_.end() ? named->second : orbitalPositionText(s.position);
        const char* low = s.cBand ? "5150" : "9750";
        const char* high = s.cBand ? "5150" : "10600";
        return {"#" + name, std::to_string(s.position), low, high, "0", "0", "0", "0"};
    }

    void skip(Enigma2LeftOut reason, const Enigma2Service& s,
              Enigma2Refused refused = Enigma2Refused::None, unsigned value = 0) {
        // Each left-out service goes into this list, but only the first 20 for a reason get a note
        // of their own; with 25 the summary still says 25.
        out_.leftOut.push_back({reason, s.line, s.name, refused, value});
        if (++skipped_[reason] <= kNamedWarnings) {
            Enigma2Note note(Enigma2NoteKind::LeftOut);
            note.leftOut = reason;
            note.refused = refused;
            note.line = s.line;
            note.value = value;
            note.name = displayPath(s.name);
            out_.notes.push_back(std::move(note));
        }
    }
    void skipped(Enigma2LeftOut kind, std::size_t count) {
        // Indexing the map would create an entry even for 0, and the summary would then list "0
        // bouquet entries".
        if (count > 0) {
            skipped_[kind] += count;
        }
    }

    void report() {
        out_.notes.insert(out_.notes.end(), files_.warnings.begin(), files_.warnings.end());
        out_.notes.insert(out_.notes.end(), lamedb_.warnings.begin(), lamedb_.warnings.end());
        Enigma2Note summary(Enigma2NoteKind::Summary);
        summary.satellites = out_.satellites;
        summary.programs = out_.programs;
        // The map is sorted by its key, which gives the enum order that leftOutCounts promises.
        summary.leftOutCounts.assign(skipped_.begin(), skipped_.end());
        out_.notes.push_back(std::move(summary));
    }

    const Enigma2Files& files_;
    const Enigma2Selection& selection_;
    Enigma2Rows& out_;
    Enigma2Lamedb lamedb_;
    std::map<int, std::string> names_;
    std::vector<Satellite> satellites_;
    std::map<Enigma2LeftOut, std::size_t> skipped_;
};

}  // namespace
bool selectEnigma2Rows(const Enigma2Files& files, const Enigma2Selection& selection,
                       Enigma2Rows& out, Enigma2Note& problem) {
    return Selector(files, selection, out).run(problem);
}

bool selectEnigma2Rows(const Enigma2Files& files, const Enigma2Selection& selection,
                       Enigma2Rows& out, std::string& error) {
    // Same selection for callers that want the reason as text; the error is left untouched on
    // success.
    Enigma2Note problem;
    if (!selectEnigma2Rows(files, selection, out, problem)) {
        error = problem.text();
        return false;
    }
    return true;
}

}  // namespace bintool
