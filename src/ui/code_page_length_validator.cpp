// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/code_page_length_validator.h"

namespace bintool::ui {

// Encodes each candidate text in the set code page and compares its bytes, not its characters,
// with the limit; text over it is Invalid, so typing it is refused.
CodePageLengthValidator::CodePageLengthValidator(std::size_t maxBytes, QObject* parent)
    : QValidator(parent), maxBytes_(maxBytes) {}

QValidator::State CodePageLengthValidator::validate(QString& input, int&) const {
    return codePage_.fromUtf8(input.toStdString()).size() <= maxBytes_ ? Acceptable : Invalid;
}

}  // namespace bintool::ui
