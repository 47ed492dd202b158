#include "library/owner_window.h"

#include "library/library_runtime.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace kn {

OwnerWindow::OwnerWindow(KnWindowHandle handle) {
    if (handle != 0) {
        // A foreign window only wraps the host's handle: deleting it leaves the host's window alone.
        owner_.reset(QWindow::fromWinId(static_cast<WId>(handle)));
    }
}

OwnerWindow::~OwnerWindow() {
    owner_.reset();
    processWaitingMessages();
}

void OwnerWindow::adopt(QWidget& window) const {
    if (owner_) {
        window.winId(); // the native window must exist to name its owner
        if (QWindow* handle = window.windowHandle()) {
            handle->setTransientParent(owner_.get());
        }
    }
    centreOnScreen(window);
}

void centreOnScreen(QWidget& window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    const QRect area = screen->availableGeometry();
    window.move(area.x() + (area.width() - window.width()) / 2, area.y() + (area.height() - window.height()) / 2);
}

} // namespace kn
