// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A dialog described as the platform's templates describe it: controls with ids, kinds,
// texts, and places and sizes in dialog units.

#include <span>
#include <string_view>

namespace bintool::ui {

enum class ControlKind {
    GroupBox,
    Label,
    ReadOnlyEdit,
    SizeEdit,  // read-only, without a frame but with a sunken edge
    Edit,
    PushButton,
    DefaultPushButton,
    CheckBox,
    RadioButton,
    DropDownList,
    Trackbar,
    Picture,  // the dialog's bitmap
    Icon,     // the application icon
};

// The translation context of every text the templates hold.
inline constexpr const char* kTemplateContext = "DialogTemplate";

struct TemplateControl {
    int id;  // 0 for labels, frames and pictures, which have none
    ControlKind kind;
    std::string_view text;  // UTF-8
    int x, y, width, height;
    std::span<const std::string_view> items = {};  // a drop-down list's fixed items
};

struct DialogTemplate {
    std::string_view caption;
    int width, height;
    int pointSize;
    std::span<const TemplateControl> controls;  // template order is tab order
};

extern const DialogTemplate kMainDialogTemplate;   // 102
extern const DialogTemplate kAboutDialogTemplate;  // 100

// The About item the main window offers in place of a system-menu entry (string 101).
extern const std::string_view kAboutMenuText;
// The button that takes the parts of an older image, and its context-menu item.
extern const std::string_view kMigrateMenuText;

}  // namespace bintool::ui
