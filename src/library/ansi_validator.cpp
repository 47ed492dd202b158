/*
 * Accepts or rejects the whole text at once; it never reports Intermediate.
 */
#include "library/ansi_validator.h"

#include "platform/qt/ansi_text.h"

namespace kn {

QValidator::State AnsiValidator::validate(QString& input, int& position) const {
    Q_UNUSED(position);
    return isAnsiText(input) ? Acceptable : Invalid;
}

} // namespace kn
