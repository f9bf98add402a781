// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/messages.h"

#include "text/display_path.h"

namespace bintool::messages {

namespace {

// Builds the English text of image and file messages. Read and write failures carry the finished
// sentence together with its parts (shown path, reason and codes), so that a caller can word the
// failure anew without parsing the text. The functions returning a plain string supply that
// sentence alone.
std::string_view regionName(ImageRegion region) {
    switch (region) {
        case ImageRegion::Logo:
            return "logo";
        case ImageRegion::Font:
            return "font";
        // With no default, a compiler can warn about a region added later, while the return below
        // still covers every value.
        case ImageRegion::ChannelDatabase:
            break;
    }
    return "channel database";
}

}  // namespace

Message regionOutsideImage(ImageRegion region) {
    Message m{MessageKind::Warning,
              "The " + std::string(regionName(region)) +
                  " region named by this image's trailer does not lie inside the image.\n\nPlease "
                  "load a valid flashmap bin file and try again."};
    m.code = MessageCode::RegionOutsideImage;
    m.region = region;
    return m;
}

std::string cannotRead(std::string_view path, std::string_view reason) {
    // The full stop is added here, so `reason` should come without one.
    return "Cannot read \"" + displayPath(path) + "\": " + std::string(reason) + ".";
}

std::string cannotWrite(std::string_view path, std::string_view reason) {
    // The empty list selects the ending that says nothing was written.
    return cannotWriteAfter(path, reason, {});
}

std::string cannotWriteAfter(std::string_view path, std::string_view reason,
                             const std::vector<std::string>& written) {
    std::string text = "Cannot write \"" + displayPath(path) + "\": " + std::string(reason) + ".";
    if (written.empty()) {
        return text + "\n\nNothing was written; choose another file or folder and try again.";
    }
    text += "\n\nWritten before it: ";
    for (std::size_t i = 0; i < written.size(); ++i) {
        // Two files shown as a and b are listed as "a", "b".
        text += (i == 0 ? "\"" : ", \"") + displayPath(written[i]) + "\"";
    }
    return text + "; choose another file or folder for the others and try again.";
}

Message readFailure(std::string_view path, const FileReason& reason) {
    Message m{MessageKind::FileError, cannotRead(path, reason.text), MessageCode::CannotRead};
    // Holds the path as the text shows it, not as the caller gave it.
    m.path = displayPath(path);
    m.reason = reason.text;
    m.reasonCode = reason.code;
    return m;
}

Message writeFailure(std::string_view path, const FileReason& reason) {
    Message m{MessageKind::FileError, cannotWrite(path, reason.text), MessageCode::CannotWrite};
    m.path = displayPath(path);
    m.reason = reason.text;
    m.reasonCode = reason.code;
    return m;
}

}  // namespace bintool::messages
