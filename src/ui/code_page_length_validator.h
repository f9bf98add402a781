// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeps an edit's text within what a fixed field of the receiver's code page stores, so the
// edit never shows more than the receiver will.

#include <QValidator>
#include <cstddef>

#include "text/code_page.h"

namespace bintool::ui {

class CodePageLengthValidator : public QValidator {
public:
    CodePageLengthValidator(std::size_t maxBytes, QObject* parent);

    void setCodePage(const CodePage& codePage) { codePage_ = codePage; }

    // Invalid once the text would take more than maxBytes bytes; a character the code page
    // cannot hold counts as its one-byte "?".
    State validate(QString& input, int& position) const override;

private:
    std::size_t maxBytes_;
    CodePage codePage_;
};

}  // namespace bintool::ui
