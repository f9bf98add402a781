// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/messages.h"

#include "text/display_path.h"

namespace bintool::messages {

std::string regionOutsideImage(std::string_view region) {
    return "The " + std::string(region) +
           " region named by this image's trailer does not lie inside the image.\n\nPlease load a "
           "valid flashmap bin file and try again.";
}

std::string cannotRead(std::string_view path, std::string_view reason) {
    return "Cannot read \"" + displayPath(path) + "\": " + std::string(reason) + ".";
}

std::string cannotWrite(std::string_view path, std::string_view reason) {
    return "Cannot write \"" + displayPath(path) + "\": " + std::string(reason) +
           ".\n\nNothing was written; choose another file or folder and try again.";
}

}  // namespace bintool::messages
