// SPDX-License-Identifier: GPL-3.0-or-later
#include "compose/batch_manifest.h"

#include "text/display_path.h"

#include <filesystem>
#include <map>
#include <optional>

#include "channels/sheet/error_log.h"
#include "channels/sources/channel_source_kind.h"
#include "compose/compose_options.h"
#include "text/file_identity.h"
#include "workbook/spreadsheet_reader.h"

namespace bintool {
namespace {

namespace fs = std::filesystem;

// Room for every option and for columns the manifest should not have.
constexpr unsigned kManifestColumns = 64;
// The widest sheet a spreadsheet application saves (column XFD).
constexpr unsigned kWidestSheet = 16384;

std::string columnName(unsigned column) {
    std::string letters;
    for (unsigned n = column + 1; n > 0; n = (n - 1) / 26) {
        letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    }
    return letters;
}

// What is known of each channel source a manifest names, found once however many rows name it.
class ChannelSources {
public:
    // An Enigma2 source or an image: a sheet that exists only in memory, whose log is written
    // only where the row names one.
    bool isInMemorySheet(const std::string& path) {
        return known(path).kind != ChannelSourceKind::Workbook;
    }
    const std::vector<std::string>& filesOf(const std::string& path) { return known(path).files; }

private:
    struct Known {
        ChannelSourceKind kind = ChannelSourceKind::Workbook;
        std::vector<std::string> files;  // every file it reads
    };
    const Known& known(const std::string& path) {
        const auto found = known_.find(path);
        if (found != known_.end()) {
            return found->second;
        }
        const ChannelSourceKind kind = channelSourceKind(path);
        return known_.emplace(path, Known{kind, channelSourceFiles(path, kind)}).first->second;
    }
    std::map<std::string, Known> known_;
};

// Every file a row reads, those of the parts its `from` image gives included, and that image
// itself where it gives none.
std::vector<std::string> inputsOf(const ComposeRequest& given, ChannelSources& channels) {
    const ComposeRequest r = withPartsFrom(given);
    std::vector<std::string> inputs{r.source};
    for (const auto* path : {&r.logo, &r.font, &r.settingsFrom, &r.from}) {
        if (*path) {
            inputs.push_back(**path);
        }
    }
    for (const auto* source : {&r.channels, &r.orderLike}) {
        if (*source) {
            const auto& files = channels.filesOf(**source);
            inputs.insert(inputs.end(), files.begin(), files.end());
        }
    }
    return inputs;
}

// The file a row's import may write its log to, when the row imports at all: an image or
// Enigma2 source writes one only where the row names it.
std::optional<std::string> errorLogOf(const ComposeRequest& given, ChannelSources& channels) {
    const ComposeRequest r = withPartsFrom(given);
    if (!r.channels || (!r.errorLog && channels.isInMemorySheet(*r.channels))) {
        return std::nullopt;
    }
    return r.errorLog.value_or(errorLogPathFor(*r.channels));
}

class ManifestReader {
public:
    ManifestReader(const std::string& path, std::string& error)
        : path_(path), folder_(fs::path(path).parent_path()), error_(error) {}

    bool read(std::vector<BatchRow>& rows) {
        SpreadsheetReader sheet;
        const SheetRequest request{kManifestColumns, kMaxManifestRows,
                                   SheetRequest::TextForm::AsRead};
        if (!sheet.open(path_, request)) {
            // A file error names the manifest already; a reader's reason does not.
            const std::string& reason = sheet.error();
            if (reason.find(displayPath(path_)) != std::string::npos) {
                error_ = reason;
                return false;
            }
            return fail(reason.ends_with('.') ? reason.substr(0, reason.size() - 1) : reason);
        }
        // However far below the others, a row left unread would be an image silently missing.
        if (const auto past = sheet.cells().firstRowPast()) {
            return fail("it has more than " + std::to_string(kMaxManifestRows) + " rows: row " +
                        std::to_string(*past) + " lies past row " +
                        std::to_string(kMaxManifestRows) + ", the last one batch reads");
        }
        if (!checkWidth() || !readHeader(sheet)) {
            return false;
        }
        for (std::uint32_t row = 2; row <= sheet.cells().rowCount(); ++row) {
            std::optional<BatchRow> read;
            if (!readRow(sheet, row, read)) {
                return false;
            }
            if (read) {
                rows.push_back(std::move(*read));
            }
        }
        if (rows.empty()) {
            return fail("it asks for no image: add a row under the header");
        }
        return checkPaths(rows);
    }

private:
    bool fail(const std::string& reason) {
        error_ = displayPath(path_) + ": " + reason + ".";
        return false;
    }
    bool failAt(std::uint32_t row, const std::string& reason) {
        return fail("row " + std::to_string(row) + ": " + reason);
    }

    // Columns past those read would be left out unseen: a header there refuses the manifest.
    bool checkWidth() {
        SpreadsheetReader header;
        if (!header.open(path_, SheetRequest{kWidestSheet, 1, SheetRequest::TextForm::AsRead})) {
            return true;  // as read() found it readable, it changed since: the rows tell
        }
        for (unsigned column = kWidestSheet; column-- > kManifestColumns;) {
            if (!header.cells().text(1, column).empty()) {
                return fail("column " + columnName(column) + " lies past column " +
                            columnName(kManifestColumns - 1) +
                            ", the last one batch reads: move it left");
            }
        }
        return true;
    }

    bool readHeader(const SpreadsheetReader& sheet) {
        for (unsigned column = 0; column < kManifestColumns; ++column) {
            const std::string name(sheet.cells().text(1, column));
            if (name.empty()) {
                continue;
            }
            const ComposeOption* option = findComposeOption(name);
            if (!option) {
                return fail("column " + columnName(column) + " is \"" + displayPath(name) +
                            "\", which is not an option of compose");
            }
            for (const auto& [other, known] : columns_) {
                if (known == option) {
                    return fail("columns " + columnName(other) + " and " + columnName(column) +
                                " both give \"" + displayPath(name) + "\"");
                }
            }
            columns_.emplace_back(column, option);
        }
        for (const char* needed : {"source", "output"}) {
            if (!hasColumn(needed)) {
                return fail(std::string("it has no column \"") + needed + "\"");
            }
        }
        return true;
    }

    bool hasColumn(std::string_view name) const {
        for (const auto& [column, option] : columns_) {
            if (option->name == name) {
                return true;
            }
        }
        return false;
    }

    bool readRow(const SpreadsheetReader& sheet, std::uint32_t row, std::optional<BatchRow>& out) {
        const auto& cells = sheet.cells();
        bool blank = true;
        for (unsigned column = 0; column < kManifestColumns; ++column) {
            if (cells.text(row, column).empty()) {
                continue;
            }
            blank = false;
            if (cells.text(1, column).empty()) {
                return failAt(row, "column " + columnName(column) + " has a value but no name");
            }
        }
        if (blank) {
            return true;
        }
        BatchRow batchRow{row, {}};
        for (const auto& [column, option] : columns_) {
            std::string value(cells.text(row, column));
            if (value.empty()) {
                if (option->required) {
                    return failAt(row, "it has no " + std::string(option->name));
                }
                continue;
            }
            if (option->kind == ComposeOption::Kind::Path) {
                if (value.find('\0') != std::string::npos) {
                    return failAt(row,
                                  std::string(option->name) + ": a path may not hold a NUL byte");
                }
                value = (folder_ / fs::path(value)).string();
            }
            if (std::string why; !option->assign(batchRow.request, value, why)) {
                return failAt(row, std::string(option->name) + ": " + why);
            }
        }
        if (const auto& version = batchRow.request.softwareVersion) {
            std::string stored, why;
            if (!encodeSoftwareVersionOption(*version, batchRow.request.codePage, stored, why)) {
                return failAt(row, why);
            }
        }
        out = std::move(batchRow);
        return true;
    }

    // Rows run side by side: each output must be its row's own, and nothing another row reads;
    // an error log is written as an output is. The manifest is nobody's output. Every name is
    // compared as the file it means, looked at once, before anything is written.
    bool checkPaths(const std::vector<BatchRow>& rows) {
        const FileIdentity manifest(path_);
        std::map<FileIdentity, std::uint32_t> writers, readers;
        for (const auto& row : rows) {
            const std::string& output = row.request.output;
            const FileIdentity written(output);
            if (written == manifest) {
                return failAt(row.sheetRow, "it writes " + output + ", which is the manifest");
            }
            const auto [at, added] = writers.emplace(written, row.sheetRow);
            if (!added) {
                return failAt(row.sheetRow, "it writes " + output + ", as row " +
                                                std::to_string(at->second) + " does");
            }
        }
        for (const auto& row : rows) {
            for (const auto& input : inputsOf(row.request, channels_)) {
                const FileIdentity read(input);
                readers.emplace(read, row.sheetRow);
                const auto writer = writers.find(read);
                if (writer != writers.end() && writer->second != row.sheetRow) {
                    return failAt(row.sheetRow, "it reads " + input + ", which row " +
                                                    std::to_string(writer->second) + " writes");
                }
            }
        }
        for (const auto& row : rows) {
            if (const auto log = errorLogOf(row.request, channels_)) {
                if (!checkErrorLog(row.sheetRow, *log, manifest, writers, readers)) {
                    return false;
                }
            }
        }
        return true;
    }

    bool checkErrorLog(std::uint32_t row, const std::string& log, const FileIdentity& manifest,
                       const std::map<FileIdentity, std::uint32_t>& writers,
                       const std::map<FileIdentity, std::uint32_t>& readers) {
        const FileIdentity key(log);
        const std::string said = "its error log " + log;
        if (key == manifest) {
            return failAt(row, said + " is the manifest");
        }
        if (const auto writer = writers.find(key); writer != writers.end()) {
            return failAt(row, said + " is what row " + std::to_string(writer->second) + " writes");
        }
        if (const auto reader = readers.find(key); reader != readers.end()) {
            return failAt(row, said + " is what row " + std::to_string(reader->second) + " reads");
        }
        return true;
    }

    std::string path_;
    fs::path folder_;
    std::string& error_;
    std::vector<std::pair<unsigned, const ComposeOption*>> columns_;
    ChannelSources channels_;
};

}  // namespace

bool readBatchManifest(const std::string& path, std::vector<BatchRow>& rows, std::string& error) {
    rows.clear();
    return ManifestReader(path, error).read(rows);
}

}  // namespace bintool
