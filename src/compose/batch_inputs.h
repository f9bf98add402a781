// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The inputs of a batch, each distinct file read once and shared by the rows that name it.

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "compose/batch_manifest.h"
#include "compose/compose_inputs.h"
#include "text/file_identity.h"

namespace bintool {

class BatchInputs final : public ComposeInputs {
public:
    // Reads the logos, fonts and workbooks here, on the calling thread; a source image is read
    // when its first row asks for it, and kept only while later rows still need it.
    explicit BatchInputs(const std::vector<BatchRow>& rows);
    ~BatchInputs() override;

    Outcome loadSource(ImageDocument& document, const std::string& path) override;
    Outcome placeTagged(ImageDocument& document, const TaggedFileKind& kind,
                        const std::string& path) override;
    const ChannelSource& channelSource(const std::string& path, const Enigma2Selection& selection,
                                       const CodePage& codePage) override;
    std::unique_lock<std::mutex> holdErrorLog(const std::string& path) override;
    void leaveErrorLog(const std::string& path) override;
    bool errorLogLeft(const std::string& path) const override;

private:
    struct Source;
    struct Tagged {
        Outcome read = Outcome::cancelled();
        TaggedFile file;
    };

    std::map<std::string, std::unique_ptr<Source>> sources_;  // those named by two rows or more
    std::map<std::pair<std::string, std::uint8_t>, Tagged> tagged_;  // by path and tag
    struct Channels {
        std::string path;
        Enigma2Selection selection;
        CodePage codePage;
        ChannelSource source;
    };
    std::vector<std::unique_ptr<Channels>> channels_;  // few: a linear search finds one
    struct ErrorLog {
        std::mutex turn;
        bool left = false;  // guarded by turn
    };
    // One log under every spelling the rows give it.
    void shareErrorLog(const std::string& path);
    ErrorLog& errorLog(const std::string& path) const { return *errorLogs_.at(path); }
    std::map<FileIdentity, std::shared_ptr<ErrorLog>> logFiles_;
    std::map<std::string, std::shared_ptr<ErrorLog>> errorLogs_;  // by spelling
};

}  // namespace bintool
