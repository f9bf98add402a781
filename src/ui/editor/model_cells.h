// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What both channel tables share: the choices a cell offers, a typed number.

#include <QStringList>
#include <QVariant>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "channels/channel_fields.h"
#include "ui/editor/refusal_texts.h"

namespace bintool::ui {

inline QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

QStringList lnbChoices();
// The DiSEqC port a number stands for, as the choice shows it: "LNB 1" to "LNB 4", or none
// for 0; the list keeps the number.
QString diseqcLabel(unsigned port);
QStringList diseqcChoices();
// The port of a label (or of its number); none for any other text.
std::optional<unsigned> diseqcNumber(const QString& text);
QString diseqcTip(unsigned port);

// A typed number; a text that is none gets the field's rule as its refusal.
template <typename Field>
std::optional<unsigned> typedNumber(const QVariant& value, Field field, QString& why) {
    bool ok = false;
    const unsigned number = value.toString().trimmed().toUInt(&ok);
    if (!ok) {
        why = refusalText(valueRefusal(field, std::numeric_limits<unsigned>::max()));
        return std::nullopt;
    }
    return number;
}

}  // namespace bintool::ui
