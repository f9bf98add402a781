// SPDX-License-Identifier: GPL-3.0-or-later
#include "compose/compose_files.h"

#include <span>
#include <string_view>
#include <vector>

#include "channels/sheet/error_log.h"
#include "channels/sheet/import_messages.h"
#include "text/display_path.h"
#include "text/file_identity.h"

namespace bintool {
namespace {

// Compares the files of one compose pairwise and refuses the first harmful overlap. The given
// paths are gathered in one list with the role each plays, which supplies the wording of a
// refusal. The error log is checked against the whole list first, then the output against the
// inputs. The entries refer to the caller's strings, so those must outlive the list.
struct NamedFile {
    std::string_view role;
    const std::string& path;
};

}  // namespace

Outcome refuseSameFile(std::string_view role, const std::string& path, std::string_view otherRole,
                       const std::string& otherPath, std::string_view advice) {
    return Outcome::fileError("The " + std::string(role) + " \"" + displayPath(path) +
                              "\" is the same file as the " + std::string(otherRole) + " \"" +
                              displayPath(otherPath) + "\".\n\nNothing was written; " +
                              std::string(advice));
}

Outcome checkComposeFiles(const ComposeFiles& files) {
    const std::string_view channelRole =
        files.channelKind == ChannelSourceKind::Enigma2 ? "Enigma2 settings file"
        : files.channelKind == ChannelSourceKind::Image ? "channel source image"
                                                        : "workbook";
    // Only a workbook gets a log without one being named.
    const bool logBesideSource = files.channelKind == ChannelSourceKind::Workbook;
    // The order matters: the output check skips the first two entries by position, the source
    // image because it may be overwritten and the output because it would match itself.
    std::vector<NamedFile> named{NamedFile{"source image", files.source},
                                 NamedFile{"output image", files.output},
                                 NamedFile{"logo", files.logo},
                                 NamedFile{"font", files.font},
                                 NamedFile{"settings image", files.settingsFrom},
                                 NamedFile{"--from image", files.from}};
    for (const std::string& path : files.channelFiles) {
        named.push_back(NamedFile{channelRole, path});
    }
    for (const std::string& path : files.referenceFiles) {
        named.push_back(NamedFile{"reference list", path});
    }
    // No channel source means no import, so even a named log is not checked then.
    if (!files.workbook.empty() && (logBesideSource || !files.errorLog.empty())) {
        const std::string log =
            files.errorLog.empty() ? errorLogPathFor(files.workbook) : files.errorLog;
        // A default log path goes through the same checks as a named one.
        if (const auto problem = errorLogPathProblem(log)) {
            return Outcome::failure(import_messages::cannotCreateErrorLog(log, *problem));
        }
        for (const NamedFile& other : named) {
            // Paths not given stay in the list as empty strings and are passed over here.
            if (!other.path.empty() && sameFile(log, other.path)) {
                return refuseSameFile("error log", log, other.role, other.path,
                                      "choose another place for the log and try again.");
            }
        }
    }
    // The inputs the output may not overwrite: all but the source image.
    for (const NamedFile& other : std::span(named).subspan(2)) {
        if (!other.path.empty() && sameFile(files.output, other.path)) {
            return refuseSameFile("output image", files.output, other.role, other.path,
                                  "choose another output file and try again.");
        }
    }
    return Outcome::success();
}

}  // namespace bintool
