/*
 * ModalDriver polls every 5 ms on its own timer, so polling goes on inside any event loop a modal
 * window opens. Each poll first answers newly visible message boxes with OK and records their
 * text, marking each box with a property so it is answered only once. It then queues the action of
 * the first pending window that is visible. When the counted poll time passes the limit, it stops
 * and closes the open popup and modal windows.
 */
#include "modal_driver.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

namespace kn::testing {

namespace {

constexpr int kPollMs = 5;

} // namespace

ModalDriver::ModalDriver(int limitMs) : limitMs_(limitMs) {
    connect(&timer_, &QTimer::timeout, this, &ModalDriver::poll);
    timer_.start(kPollMs);
}

ModalDriver::~ModalDriver() {
    timer_.stop();
}

void ModalDriver::onWindow(const QString& objectName, std::function<void(QWidget*)> action) {
    pending_.push_back({objectName, std::move(action)});
}

QWidget* findWindow(const QString& objectName) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == objectName) {
            return window;
        }
    }
    return nullptr;
}

void ModalDriver::poll() {
    // Time is counted in poll ticks, not wall time: with the default limit of 15000 ms, the 3001st
    // poll gives up.
    elapsedMs_ += kPollMs;
    if (elapsedMs_ > limitMs_) {
        giveUp();
        return;
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(window);
        if (box && box->isVisible() && box->property("kn_answered").isNull()) {
            box->setProperty("kn_answered", true);
            messages_ << box->text();
            box->done(QMessageBox::Ok);
        }
    }
    for (auto it = pending_.begin(); it != pending_.end(); ++it) {
        QWidget* window = findWindow(it->objectName);
        if (window && window->isVisible()) {
            // Run from the event queue, not from the timer: a timer does not fire again while its
            // own handler runs, and the action may open a nested event loop that needs polling.
            auto action = std::move(it->action);
            // Erasing invalidates the iterator, hence the return; the next visible pending window
            // waits for the next poll.
            pending_.erase(it);
            QMetaObject::invokeMethod(
                this,
                [action = std::move(action), window = QPointer<QWidget>(window)] {
                    // The QPointer becomes null if the window is destroyed before the queued call
                    // runs, and the action is then dropped.
                    if (window) {
                        action(window);
                    }
                },
                Qt::QueuedConnection);
            return;
        }
    }
}

void ModalDriver::giveUp() {
    timedOut_ = true;
    timer_.stop();
    if (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
    }
    while (QWidget* modal = QApplication::activeModalWidget()) {
        modal->close();
        // A modal window that stays visible after close would be found again forever, so the loop
        // stops there.
        if (modal->isVisible()) {
            break;
        }
    }
}

} // namespace kn::testing
