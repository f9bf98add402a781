// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The About item's command, tested the way the platform tests system-menu commands: the low
// four bits belong to the platform and are ignored.

namespace bintool::ui {

inline constexpr unsigned kAboutCommand = 0x0010;

constexpr bool isAboutCommand(unsigned commandId) {
    return (commandId & 0xFFF0u) == kAboutCommand;
}

}  // namespace bintool::ui
