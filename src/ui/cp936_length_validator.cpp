/*
 * Converts the text to code page 936 and accepts it while the byte count stays within maxBytes_,
 * never answering Intermediate.
 */
#include "ui/cp936_length_validator.h"

#include "text/cp936.h"

namespace bintool::ui {

Cp936LengthValidator::Cp936LengthValidator(std::size_t maxBytes, QObject* parent)
    : QValidator(parent), maxBytes_(maxBytes) {}

QValidator::State Cp936LengthValidator::validate(QString& input, int&) const {
    return utf8ToCp936(input.toStdString()).size() <= maxBytes_ ? Acceptable : Invalid;
}

}  // namespace bintool::ui
