// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Control ids of the two dialog templates; each control carries its id as objectName.

namespace bintool::ui::id {

inline constexpr int kSourcePath = 1000;
inline constexpr int kSourceBrowse = 1001;
inline constexpr int kLogoPath = 1002;
inline constexpr int kLogoBrowse = 1003;
inline constexpr int kWorkbookPath = 1004;
inline constexpr int kWorkbookBrowse = 1005;
inline constexpr int kSoftwareVersion = 1006;
inline constexpr int kAdvanced = 1007;
inline constexpr int kDefaultConfig = 1008;
inline constexpr int kCustomConfig = 1009;
inline constexpr int kMenuLanguage = 1011;
inline constexpr int kTvMode = 1012;
inline constexpr int kOsdTransparency = 1013;
inline constexpr int kVolume = 1014;
inline constexpr int kVolumeText = 1015;
inline constexpr int kFontPath = 1016;
inline constexpr int kGenerate = 1017;
inline constexpr int kLogoSize = 1019;
inline constexpr int kDatabaseSize = 1020;
inline constexpr int kFontSize = 1021;
inline constexpr int kFontBrowse = 1025;
inline constexpr int kAutoFitNames = 1029;
// Ours, beside the capacity: the channel list window and what the last import brought.
inline constexpr int kChannelList = 1030;
inline constexpr int kChannelCounts = 1031;
// Ours, beside 1029: the code page the receiver reads names and the software version in.
inline constexpr int kCodePage = 1032;
// Ours, left of the generate button: takes the parts of an older image.
inline constexpr int kMigrate = 1033;

// About box.
inline constexpr int kOk = 1;
inline constexpr int kAboutTitle = 1021;

}  // namespace bintool::ui::id
