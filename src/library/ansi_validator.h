#pragma once

#include <QValidator>

namespace kn {

// Refuses, as they are typed, characters that the settings file's code page cannot hold,
// so that nothing is ever replaced silently when it is saved.
class AnsiValidator : public QValidator {
    Q_OBJECT

public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override;
};

} // namespace kn
