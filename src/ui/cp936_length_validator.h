#pragma once
// Keeps an edit's text within what a fixed code page 936 field stores, so the edit never
// shows more than the receiver will.

#include <QValidator>
#include <cstddef>

namespace bintool::ui {

class Cp936LengthValidator : public QValidator {
public:
    Cp936LengthValidator(std::size_t maxBytes, QObject* parent);

    // Invalid once the text would take more than maxBytes bytes; a character the code page
    // cannot hold counts as its one-byte "?".
    State validate(QString& input, int& position) const override;

private:
    std::size_t maxBytes_;
};

}  // namespace bintool::ui
