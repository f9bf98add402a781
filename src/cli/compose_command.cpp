#include <CLI/CLI.hpp>

#include <algorithm>
#include <optional>
#include <ostream>

#include "channels/channel_importer.h"
#include "channels/compose_files.h"
#include "channels/error_log.h"
#include "cli/cli_app.h"
#include "cli/compose_command.h"
#include "image/image_document.h"
#include "text/cp936.h"
#include "text/display_path.h"
#include "text/messages.h"

namespace bintool::cli {
namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

template <typename Names>
std::optional<std::uint8_t> indexOf(const Names& names, std::string_view wanted) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (equalsIgnoringCase(names[i], wanted)) {
            return static_cast<std::uint8_t>(i);
        }
    }
    return std::nullopt;
}

// A name from the image's own list, or its 0-based position in that list.
std::optional<std::uint8_t> menuLanguageIndex(const std::vector<std::string>& languages,
                                              const std::string& wanted) {
    if (!wanted.empty() && std::all_of(wanted.begin(), wanted.end(), ::isdigit)) {
        const unsigned long index = std::stoul(wanted.substr(0, 4));
        if (index < languages.size()) {
            return static_cast<std::uint8_t>(index);
        }
        return std::nullopt;
    }
    return indexOf(languages, wanted);
}

std::string listed(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        text += (i ? ", " : "") + std::to_string(i) + " " + names[i];
    }
    return text.empty() ? "none" : text;
}

int refuse(std::ostream& err, const Outcome& outcome) {
    if (outcome.message()) {
        err << outcome.message()->text << '\n';
    }
    return kExitRefused;
}

}  // namespace

ComposeCommand::ComposeCommand(CLI::App& app)
    : Command(app.add_subcommand("compose",
                                 "Compose a new flash image from a source image and its parts")) {
    CLI::App& c = *command_;
    c.add_option("SOURCE", sourcePath_, "Source flash image (.bin)")->required();
    c.add_option("-o,--output", outputPath_, "Flash image to write")->required();
    c.add_option("--logo", logoPath_, "Logo file (tagged 'E') for the logo region");
    c.add_option("--font", fontPath_, "Font file (tagged 'F') for the font region");
    c.add_option("--channels", workbookPath_,
                 "Channel workbook (.xls, .xlsx, .ods or .csv) for the default database");
    c.add_flag("--strict-names", strictNames_,
               "Reject over-long satellite and program names instead of cutting them");
    c.add_option("--error-log", errorLogPath_,
                 "Where to write the log of rejected cells (default: Error.log beside the "
                 "workbook)");
    c.add_option("--tv-mode", tvMode_, "Default TV mode: Auto, Pal or Ntsc")
        ->check(CLI::IsMember({"Auto", "Pal", "Ntsc"}, CLI::ignore_case));
    c.add_option("--menu-language", menuLanguage_,
                 "Default menu language: a name from the image's list, or its position");
    c.add_option("--osd", osd_, "Default OSD transparency: 0%, 30%, 60% or 90%")
        ->check(CLI::IsMember({"0%", "30%", "60%", "90%"}));
    c.add_option("--volume", volume_, "Default volume, 0 to 36")->check(CLI::Range(0, 36));
    c.add_option("--software-version", softwareVersion_,
                 "Software version text (at most 34 bytes in code page 936)");
}

int ComposeCommand::execute(std::ostream& out, std::ostream& err) const {
    if (const Outcome distinct = checkComposeFiles(
            {sourcePath_, outputPath_, logoPath_, fontPath_, workbookPath_, errorLogPath_});
        !distinct) {
        return refuse(err, distinct);
    }
    ImageDocument doc;
    if (const Outcome loaded = doc.LoadSourceImage(sourcePath_); !loaded) {
        return refuse(err, loaded);
    }
    FlashImage& image = doc.image();
    ImageSettings& settings = doc.settings();

    // The settings, as a user sets them in the custom configuration.
    const bool settingsGiven = !tvMode_.empty() || !menuLanguage_.empty() || !osd_.empty() ||
                               volume_ >= 0 || command_->count("--software-version") > 0;
    if (settingsGiven && !settingsBlockFitsImage(image)) {
        err << messages::kNoSettingsBlock << '\n';
        return kExitRefused;
    }
    if (!tvMode_.empty()) {
        settings.SetTvMode(image, *indexOf(kTvModeNames, tvMode_));
    }
    if (!menuLanguage_.empty()) {
        const auto languages = settings.languageList(image);
        const auto index = menuLanguageIndex(languages, menuLanguage_);
        if (!index) {
            err << "--menu-language: \"" << menuLanguage_
                << "\" is not one of this image's languages (" << listed(languages) << ").\n";
            return kExitUsage;
        }
        settings.SetMenuLanguage(image, *index);
    }
    if (!osd_.empty()) {
        settings.SetOsdTransparency(image, *indexOf(kOsdTransparencyNames, osd_));
    }
    if (volume_ >= 0) {
        settings.SetVolume(image, volume_);
    }
    if (command_->count("--software-version") > 0) {
        bool lossy = false;
        const std::string text = utf8ToCp936(softwareVersion_, &lossy);
        if (lossy) {
            err << "--software-version: the text holds characters that code page 936 cannot "
                   "store.\n";
            return kExitUsage;
        }
        if (text.size() > kSoftwareVersionSize) {
            err << "--software-version: the text takes " << text.size()
                << " bytes in code page 936; at most 34 fit.\n";
            return kExitUsage;
        }
        settings.CommitSoftwareVersion(image, text);
    }

    if (!logoPath_.empty()) {
        if (const Outcome placed = doc.LoadLogoFile(logoPath_); !placed) {
            return refuse(err, placed);
        }
    }
    if (!fontPath_.empty()) {
        if (const Outcome placed = doc.LoadFontFile(fontPath_); !placed) {
            return refuse(err, placed);
        }
    }
    std::string staleLogPath;  // the log of an earlier import, removed once the image is saved
    if (!workbookPath_.empty()) {
        ChannelImporter importer;
        const ImportResult imported =
            importer.Import(doc, ImportRequest{workbookPath_, !strictNames_, errorLogPath_, true});
        if (!imported.outcome) {
            for (const auto& line : imported.errorLines) {
                err << line << '\n';
            }
            if (imported.cellsRejected) {
                err << "Rejected cells are listed in " << displayPath(imported.errorLogPath)
                    << ".\n";
            }
            return refuse(err, imported.outcome);
        }
        staleLogPath = imported.errorLogPath;
    }

    const Outcome written = doc.WriteOutputImage(outputPath_);
    if (!written) {
        return refuse(err, written);
    }
    if (!staleLogPath.empty()) {
        if (const auto reason = deleteErrorLog(staleLogPath)) {
            err << "Warning: the earlier error log \"" << displayPath(staleLogPath)
                << "\" could not be removed: " << *reason << ".\n";
        }
    }
    out << written.message()->text << '\n';
    return kExitOk;
}

}  // namespace bintool::cli
