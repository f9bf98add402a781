// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/list_warning.h"

#include "image/database_region.h"

namespace bintool {
namespace {

std::string itemName(ListItem item, bool plural) {
    const std::string word = item == ListItem::Satellite ? "satellite" : "program";
    return plural ? word + "s" : word;
}

std::string subject(ListItem item, std::size_t number) {
    return (item == ListItem::Satellite ? "Satellite " : "Program ") + std::to_string(number);
}

}  // namespace

std::string ListWarning::text() const {
    switch (kind) {
        case ListWarningKind::RegionOutside:
            return kDatabaseRegionOutside;
        case ListWarningKind::ReadAsGrouped:
            return "The satellite count is 0 but the program records have the Grouped form (a "
                   "Grouped import without satellite rows); they are read as Grouped records.";
        case ListWarningKind::CountBeyondRoom:
            return "The settings block counts " + std::to_string(count) + " " +
                   itemName(item, true) + ", but the region has room for only " +
                   std::to_string(limit) + "; read " + std::to_string(limit) + ".";
        case ListWarningKind::GroupCountsExceed:
            return "The satellites' group counts add up to " + std::to_string(count) +
                   " programs, but the settings block counts " + std::to_string(limit) + ".";
        case ListWarningKind::EmptyRecord:
            return subject(item, number) + ": the record is empty (all bytes 0xFF).";
        case ListWarningKind::NameNotInCodePage:
            return subject(item, number) + ": the name is not valid code page " +
                   std::to_string(codePage) + "; unreadable bytes show as \xEF\xBF\xBD.";
    }
    return {};
}

}  // namespace bintool
