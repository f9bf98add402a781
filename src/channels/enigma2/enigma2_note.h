// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What an Enigma2 source gave, what it left out and why nothing could be taken, as data: the
// window words it in its own language; text() says it in the core's own words, as the command
// line prints it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace bintool {

// Why a service or bouquet entry is left out. In the order of their English words: the summary
// has always counted them in that order.
enum class Enigma2LeftOut : std::uint8_t {
    UnknownBouquetEntries,  // bouquet entries naming no service of the list
    BouquetMarkers,         // bouquet entries that are markers or streams
    NotOnSatellite,
    OtherTypes,
    NoTransponder,  // on a transponder the list lacks
    RefusedValues,  // values the import refuses: see Enigma2Refused
};

// Which value of a service the import refuses.
enum class Enigma2Refused : std::uint8_t {
    None,
    NoName,
    NameStartsWithHash,
    Frequency,   // value: MHz
    SymbolRate,  // value
    PidAbove8191,
};

// What is wrong with a line of the lamedb or of a bouquet index.
enum class Enigma2LineProblem : std::uint8_t {
    NoCachedValue,         // item: the c: item
    NoSection,             // item: the line
    MalformedTransponder,  // skipped
    MalformedService,      // skipped
    NeitherTransponderNorService,
    NoServiceReference,   // an index line's
    FromBouquetUnquoted,  // an index line's FROM BOUQUET names no file in double quotes
    NamesNoFile,          // an index line's reference ends without a file name
    NoUserbouquetFile,    // name: the file it names
};

enum class Enigma2NoteKind : std::uint8_t {
    NoSatellitesXml,
    SatellitesXmlTooLarge,
    SatellitesXmlUnreadable,
    LeftOut,             // leftOut, line, name; refused and value for RefusedValues
    Summary,             // satellites, programs, leftOutCounts
    LamedbLine,          // line, problem, item
    MoreLamedbProblems,  // count
    IndexLine,           // file, line, item (the line as shown), problem, name
    IndexNamesMissing,   // file, name
    // Why nothing could be taken.
    NoServiceList,     // the lamedb's first line is no lamedb header
    NothingSelected,   // item: the selection as command-line options, empty for none
    NoSuchBouquet,     // name: as asked for; item: the bouquets there are, empty for none
    AmbiguousBouquet,  // name: as asked for; count; item: each bouquet it fits
};

struct Enigma2Note {
    Enigma2Note() = default;
    explicit Enigma2Note(Enigma2NoteKind kindOf) : kind(kindOf) {}

    Enigma2NoteKind kind = Enigma2NoteKind::NoSatellitesXml;
    Enigma2LeftOut leftOut = Enigma2LeftOut::OtherTypes;
    Enigma2Refused refused = Enigma2Refused::None;
    Enigma2LineProblem problem = Enigma2LineProblem::MalformedService;
    std::size_t line = 0;
    std::size_t count = 0;
    std::size_t satellites = 0;
    std::size_t programs = 0;
    unsigned value = 0;
    std::string file;  // a bouquet index: "bouquets.tv"
    // Texts from the source, control characters escaped as paths are: a service's name, a
    // bouquet file's, the name asked for.
    std::string name;
    std::string item;
    std::vector<std::pair<Enigma2LeftOut, std::size_t>> leftOutCounts;  // in enum order

    bool operator==(const Enigma2Note&) const = default;
    std::string text() const;
};

// "services of other types": the reason the report gives for each service left out.
std::string leftOutText(Enigma2LeftOut reason);
// "its frequency 2000 MHz is outside 3000 to 13450"; empty for None.
std::string refusedText(Enigma2Refused refused, unsigned value);
// The notes' texts, for the command line and the compose report.
std::vector<std::string> textsOf(const std::vector<Enigma2Note>& notes);

}  // namespace bintool
