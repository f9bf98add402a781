// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A channel list read for the editor from any channel source the technician chooses: an image,
// a workbook, or Enigma2 settings whose services are chosen in the import's dialog.

#include <QCoreApplication>
#include <QString>
#include <optional>

#include "channels/channel_list.h"

class QWidget;

namespace bintool::ui {

class UiServices;

class SourceListReader {
    Q_DECLARE_TR_FUNCTIONS(SourceListReader)

public:
    // The list, names in `codePage` and cut to fit as an import cuts them; nothing when the
    // user cancels, or when the source cannot be read, which a message box titled `title` says.
    static std::optional<ChannelList> read(UiServices& services, QWidget* parent,
                                           const QString& path, const CodePage& codePage,
                                           const QString& title);
};

}  // namespace bintool::ui
