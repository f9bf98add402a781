// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What an operation tells its caller: success, or which message to show and how.

#include <optional>
#include <string>
#include <utility>

namespace bintool {

enum class MessageKind {
    Warning,      // caption "Warning", OK button, no icon
    Success,      // caption "Success", OK button
    Application,  // the application's name as caption, warning icon
    FileError,    // a file could not be opened, read or written; the text names it
};

struct Message {
    MessageKind kind = MessageKind::Warning;
    std::string text;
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
