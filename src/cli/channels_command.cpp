// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/channels_command.h"

#include <ostream>

#include "channels/enigma2/enigma2_rows.h"
#include "channels/enigma2/enigma2_source.h"
#include "channels/readback/export_channels.h"
#include "channels/sources/read_channel_source.h"
#include "cli/channel_list_json.h"
#include "cli/channel_sheet_output.h"
#include "cli/cli_app.h"
#include "cli/name_loss_text.h"
#include "cli/path_option.h"
#include "compose/compose_files.h"
#include "compose/order_like_reference.h"
#include "text/atomic_file.h"
#include "text/display_path.h"
#include "text/file_identity.h"

namespace bintool::cli {
namespace {

// The sheet in the format asked for, to the output file or to standard output.
int writeSheet(const WrittenSheet& sheet, WorkbookFormat format, const std::string& outputPath,
               std::ostream& out, std::ostream& err) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    // The whole sheet is encoded in memory before any output is touched, so a refusal here leaves
    // no half-written file and no stray bytes on standard output.
    if (!encodeWorkbook(format, sheet, bytes, error)) {
        err << "Cannot write the channel list: " << error << '\n';
        return kExitRefused;
    }
    if (outputPath.empty()) {
        // The bytes go out unformatted, as xlsx and ods are binary. A failed write only marks the
        // stream; run() finds it when it flushes after the command.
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

// The list as the editor holds it, ordered like the reference as its "按参考列表排序…" orders
// it; what matched goes to standard error.
bool orderLike(ChannelList& list, const std::string& path, const Enigma2Selection& selection,
               std::ostream& err) {
    // The reference is read with options made from the list's own code page and this command's
    // Enigma2 selection, not with defaults.
    const ChannelSourceRead reference =
        readChannelSource(path, referenceSourceOptions(list.codePage, selection));
    if (!reference.ok) {
        for (const std::string& line : referenceRefusalLines(path, reference)) {
            err << line << '\n';
        }
        return false;
    }
    list = editableList(std::move(list), list.loadedLayout);
    const ReferenceOrdering ordered = orderLikeReference(list, reference.list);
    err << referenceSummaryLine(path, ordered.summary) << '\n';
    return true;
}

}  // namespace

// The workbook written may not be a file the reference reads.
Outcome ChannelsCommand::outputBesideReference(const ComposeRequest& request) const {
    // Without an output file nothing can be overwritten, and without a reference there is nothing
    // to protect.
    if (outputPath_.empty() || !request.orderLike) {
        return Outcome::success();
    }
    const std::string& reference = *request.orderLike;
    // A reference can consist of several files, so the output is compared with each; the first
    // match refuses.
    for (const std::string& file : channelSourceFiles(reference, channelSourceKind(reference))) {
        if (sameFile(outputPath_, file)) {
            return refuseSameFile("workbook", outputPath_, "reference list", file,
                                  "choose another output file and try again.");
        }
    }
    return Outcome::success();
}

// The base must come first, because selection_ and codePage_ register their options on command_
// while they are built. The five names are matched against compose's option table, and one that
// the table does not hold would be dropped without a message.
ChannelsCommand::ChannelsCommand(CLI::App* command)
    : Command(command),
      selection_(command_, {"bouquet", "position", "service-type", "free-only", "order-like"}) {
    addPathOption(*command_, "SOURCE", imagePath_,
                  "Channel source to read: a flash image (.bin), a workbook (.xls, .xlsx, .ods, "
                  ".csv), or Enigma2 settings (folder, lamedb, lamedb5, .zip or .tar.gz pack)")
        ->required();
    addPathOption(*command_, "-o,--output", outputPath_,
                  "Workbook to write (CSV on stdout without)");
    // Only these exact spellings pass the parser, so an Unknown format in execute can come only
    // from the output path, which is what its message quotes.
    command_->add_option("--format", format_, "Workbook format (else the output's extension)")
        ->check(CLI::IsMember({"csv", "xlsx", "ods"}));
    command_->add_flag("--json", json_, "Print the channel list as one JSON object");
}

int ChannelsCommand::execute(std::ostream& out, std::ostream& err) const {
    // Settled before any source is read, so a mistyped extension costs no decoding. Without
    // --output and --format the result is Csv, so --json alone passes this check too.
    const WorkbookFormat format = chosenSheetFormat(format_, outputPath_);
    if (format == WorkbookFormat::Unknown) {
        err << "Cannot tell the workbook format of \"" << displayPath(outputPath_)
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
    ComposeRequest request;  // the Enigma2 selection and the reference
    // Only options present on the command line are stored, and a value that does not fit is a
    // usage error (2), not a refusal (1).
    if (std::string error; !selection_.assign(request, error)) {
        err << error << '\n';
        return kExitUsage;
    }
    // Needs the request filled in above, since the reference's path comes from it.
    if (const Outcome distinct = outputBesideReference(request); !distinct) {
        err << distinct.message()->text << '\n';
        return kExitRefused;
    }
    const ChannelSourceKind kind = channelSourceKind(imagePath_);
    // Without a reference the Enigma2 rows go straight to a sheet. Ordering works on a
    // ChannelList, so with a reference the source takes the general path below.
    if (kind == ChannelSourceKind::Enigma2 && !request.orderLike) {
        return exportEnigma2(out, err, format, request);
    }
    ChannelSourceOptions options;
    options.codePage = codePage_.codePage();
    options.enigma2 = request.enigma2;
    ChannelSourceRead read = readChannelSource(imagePath_, options);
    // Printed before the result is checked, so the notes appear even when the read failed.
    if (kind == ChannelSourceKind::Enigma2) {
        for (const std::string& note : read.notes) {
            err << note << '\n';
        }
    }
    if (!read.ok) {
        for (const std::string& line : read.errorLines) {
            err << line << '\n';
        }
        if (read.refusal) {
            err << read.refusal->text << '\n';
        }
        return kExitRefused;
    }
    ChannelList& list = read.list;
    // Replaces the list behind the reference taken above. It must run before exportChannels, so
    // that the sheet, the warnings and the JSON all show the new order.
    if (request.orderLike && !orderLike(list, *request.orderLike, request.enigma2, err)) {
        return kExitRefused;
    }
    const ChannelExport exported = exportChannels(list);
    std::vector<std::string> warnings = exportWarnings(list, exported);
    // Added before the loop, so the loss reaches both standard error and the warnings in the JSON.
    if (!read.lostNames.empty()) {
        warnings.push_back(nameLossText(read.lostNames));
    }
    for (const std::string& w : warnings) {
        err << "Warning: " << w << '\n';
    }
    if (json_) {
        printChannelListJson(list, warnings, out);
        // Standard output then carries the JSON object alone; a sheet after it would spoil it for
        // a parser. With an output file both are produced, the JSON here and the sheet in the
        // file.
        if (outputPath_.empty()) {
            return kExitOk;
        }
    }
    return writeSheet(exported.sheet, format, outputPath_, out, err);
}

int ChannelsCommand::exportEnigma2(std::ostream& out, std::ostream& err, WorkbookFormat format,
                                   const ComposeRequest& request) const {
    std::string error;
    Enigma2Files files;
    Enigma2Rows rows;
    // The selection runs only if the read succeeded, and both report through the same error text.
    // The read is told which bouquets the request needs.
    if (!readEnigma2Source(imagePath_, files, error, bouquetsNeededBy(request.enigma2)) ||
        !selectEnigma2Rows(files, request.enigma2, rows, error)) {
        err << error << '\n';
        return kExitRefused;
    }
    for (const Enigma2Note& note : rows.notes) {
        err << note.text() << '\n';
    }
    // The loss is only reported: the sheet is made from the same rows without reference to the
    // code page.
    const NameLoss lost = lostCharacters(rows, codePage_.codePage());
    if (!lost.empty()) {
        err << "Warning: " << nameLossText(lost) << '\n';
    }
    if (json_) {
        printEnigma2Json(rows, codePage_.codePage(), lost, out);
        if (outputPath_.empty()) {
            return kExitOk;
        }
    }
    return writeSheet(channelSheetOf(rows), format, outputPath_, out, err);
}

}  // namespace bintool::cli
