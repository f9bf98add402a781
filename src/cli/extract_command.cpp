// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/extract_command.h"

#include <ostream>
#include <string_view>
#include <vector>

#include "channels/readback/export_channels.h"
#include "cli/channel_sheet_output.h"
#include "cli/cli_app.h"
#include "cli/fact_json.h"
#include "cli/path_option.h"
#include "compose/compose_files.h"
#include "compose/image_parts.h"
#include "image/image_document.h"
#include "image/image_facts.h"
#include "text/atomic_file.h"
#include "text/display_path.h"
#include "text/file_identity.h"
#include "text/messages.h"

namespace bintool::cli {
namespace {

// Takes parts out of a flash image and writes each one to the file named for it. execute loads the
// image, builds every requested part in memory as a PartFile, passes the whole set through
// checkOutputs and each target through writeTargetRefusal, and only then starts to write. The
// order carries the guarantee: a refusal in any earlier step comes before the first write, while a
// failure in the last loop leaves the files already written where they are.
struct PartFile {
    std::string_view role;
    // Refers to the command's own path member instead of copying it, so a PartFile must not
    // outlive the command.
    const std::string& path;
    std::vector<std::uint8_t> bytes;
};

// No output may be the image or another output: writing one would destroy the other.
Outcome checkOutputs(const std::string& imagePath, const std::vector<PartFile>& files) {
    // Each file is compared with the image and with the files before it, so every pair is tested
    // once: the third file meets the first and the second.
    for (auto f = files.begin(); f != files.end(); ++f) {
        if (sameFile(f->path, imagePath)) {
            return refuseSameFile(f->role, f->path, "source image", imagePath,
                                  "choose another output file and try again.");
        }
        for (auto earlier = files.begin(); earlier != f; ++earlier) {
            if (sameFile(f->path, earlier->path)) {
                return refuseSameFile(f->role, f->path, earlier->role, earlier->path,
                                      "choose another output file and try again.");
            }
        }
    }
    return Outcome::success();
}

// Copies the characters byte for byte and adds no terminator, so the file holds exactly the text.
std::vector<std::uint8_t> bytesOf(const std::string& text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

}  // namespace

// The parser is bound to the members themselves and fills them while it parses. Only IMAGE is
// required here; that at least one part is named is a rule across four options, which execute
// checks.
ExtractCommand::ExtractCommand(CLI::App* command) : Command(command) {
    addPathOption(*command_, "IMAGE", imagePath_, "Flash image (.bin) to take the parts from")
        ->required();
    addPathOption(*command_, "--logo", logoPath_,
                  "Logo file to write (the used logo bytes, then 'E')");
    addPathOption(*command_, "--font", fontPath_,
                  "Font file to write (the used font bytes, then 'F')");
    addPathOption(*command_, "--channels", channelsPath_,
                  "Channel sheet to write (.xlsx, .ods or .csv), as channels -o writes it");
    addPathOption(*command_, "--settings", settingsPath_,
                  "Settings to write as JSON, the object info --json prints for them");
}

int ExtractCommand::execute(std::ostream& /*out*/, std::ostream& err) const {
    // An empty path means the option was not given, since addPathOption refuses an empty value on
    // the command line.
    if (logoPath_.empty() && fontPath_.empty() && channelsPath_.empty() && settingsPath_.empty()) {
        err << "Name at least one part to write: --logo, --font, --channels or --settings.\n";
        return kExitUsage;
    }
    // Settled before the image is loaded, so a bad sheet name is a usage error that costs no read.
    // The format counts only when a sheet was asked for, hence the test of the path beside it.
    const WorkbookFormat format = chosenSheetFormat("", channelsPath_);
    if (!channelsPath_.empty() && format == WorkbookFormat::Unknown) {
        err << "Cannot tell the workbook format of \"" << displayPath(channelsPath_)
            << "\": name it .csv, .xlsx or .ods.\n";
        return kExitUsage;
    }
    ImageDocument doc;
    if (const Outcome loaded = doc.LoadSourceImage(imagePath_); !loaded) {
        err << loaded.message()->text << '\n';
        return kExitRefused;
    }
    const FlashImage& image = doc.image();
    // Every file is made in memory first: a part that cannot be made leaves no file written.
    std::vector<PartFile> files;
    const std::pair<const std::string&, const TaggedFileKind&> regions[] = {{logoPath_, kLogoFile},
                                                                            {fontPath_, kFontFile}};
    for (const auto& [path, kind] : regions) {
        if (path.empty()) {
            continue;
        }
        // Asked before taggedFileBytes takes the bytes; one region that cannot be taken ends the
        // run, even if the other could be.
        if (const Outcome takable = regionCanBeTaken(image, kind); !takable) {
            err << takable.message()->text << '\n';
            return kExitRefused;
        }
        files.push_back({kind.tag == kLogoFile.tag ? "logo file" : "font file", path,
                         taggedFileBytes(image, kind)});
    }
    if (!channelsPath_.empty()) {
        const ChannelList list = decodeDatabase(image, codePage_.codePage());
        const ChannelExport exported = exportChannels(list);
        // Warnings do not stop the export: the sheet is still encoded and the exit code is
        // unaffected.
        for (const std::string& w : exportWarnings(list, exported)) {
            err << "Warning: " << w << '\n';
        }
        // The workbook is encoded straight into the element in the vector. The reference holds
        // because nothing is added to `files` before its last use.
        PartFile& sheet = files.emplace_back(PartFile{"workbook", channelsPath_, {}});
        if (std::string error; !encodeWorkbook(format, exported.sheet, sheet.bytes, error)) {
            err << "Cannot write the channel list: " << error << '\n';
            return kExitRefused;
        }
    }
    if (!settingsPath_.empty()) {
        JsonWriter json;
        // The empty key makes the settings a top-level object without a name.
        writeFacts(json, {}, describeImage(image, codePage_.codePage()).settings);
        files.push_back({"settings file", settingsPath_, bytesOf(json.str() + '\n')});
    }
    if (const Outcome distinct = checkOutputs(imagePath_, files); !distinct) {
        err << distinct.message()->text << '\n';
        return kExitRefused;
    }
    // All targets are looked at before the first is written, so a refusal of the second does not
    // leave the first already replaced.
    for (const PartFile& file : files) {
        if (const auto refused = writeTargetRefusal(file.path)) {
            err << refused->text << '\n';
            return kExitRefused;
        }
    }
    // Paths written so far, for the message of a later failure: if the font fails after the logo,
    // it holds the logo's path.
    std::vector<std::string> done;
    for (const PartFile& file : files) {
        if (const Outcome written = writeFileAtomically(file.path, file.bytes); !written) {
            err << messages::cannotWriteAfter(file.path, written.message()->reason, done) << '\n';
            return kExitRefused;
        }
        done.push_back(file.path);
    }
    return kExitOk;
}

}  // namespace bintool::cli
