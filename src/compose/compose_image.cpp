// SPDX-License-Identifier: GPL-3.0-or-later
#include "compose/compose_image.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <mutex>
#include <tuple>

#include "channels/sheet/channel_importer.h"
#include "channels/sheet/error_log.h"
#include "channels/sources/channel_source_kind.h"
#include "compose/compose_files.h"
#include "compose/compose_options.h"
#include "compose/image_parts.h"
#include "compose/order_like_reference.h"
#include "compose/parts_taken.h"
#include "text/ascii_case.h"
#include "text/display_path.h"
#include "text/file_identity.h"
#include "text/messages.h"

namespace bintool {
namespace {

// A name from the image's own list, or its 0-based position in that list, read whole.
std::optional<std::uint8_t> menuLanguageIndex(const std::vector<std::string>& languages,
                                              const std::string& wanted) {
    // A name made only of digits is read as a position, so it never falls through to the name
    // search. With five languages, "2" gives 2, while "7" gives nothing. The cast to unsigned char
    // keeps isdigit defined for the bytes of a UTF-8 name.
    if (!wanted.empty() && std::all_of(wanted.begin(), wanted.end(),
                                       [](unsigned char c) { return std::isdigit(c) != 0; })) {
        std::size_t index = 0;
        const auto [end, ec] = std::from_chars(wanted.data(), wanted.data() + wanted.size(), index);
        // An overflowing number sets ec and so counts as not found, the same as one past the end
        // of the list. The end check makes sure the whole text was consumed.
        if (ec == std::errc() && end == wanted.data() + wanted.size() && index < languages.size()) {
            return static_cast<std::uint8_t>(index);
        }
        return std::nullopt;
    }
    for (std::size_t i = 0; i < languages.size(); ++i) {
        // An empty text matches nothing, even if the image's list holds an empty name. Among equal
        // names the first one wins.
        if (!wanted.empty() && equalsIgnoringCase(languages[i], wanted)) {
            return static_cast<std::uint8_t>(i);
        }
    }
    return std::nullopt;
}

// Warnings and lost names start empty; callers that have some add them to the result afterwards.
ComposeResult ended(ComposeResult::End end, std::vector<std::string> lines) {
    return ComposeResult{end, std::move(lines), {}, {}};
}

// An outcome without a message gives a refusal with no lines, so callers can't count on a first
// line being there.
ComposeResult refused(const Outcome& outcome) {
    std::vector<std::string> lines;
    if (outcome.message()) {
        lines.push_back(outcome.message()->text);
    }
    return ended(ComposeResult::End::Refused, std::move(lines));
}

// The settings, as a user sets them in the custom configuration.
std::optional<ComposeResult> applySettings(const ComposeRequest& request, ImageDocument& doc) {
    // An empty return means the compose goes on. A result means it stops, and settings changed
    // before that point stay in the document, which the caller then drops without writing it.
    FlashImage& image = doc.image();
    ImageSettings& settings = doc.settings();
    // The check comes before the first setter, as all of them write into the image's settings
    // block. It is skipped when no setting is given, so an image without the block can still take
    // a logo, a font or channels.
    if (request.settingsGiven() && !settingsBlockFitsImage(image)) {
        return ended(ComposeResult::End::Refused, {std::string(messages::kNoSettingsBlock)});
    }
    if (request.tvMode) {
        settings.SetTvMode(image, *request.tvMode);
    }
    if (request.menuLanguage) {
        // The language is resolved here and not when the option is parsed, because the names and
        // their positions come from the loaded image.
        const auto languages = settings.languageList(image);
        const auto index = menuLanguageIndex(languages, *request.menuLanguage);
        if (!index) {
            return ended(
                ComposeResult::End::UsageError,
                {"--menu-language: \"" + displayPath(*request.menuLanguage) +
                 "\" is not one of this image's languages (" + languageListText(languages) + ")."});
        }
        settings.SetMenuLanguage(image, *index);
    }
    if (request.osd) {
        settings.SetOsdTransparency(image, *request.osd);
    }
    if (request.volume) {
        settings.SetVolume(image, *request.volume);
    }
    if (request.softwareVersion) {
        std::string text;
        std::string error;
        // Encoding comes first, so text the code page can't hold or that is too long never reaches
        // the image. It counts as a usage error: the option's value is at fault, not a file.
        if (!encodeSoftwareVersionOption(*request.softwareVersion, request.codePage, text, error)) {
            return ended(ComposeResult::End::UsageError, {error});
        }
        settings.CommitSoftwareVersion(image, text, request.codePage);
    }
    return std::nullopt;
}

// The channel list takes the reference's order as the editor's command and "应用到映像" give
// it; what it matched is said beside the other notes.
std::optional<ComposeResult> orderLike(const ComposeRequest& request, ImageDocument& doc,
                                       std::vector<std::string>& notes) {
    // The caller must make sure that orderLike is set, since it is dereferenced unchecked. This
    // runs after the import, so the order is applied to the list the new image will hold.
    const std::string& path = *request.orderLike;
    const ChannelSourceRead reference =
        readChannelSource(path, referenceSourceOptions(request.codePage, request.enigma2));
    ComposeResult stopped;
    // Both failures, an unreadable reference and an ordering that is refused, meet below the
    // chain, where the notes gathered so far are moved into the result. On success the notes stay
    // with the caller and gain one line.
    if (!reference.ok) {
        stopped = ended(ComposeResult::End::Refused, referenceRefusalLines(path, reference));
    } else if (const ListOrdering ordered = orderImageLike(doc, reference.list, request.codePage);
               !ordered.outcome) {
        stopped = refused(ordered.outcome);
    } else {
        notes.push_back(referenceSummaryLine(path, ordered.summary));
        return std::nullopt;
    }
    stopped.warnings = std::move(notes);
    return stopped;
}

}  // namespace

ComposeResult composeImage(const ComposeRequest& request) {
    // The inputs live only for this call, so each single compose reads its files afresh. A batch
    // passes its own inputs to the other overload.
    DiskInputs inputs;
    return composeImage(request, inputs);
}

ComposeResult composeImage(const ComposeRequest& given, ComposeInputs& inputs) {
    // From here on the request holds the parts that "from" fills in, while `given` keeps what the
    // user spelled out. Both are needed: the first to do the work, the second to tell which parts
    // were taken from that image.
    const ComposeRequest request = withPartsFrom(given);
    const ChannelSourceKind channelKind =
        request.channels ? channelSourceKind(*request.channels) : ChannelSourceKind::Workbook;
    // File clashes are refused before anything is loaded or written. Options not given are passed
    // as empty strings or empty lists. A channel source can consist of several files, so its whole
    // file list is passed and not just its path.
    if (const Outcome distinct = checkComposeFiles(
            {request.source, request.output, request.logo.value_or(""), request.font.value_or(""),
             request.channels.value_or(""), request.errorLog.value_or(""), channelKind,
             request.channels ? channelSourceFiles(*request.channels, channelKind)
                              : std::vector<std::string>{},
             request.settingsFrom.value_or(""),
             request.orderLike
                 ? channelSourceFiles(*request.orderLike, channelSourceKind(*request.orderLike))
                 : std::vector<std::string>{},
             given.from.value_or("")});
        !distinct) {
        return refused(distinct);
    }
    ImageDocument doc;
    if (const Outcome loaded = inputs.loadSource(doc, request.source); !loaded) {
        return refused(loaded);
    }
    // This asks `given` and not `request`, in which the filled-in parts look the same as those the
    // user named.
    const PartsFrom fromGives = partsFrom(given);
    std::vector<std::string> taken;  // what --from took, said before the success line
    SettingsPart settingsTaken;
    // Settings from another image go in before the single options, so that an option given as well
    // overwrites the value taken. Swapping the two steps would let the image win over the user.
    if (const Outcome took = takeSettingsFrom(request, inputs, doc, settingsTaken); !took) {
        return refused(took);
    }
    if (fromGives.settings && !settingsTaken.empty()) {
        taken.push_back(settingsTakenLine(*request.settingsFrom, settingsTaken));
    }
    // Settings that could not be taken don't stop the compose. Their lines are kept here and
    // become warnings once the image is written.
    const std::vector<std::string> settingsLeftOut =
        request.settingsFrom ? settingsLeftOutLines(*request.settingsFrom, settingsTaken)
                             : std::vector<std::string>{};
    if (auto stopped = applySettings(request, doc)) {
        return std::move(*stopped);
    }
    // The tuple holds references to the request's paths and to the file kinds, so the array must
    // not outlive them. The last field says whether the part came through "from" and needs a line
    // of its own.
    const std::tuple<const std::optional<std::string>&, const TaggedFileKind&, bool> regions[] = {
        {request.logo, kLogoFile, fromGives.logo}, {request.font, kFontFile, fromGives.font}};
    for (const auto& [path, kind, fromImage] : regions) {
        if (path) {
            if (const Outcome placed = inputs.placeTagged(doc, kind, *path); !placed) {
                return refused(placed);
            }
            if (fromImage) {
                taken.push_back(regionTakenLine(doc, kind, *path));
            }
        }
    }
    // Rows of a batch that share a log take turns with it until the stale one is removed.
    std::unique_lock<std::mutex> logHeld;
    std::string staleLogPath;
    std::vector<std::string> notes;     // what an Enigma2 source gave, an image's warnings
    std::vector<std::string> rowNames;  // where its rows came from
    NameLoss lostNames;
    if (request.channels) {
        ChannelImporter importer;
        // The earlier log goes only once the image is saved, so a failed save keeps it. An
        // image or Enigma2 source has a log only where the user names one: its lines go to
        // stderr.
        const bool writeLog = channelKind == ChannelSourceKind::Workbook || request.errorLog;
        // The importer gets a pointer to rowNames, which is still empty here. The callback below
        // fills it when the importer asks for the sheet.
        const ImportRequest import{*request.channels,
                                   !request.strictNames,
                                   request.errorLog.value_or(""),
                                   true,
                                   request.codePage,
                                   writeLog,
                                   &rowNames};
        const std::string logPath = request.errorLog.value_or(errorLogPathFor(*request.channels));
        // The lock is declared outside this block so that it lasts until the function returns,
        // past the removal of the stale log. With DiskInputs it is empty and locks nothing.
        logHeld = inputs.holdErrorLog(logPath);
        const ImportResult imported =
            importer.Import(doc, import, [&]() -> const SpreadsheetReader& {
                const ChannelSource& source =
                    inputs.channelSource(*request.channels, request.enigma2, request.codePage);
                // Notes and row names are copied because the source belongs to the inputs;
                // DiskInputs reuses one object for each read.
                notes = source.notes;
                rowNames = source.rowNames;
                return source.sheet;
            });
        if (!imported.outcome) {
            // Marking the log tells later composes with the same path that it belongs to this run,
            // so a success there doesn't delete it.
            if (!imported.errorLines.empty() && writeLog) {
                inputs.leaveErrorLog(logPath);
            }
            ComposeResult result = refused(imported.outcome);
            std::vector<std::string> lines = imported.errorLines;
            if (imported.cellsRejected && writeLog) {
                lines.push_back("Rejected cells are listed in " +
                                displayPath(imported.errorLogPath) + ".");
            }
            // The lines end up as the rejected cells, then where the log is, then the reason for
            // the refusal.
            lines.insert(lines.end(), result.lines.begin(), result.lines.end());
            result.lines = std::move(lines);
            result.warnings = std::move(notes);
            return result;
        }
        lostNames = imported.lostNames;
        // The path is only remembered here. Left empty, it means there is nothing to remove after
        // the write.
        if (writeLog && !inputs.errorLogLeft(logPath)) {
            staleLogPath = imported.errorLogPath;
        }
        if (fromGives.channels) {
            taken.push_back(channelsTakenLine(doc, *request.channels));
        }
    }
    if (request.orderLike) {
        if (auto stopped = orderLike(request, doc, notes)) {
            return std::move(*stopped);
        }
    }
    const Outcome written = doc.WriteOutputImage(request.output);
    if (!written) {
        return refused(written);
    }
    // The success message goes last, after the lines on what was taken from other images.
    taken.push_back(written.message()->text);
    ComposeResult composed = ended(ComposeResult::End::Composed, std::move(taken));
    composed.warnings = settingsLeftOut;
    composed.warnings.insert(composed.warnings.end(), notes.begin(), notes.end());
    composed.lostNames = std::move(lostNames);
    // However the two were spelled, the image just written is never taken for the earlier log.
    if (!staleLogPath.empty() && !sameFile(staleLogPath, request.output)) {
        // The image is already saved at this point, so a log that can't be deleted gives a warning
        // and the result stays Composed.
        if (const auto reason = deleteErrorLog(staleLogPath)) {
            composed.warnings.push_back("Warning: the earlier error log \"" +
                                        displayPath(staleLogPath) +
                                        "\" could not be removed: " + *reason + ".");
        }
    }
    return composed;
}

}  // namespace bintool
