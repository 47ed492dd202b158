#pragma once

#include "library/kngui.h"

#include <memory>

class QWidget;
class QWindow;

namespace kn {

// The host's window that owns the library's windows for the length of one call. Going out of scope
// forgets the owner and handles the waiting window events, also after an error.
class OwnerWindow {
public:
    explicit OwnerWindow(KnWindowHandle handle);
    ~OwnerWindow();
    OwnerWindow(const OwnerWindow&) = delete;
    OwnerWindow& operator=(const OwnerWindow&) = delete;

    // Keeps the window above its owner and centres it on the screen.
    void adopt(QWidget& window) const;

private:
    std::unique_ptr<QWindow> owner_;
};

// Centres a window on the primary screen's work area.
void centreOnScreen(QWidget& window);

} // namespace kn
