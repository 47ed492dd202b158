#pragma once

#include <QMessageBox>
#include <QString>
#include <QWidget>

#include <exception>

namespace kn {

// Runs a user action; an error ends it and its text is shown, and the program goes on.
template <typename Action> void runGuarded(QWidget* window, Action&& action) {
    try {
        action();
    } catch (const std::exception& error) {
        QMessageBox::warning(window, window->windowTitle(), QString::fromLocal8Bit(error.what()));
    }
}

} // namespace kn
