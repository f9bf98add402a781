// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/channels_command.h"

#include <cctype>
#include <ostream>

#include "channels/enigma2/enigma2_rows.h"
#include "channels/enigma2/enigma2_source.h"
#include "channels/readback/export_channels.h"
#include "cli/channel_list_json.h"
#include "cli/cli_app.h"
#include "compose/compose_files.h"
#include "image/image_document.h"
#include "text/atomic_file.h"
#include "text/file_identity.h"

namespace bintool::cli {
namespace {

// --format wins; otherwise the output file's extension; CSV on stdout.
WorkbookFormat chosenFormat(const std::string& format, const std::string& path) {
    std::string name = format;
    if (name.empty()) {
        const auto dot = path.rfind('.');
        name = path.empty() ? "csv" : dot == std::string::npos ? "" : path.substr(dot + 1);
        for (char& c : name) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    if (name == "csv") {
        return WorkbookFormat::Csv;
    }
    if (name == "xlsx") {
        return WorkbookFormat::Xlsx;
    }
    if (name == "ods") {
        return WorkbookFormat::Ods;
    }
    return WorkbookFormat::Unknown;
}

// The sheet in the format asked for, to the output file or to standard output.
int writeSheet(const WrittenSheet& sheet, WorkbookFormat format, const std::string& outputPath,
               std::ostream& out, std::ostream& err) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!encodeWorkbook(format, sheet, bytes, error)) {
        err << "Cannot write the channel list: " << error << '\n';
        return kExitRefused;
    }
    if (outputPath.empty()) {
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        return kExitOk;
    }
    const Outcome written = writeFileAtomically(outputPath, bytes);
    if (!written) {
        err << written.message()->text << '\n';
        return kExitRefused;
    }
    return kExitOk;
}

}  // namespace

ChannelsCommand::ChannelsCommand(CLI::App& app)
    : Command(app.add_subcommand(
          "channels",
          "Export the channel database of a flash image, or an Enigma2 source, as a workbook")),
      selection_(command_, {"bouquet", "position", "service-type", "free-only"}) {
    command_
        ->add_option("IMAGE", imagePath_,
                     "Flash image (.bin), or Enigma2 settings (folder, lamedb or lamedb5), to read")
        ->required();
    command_->add_option("-o,--output", outputPath_, "Workbook to write (CSV on stdout without)");
    command_->add_option("--format", format_, "Workbook format (else the output's extension)")
        ->check(CLI::IsMember({"csv", "xlsx", "ods"}));
    command_->add_flag("--json", json_, "Print the channel list as one JSON object");
}

int ChannelsCommand::execute(std::ostream& out, std::ostream& err) const {
    const WorkbookFormat format = chosenFormat(format_, outputPath_);
    if (format == WorkbookFormat::Unknown) {
        err << "Cannot tell the workbook format of \"" << outputPath_
            << "\": name it .csv, .xlsx or .ods, or give --format.\n";
        return kExitUsage;
    }
    if (!outputPath_.empty() && sameFile(outputPath_, imagePath_)) {
        err << refuseSameFile("workbook", outputPath_, "source image", imagePath_,
                              "choose another output file and try again.")
                   .message()
                   ->text
            << '\n';
        return kExitRefused;
    }
    if (isEnigma2Source(imagePath_)) {
        return exportEnigma2(out, err, format);
    }
    ImageDocument doc;
    const Outcome loaded = doc.LoadSourceImage(imagePath_);
    if (!loaded) {
        err << loaded.message()->text << '\n';
        return kExitRefused;
    }
    const ChannelList list = decodeDatabase(doc.image(), codePage_.codePage());
    const ChannelExport exported = exportChannels(list);
    std::vector<std::string> warnings;
    for (const ListWarning& w : list.warnings) {
        warnings.push_back(w.text());
    }
    for (const RoundTripNote& note : exported.notRoundTripping) {
        warnings.push_back("Will not round trip: " + note.text());
    }
    for (const std::string& w : warnings) {
        err << "Warning: " << w << '\n';
    }
    if (json_) {
        printChannelListJson(list, warnings, out);
        if (outputPath_.empty()) {
            return kExitOk;
        }
    }
    return writeSheet(exported.sheet, format, outputPath_, out, err);
}

int ChannelsCommand::exportEnigma2(std::ostream& out, std::ostream& err,
                                   WorkbookFormat format) const {
    ComposeRequest request;
    std::string error;
    if (!selection_.assign(request, error)) {
        err << error << '\n';
        return kExitUsage;
    }
    Enigma2Files files;
    Enigma2Rows rows;
    if (!readEnigma2Source(imagePath_, files, error, bouquetsNeededBy(request.enigma2)) ||
        !selectEnigma2Rows(files, request.enigma2, rows, error)) {
        err << error << '\n';
        return kExitRefused;
    }
    for (const Enigma2Note& note : rows.notes) {
        err << note.text() << '\n';
    }
    if (json_) {
        printEnigma2Json(rows, codePage_.codePage(), out);
        if (outputPath_.empty()) {
            return kExitOk;
        }
    }
    return writeSheet(channelSheetOf(rows), format, outputPath_, out, err);
}

}  // namespace bintool::cli
