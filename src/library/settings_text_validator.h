#pragma once

#include <QString>
#include <QValidator>

namespace kn {

// Refuses, as they are typed or pasted, what a settings value cannot hold: characters outside the
// settings file's code page, and line breaks, which would end the value early. Nothing is ever
// replaced silently when it is saved.
class SettingsTextValidator : public QValidator {
    Q_OBJECT

public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override;
};

// True when the text can be stored as one settings value unchanged.
bool fitsSettingsValue(const QString& text);

} // namespace kn
