// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/channels_command.h"

#include <cctype>
#include <ostream>

#include "channels/enigma2_rows.h"
#include "channels/enigma2_source.h"
#include "channels/export_channels.h"
#include "cli/cli_app.h"
#include "cli/json_writer.h"
#include "compose/compose_files.h"
#include "image/image_document.h"
#include "text/atomic_file.h"
#include "text/file_identity.h"

namespace bintool::cli {
namespace {

using Int = std::int64_t;

const char* layoutName(DatabaseLayout layout) {
    return layout == DatabaseLayout::Grouped ? "Grouped" : "Flat";
}

void printJson(const ChannelList& list, const std::vector<std::string>& warnings,
               std::ostream& out) {
    JsonWriter json;
    json.beginObject()
        .value("layout", layoutName(list.layout))
        .value("satelliteCount", Int{list.satelliteCount})
        .value("programCount", Int{list.programCount})
        .value("codePage", Int{list.codePage.number()});
    json.beginArray("satellites");
    for (const ChannelSatellite& s : list.satellites) {
        const SatelliteFields& f = s.fields;
        json.beginObject()
            .value("name", s.name)
            .value("longitude", Int{f.longitude})
            .value("localFre1", Int{f.localFre1})
            .value("localFre2", Int{f.localFre2})
            .value("lnb12V", Int{f.lnb12V})
            .value("tone22K", Int{f.tone22K})
            .value("diseqc", Int{f.diseqc})
            .value("diseqc12", Int{f.diseqc12})
            .value("programCount", Int{s.programCount})
            .endObject();
    }
    json.endArray().beginArray("programs");
    for (const ChannelProgram& p : list.programs) {
        const ProgramFields& f = p.fields;
        json.beginObject();
        if (p.satellite) {
            json.value("satellite", static_cast<Int>(*p.satellite));
        } else {
            json.null("satellite");
        }
        json.value("name", p.name)
            .value("fre", Int{f.fre})
            .value("symbolRate", Int{f.symbolRate})
            .value("polarisation", f.polarisation ? "V" : "H")
            .value("videoPid", Int{f.videoPid})
            .value("audioPid", Int{f.audioPid})
            .value("pcrPid", Int{f.pcrPid})
            .value("scramble", Int{f.scramble})
            .value("hide", Int{f.hide})
            .value("trackMode", Int{f.trackMode});
        if (list.layout == DatabaseLayout::Flat) {
            json.value("localFre1", Int{p.carried.localFre1})
                .value("diseqc", Int{p.carried.diseqc})
                .value("tone22K", Int{p.carried.tone22K});
        }
        json.endObject();
    }
    json.endArray().beginArray("warnings");
    for (const std::string& w : warnings) {
        json.element(w);
    }
    json.endArray().endObject();
    out << json.str() << '\n';
}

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
    std::vector<std::string> warnings = list.warnings;
    for (const std::string& note : exported.notRoundTripping) {
        warnings.push_back("Will not round trip: " + note);
    }
    for (const std::string& w : warnings) {
        err << "Warning: " << w << '\n';
    }
    if (json_) {
        printJson(list, warnings, out);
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
    for (const std::string& note : rows.notes) {
        err << note << '\n';
    }
    if (json_) {
        JsonWriter json;
        json.beginObject()
            .value("source", "Enigma2")
            .value("satellites", static_cast<Int>(rows.satellites))
            .value("programs", static_cast<Int>(rows.programs));
        json.beginArray("notes");
        for (const std::string& note : rows.notes) {
            json.element(note);
        }
        json.endArray().endObject();
        out << json.str() << '\n';
        if (outputPath_.empty()) {
            return kExitOk;
        }
    }
    return writeSheet(channelSheetOf(rows), format, outputPath_, out, err);
}

}  // namespace bintool::cli
