// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The inputs of a batch, each distinct file read once and shared by the rows that name it, and
// held only while a row that names it is still to run.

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
    // Reads nothing yet: each input is read when the first row that takes it asks for it.
    explicit BatchInputs(const std::vector<BatchRow>& rows);
    ~BatchInputs() override;

    // Row `index` of those given has run, whatever it asked for: an input no row still to run
    // takes is let go.
    void rowDone(std::size_t index);

    Outcome loadSource(ImageDocument& document, const std::string& path) override;
    Outcome placeTagged(ImageDocument& document, const TaggedFileKind& kind,
                        const std::string& path) override;
    Outcome settingsPart(const std::string& path, SettingsPart& part) override;
    const ChannelSource& channelSource(const std::string& path, const Enigma2Selection& selection,
                                       const CodePage& codePage) override;
    std::unique_lock<std::mutex> holdErrorLog(const std::string& path) override;
    void leaveErrorLog(const std::string& path) override;
    bool errorLogLeft(const std::string& path) const override;

private:
    // An input made by the first of its rows to ask for it, and let go when the last has run.
    class Shared {
    public:
        virtual ~Shared() = default;
        void claim() { ++rowsLeft_; }
        void release() {
            if (--rowsLeft_ == 0) {
                letGo();
            }
        }

    private:
        virtual void letGo() = 0;
        std::atomic<std::size_t> rowsLeft_{0};
    };
    template <typename T>
    class SharedInput;
    struct ReadImage;  // an image file as read, once for every part taken of it
    struct ReadTagged;
    struct Channels;

    // The image at `path`, read from disk here when only one part of one row takes it.
    Outcome loadImage(ImageDocument& document, const std::string& path);
    const ReadImage& readImage(const std::string& path);
    void claim(std::size_t row, Shared& input);

    std::map<std::string, SharedInput<ReadImage>> images_;  // those taken twice or more
    std::map<std::pair<std::string, std::uint8_t>, SharedInput<ReadTagged>> tagged_;  // path, tag
    // By path, then by selection and code page (a path has few of those).
    std::map<std::string, std::vector<std::unique_ptr<Channels>>> channels_;
    std::vector<std::vector<Shared*>> rowInputs_;  // what each row takes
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
