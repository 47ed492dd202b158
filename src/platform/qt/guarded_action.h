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
        QMessageBox::warning(window, window->window()->windowTitle(), QString::fromLocal8Bit(error.what()));
    }
}

// A slot that runs an area's handler guarded.
template <typename Area> auto guarded(Area* area, void (Area::*handler)()) {
    return [area, handler] { runGuarded(area, [area, handler] { (area->*handler)(); }); };
}

// A slot for a button's `toggled` that runs the handler guarded when the button becomes checked.
template <typename Area> auto guardedWhenChecked(Area* area, void (Area::*handler)()) {
    return [area, handler](bool checked) {
        if (checked) {
            runGuarded(area, [area, handler] { (area->*handler)(); });
        }
    };
}

} // namespace kn
