// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a compose gets its files: straight from disk, or from what a batch has read already.

#include <mutex>
#include <string>

#include "channels/sources/channel_sheet_source.h"
#include "compose/image_parts.h"
#include "image/image_document.h"
#include "image/tagged_region.h"
#include "text/outcome.h"
#include "workbook/spreadsheet_reader.h"

namespace bintool {

class ComposeInputs {
public:
    virtual ~ComposeInputs() = default;
    virtual Outcome loadSource(ImageDocument& document, const std::string& path) = 0;
    // A logo or font: a tagged file, or the region of an image (see readPartSource).
    virtual Outcome placeTagged(ImageDocument& document, const TaggedFileKind& kind,
                                const std::string& path) = 0;
    // The settings an image gives (see readSettingsPart).
    virtual Outcome settingsPart(const std::string& path, SettingsPart& part) = 0;
    // The channel sheet of a workbook, an image or an Enigma2 source, or the reader's refusal
    // (see SpreadsheetReader::isOpen).
    virtual const ChannelSource& channelSource(const std::string& path,
                                               const Enigma2Selection& selection,
                                               const CodePage& codePage) = 0;
    // The import's log is one file however many composes name it: one import at a time.
    virtual std::unique_lock<std::mutex> holdErrorLog(const std::string& /*path*/) { return {}; }
    // With the log held: a log a compose of this run left for the user is not an earlier log
    // to the composes after it, which keep it. A single compose has none before it.
    virtual void leaveErrorLog(const std::string& /*path*/) {}
    virtual bool errorLogLeft(const std::string& /*path*/) const { return false; }
};

// Reads every file when it is asked for, as a single compose does.
class DiskInputs final : public ComposeInputs {
public:
    Outcome loadSource(ImageDocument& document, const std::string& path) override {
        return document.LoadSourceImage(path);
    }
    Outcome placeTagged(ImageDocument& document, const TaggedFileKind& kind,
                        const std::string& path) override {
        return placePartSource(document.image(), kind, path);
    }
    Outcome settingsPart(const std::string& path, SettingsPart& part) override {
        return readSettingsPart(path, part);
    }
    const ChannelSource& channelSource(const std::string& path, const Enigma2Selection& selection,
                                       const CodePage& codePage) override {
        openChannelSource(source_, path, selection, codePage);
        return source_;
    }

private:
    ChannelSource source_;
};

}  // namespace bintool
