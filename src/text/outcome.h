// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What an operation tells its caller: success, or which message to show and how.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "text/file_reason.h"

namespace bintool {

enum class MessageKind {
    Warning,      // caption "Warning", OK button, no icon
    Success,      // caption "Success", OK button
    Application,  // the application's name as caption, warning icon
    FileError,    // a file could not be opened, read or written; the text names it
};

// Which of our own messages `text` is, so that the window can word it in its language.
enum class MessageCode : std::uint8_t {
    Text,                  // the text itself is what everyone shows
    RegionOutsideImage,    // region
    CannotRead,            // path, reason
    CannotWrite,           // path, reason
    CannotCreateErrorLog,  // path, reason
    CannotWriteErrorLog,   // path, reason
    ErrorLogIsWorkbook,    // path
    TooManySatellites,     // count
};

enum class ImageRegion : std::uint8_t { ChannelDatabase, Logo, Font };

struct Message {
    Message() = default;
    Message(MessageKind kindOf, std::string textOf, MessageCode codeOf = MessageCode::Text)
        : kind(kindOf), text(std::move(textOf)), code(codeOf) {}

    MessageKind kind = MessageKind::Warning;
    std::string text;  // the command line's words
    MessageCode code = MessageCode::Text;
    ImageRegion region = ImageRegion::ChannelDatabase;
    std::string path;    // as a message shows it, control characters escaped
    std::string reason;  // the system's words, e.g. "Permission denied"
    FileReasonCode reasonCode = FileReasonCode::Other;  // what `reason` says, for the window
    std::size_t count = 0;
};

class Outcome {
public:
    static Outcome success() { return Outcome(true, std::nullopt); }
    static Outcome success(Message m) { return Outcome(true, std::move(m)); }
    static Outcome failure(Message m) { return Outcome(false, std::move(m)); }
    static Outcome warning(std::string text) {
        return failure(Message{MessageKind::Warning, std::move(text)});
    }
    static Outcome fileError(std::string text) {
        return failure(Message{MessageKind::FileError, std::move(text)});
    }
    // Nothing happened and nothing needs saying (a cancelled dialog).
    static Outcome cancelled() { return Outcome(false, std::nullopt); }

    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    const std::optional<Message>& message() const { return message_; }

private:
    Outcome(bool ok, std::optional<Message> m) : ok_(ok), message_(std::move(m)) {}
    bool ok_;
    std::optional<Message> message_;
};

}  // namespace bintool
