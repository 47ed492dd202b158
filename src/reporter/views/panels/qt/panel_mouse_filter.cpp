/*
 * Filters the panel's mouse events into the three handlers. It is parented to the panel, so it is
 * removed along with it.
 */
#include "reporter/views/panels/qt/panel_mouse_filter.h"

#include <QMouseEvent>
#include <QWidget>

namespace kn {

PanelMouseFilter::PanelMouseFilter(QWidget* panel, Handlers handlers)
    : QObject(panel), panel_(panel), handlers_(std::move(handlers)) {
    panel->installEventFilter(this);
}

bool PanelMouseFilter::eventFilter(QObject* watched, QEvent* event) {
    // Other objects and other event types pass through untouched.
    if (watched != panel_ ||
        (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease)) {
        return false;
    }
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) {
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        handlers_.pressed(panel_);
        // The press is consumed, so the panel itself never sees it.
        return true;
    }
    handlers_.released(panel_);
    // Releasing outside the panel cancels the click; the pressed look still ends.
    if (panel_->rect().contains(mouse->position().toPoint())) {
        handlers_.clicked();
    }
    return true;
}

} // namespace kn
