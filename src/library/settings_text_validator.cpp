/*
 * Keeps the settings-text rule in one free function, so the validator's check while typing and any
 * check made before saving cannot differ.
 */
#include "library/settings_text_validator.h"

#include "platform/qt/ansi_text.h"

namespace kn {

bool fitsSettingsValue(const QString& text) {
    return isAnsiText(text) && !text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n'));
}

QValidator::State SettingsTextValidator::validate(QString& input, int& position) const {
    Q_UNUSED(position);
    // Never returns Intermediate: bad text is refused outright, so it never enters the field.
    return fitsSettingsValue(input) ? Acceptable : Invalid;
}

} // namespace kn
