// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/enigma2/enigma2_note.h"

namespace bintool {
namespace {

// Words the notes as English sentences. Enigma2Note::text() chooses a sentence by the note's kind
// and fills in the fields that kind uses, so a field left unset for its kind shows up as a 0 or an
// empty text. The line problems, the reasons for leaving out and the refused values are fragments
// without a final period, because text() sets them inside longer sentences and closes those
// itself. textsOf() does the same for a whole list and keeps its order.
std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Only the fragments that quote something use the item. Those starting with "it" or "its" are
// worded to follow the "names no bouquet: " of an index line.
std::string problemText(Enigma2LineProblem problem, const std::string& item) {
    switch (problem) {
        case Enigma2LineProblem::NoCachedValue:
            return quoted(item) + " is no cached value; ignored";
        case Enigma2LineProblem::NoSection:
            return quoted(item) + " is no section; skipped";
        case Enigma2LineProblem::MalformedTransponder:
            return "a malformed transponder; skipped";
        case Enigma2LineProblem::MalformedService:
            return "a malformed service; skipped";
        case Enigma2LineProblem::NeitherTransponderNorService:
            return "neither a transponder nor a service; skipped";
        case Enigma2LineProblem::NoServiceReference:
            return "it is no service reference";
        case Enigma2LineProblem::FromBouquetUnquoted:
            return "its FROM BOUQUET names no file in double quotes";
        case Enigma2LineProblem::NamesNoFile:
            return "it names no file";
        case Enigma2LineProblem::NoUserbouquetFile:
            return quoted(item) + " is no userbouquet file";
    }
    // The switch has no default, so a compiler that checks enum switches can point out a new
    // enumerator without a text. Only a value outside the enum gets here.
    return {};
}

}  // namespace

// The texts are plural noun phrases because they serve twice: in parentheses after "Left out", and
// after a number in the summary, as in "3 services of other types left out".
std::string leftOutText(Enigma2LeftOut reason) {
    switch (reason) {
        case Enigma2LeftOut::UnknownBouquetEntries:
            return "bouquet entries naming no service of the list";
        case Enigma2LeftOut::BouquetMarkers:
            return "bouquet entries that are markers or streams";
        case Enigma2LeftOut::NotOnSatellite:
            return "services not on a satellite";
        case Enigma2LeftOut::OtherTypes:
            return "services of other types";
        case Enigma2LeftOut::NoTransponder:
            return "services on a transponder the list lacks";
        case Enigma2LeftOut::RefusedValues:
            return "services whose values the import refuses";
    }
    return {};
}

// The value matters for the frequency and the symbol rate only. An empty result means nothing was
// refused, and text() tests for that before it adds a colon.
std::string refusedText(Enigma2Refused refused, unsigned value) {
    switch (refused) {
        case Enigma2Refused::None:
            break;
        case Enigma2Refused::NoName:
            return "it has no name";
        case Enigma2Refused::NameStartsWithHash:
            return "its name starts with \"#\"";
        case Enigma2Refused::Frequency:
            // The limits are spelled out here and not taken from the check that refuses the value,
            // so the two have to be changed together.
            return "its frequency " + std::to_string(value) + " MHz is outside 3000 to 13450";
        case Enigma2Refused::SymbolRate:
            return "its symbol rate " + std::to_string(value) + " is outside 1 to 45000";
        case Enigma2Refused::PidAbove8191:
            return "a PID is above 8191";
    }
    return {};
}

std::string Enigma2Note::text() const {
    switch (kind) {
        case Enigma2NoteKind::NoSatellitesXml:
            return "No satellites.xml: satellites are named by their position.";
        case Enigma2NoteKind::SatellitesXmlTooLarge:
            return "satellites.xml is too large; positions are shown as numbers.";
        case Enigma2NoteKind::SatellitesXmlUnreadable:
            return "satellites.xml is no readable XML; positions are shown as numbers.";
        case Enigma2NoteKind::LeftOut: {
            const std::string why = refusedText(refused, value);
            return "Left out (" + leftOutText(leftOut) + "): lamedb line " + std::to_string(line) +
                   ", " + quoted(name) + (why.empty() ? "" : ": " + why) + ".";
        }
        case Enigma2NoteKind::Summary: {
            std::string text = "Enigma2 source: " + std::to_string(satellites) +
                               " satellites and " + std::to_string(programs) + " programs taken";
            // The counts follow in the order they are stored. Two satellites, 150 programs and one
            // reason counted three times give "2 satellites and 150 programs taken; 3 services of
            // other types left out."
            for (const auto& [reason, counted] : leftOutCounts) {
                text += "; " + std::to_string(counted) + " " + leftOutText(reason) + " left out";
            }
            return text + ".";
        }
        case Enigma2NoteKind::LamedbLine:
            return "lamedb line " + std::to_string(line) + ": " + problemText(problem, item) + ".";
        case Enigma2NoteKind::MoreLamedbProblems:
            return "lamedb: " + std::to_string(count) + " more malformed lines or items; skipped.";
        case Enigma2NoteKind::IndexLine:
            // The item already holds the index line itself, so the problem is given the name,
            // which is where an index note keeps the file that is no userbouquet.
            return file + " line " + std::to_string(line) + " (" + quoted(item) +
                   ") names no bouquet: " + problemText(problem, name) + "; skipped.";
        case Enigma2NoteKind::IndexNamesMissing:
            return file + " names " + name + ", which is missing; skipped.";
        case Enigma2NoteKind::NoServiceList:
            return "The Enigma2 service list cannot be read: it is no Enigma2 service list (its "
                   "first line is not \"eDVB services /4/\" or \"eDVB services /5/\").";
        case Enigma2NoteKind::NothingSelected:
            // An empty item means the selection set no option, and the sentence then says "with no
            // option".
            return "No services selected with " + (item.empty() ? "no option" : item) +
                   ": the source holds none of them on a satellite.";
        case Enigma2NoteKind::NoSuchBouquet:
            // The item lists the bouquets there are, so an empty one means that the source has
            // none to offer.
            return "The source has no bouquet " + quoted(name) +
                   (item.empty() ? ": it has none." : "; it has " + item + ".");
        case Enigma2NoteKind::AmbiguousBouquet:
            return "The bouquet name " + quoted(name) + " fits " + std::to_string(count) +
                   " bouquets: " + item + "; give the file name of the one to take.";
    }
    return {};
}

std::vector<std::string> textsOf(const std::vector<Enigma2Note>& notes) {
    std::vector<std::string> texts;
    texts.reserve(notes.size());
    for (const Enigma2Note& note : notes) {
        texts.push_back(note.text());
    }
    return texts;
}

}  // namespace bintool
