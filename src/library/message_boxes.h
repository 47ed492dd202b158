#pragma once

#include <QString>

class QWidget;

namespace kn {

// Modal message boxes with an OK button.
void showWarningMessage(QWidget* parent, const QString& text);
void showErrorMessage(QWidget* parent, const QString& text);

} // namespace kn
