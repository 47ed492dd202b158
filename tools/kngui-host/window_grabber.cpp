/*
 * Takes a timed screen grab inside whatever event loop is running. The constructor schedules
 * prepare after half the delay. prepare picks the options page or opens the menu, then schedules
 * grab after the other half. grab saves the combined area of the visible top-level windows, then
 * closes the popup menu and the modal window so the library call can return.
 */
#include "window_grabber.h"

#include <QApplication>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace kn {

namespace {

QRect visibleWindowsArea() {
    QRect area;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible()) {
            area = area.united(window->frameGeometry());
        }
    }
    // The combined frames of all visible top-level windows, widened by 12 pixels on each side.
    return area.adjusted(-12, -12, 12, 12);
}

} // namespace

WindowGrabber::WindowGrabber(GrabRequest request, QObject* parent) : QObject(parent), request_(std::move(request)) {
    QTimer::singleShot(request_.delayMs / 2, this, &WindowGrabber::prepare);
}

void WindowGrabber::prepare() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && request_.tab >= 0) {
        if (auto* pages = modal->findChild<QTabWidget*>()) {
            pages->setCurrentIndex(request_.tab);
        }
    }
    // Scheduled before showMenu, because showMenu runs its own loop and only returns once grab has
    // closed the menu.
    QTimer::singleShot(request_.delayMs / 2, this, &WindowGrabber::grab);
    if (modal && request_.openMenu) {
        for (auto* button : modal->findChildren<QPushButton*>()) {
            if (button->menu()) {
                button->showMenu(); // returns when the grab has closed the menu
                break;
            }
        }
    }
}

void WindowGrabber::grab() {
    QScreen* screen = QApplication::primaryScreen();
    // Clipped to the primary screen, so any part of a window outside it is left out of the
    // picture.
    const QRect area = visibleWindowsArea().intersected(screen->geometry());
    saved_ = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).save(request_.file);
    std::fprintf(stderr, saved_ ? "saved %s\n" : "could not save %s\n", qPrintable(request_.file));
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        menu->close();
    }
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->close();
    }
}

} // namespace kn
