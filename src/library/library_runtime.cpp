#include "library/library_runtime.h"

#include "library/message_boxes.h"

#include <QApplication>
#include <QThread>

#include <cstdio>
#include <exception>
#include <stdexcept>

namespace kn {

namespace {

QApplication* widgetApplication() { return qobject_cast<QApplication*>(QCoreApplication::instance()); }

bool canShowWindows() {
    QApplication* app = widgetApplication();
    return app && QThread::currentThread() == app->thread();
}

void reportError(const QString& text) noexcept {
    try {
        if (canShowWindows()) {
            showErrorMessage(nullptr, text);
            return;
        }
    } catch (...) {
        // fall through to the stream
    }
    std::fprintf(stderr, "kngui: %s\n", text.toLocal8Bit().constData());
}

} // namespace

void ensureApplication() {
    if (QApplication* app = widgetApplication()) {
        if (QThread::currentThread() != app->thread()) {
            throw std::runtime_error("The dialog library must be called from the user-interface thread.");
        }
        return;
    }
    if (QCoreApplication::instance()) {
        throw std::runtime_error("The host's Qt application has no widgets; the dialog library needs one.");
    }
    // Qt ends the whole process when it finds no display; the host must live on.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        throw std::runtime_error("There is no display to show the window on.");
    }
    // Lives as long as the process: Qt allows one application object, and the host may call again.
    static int argc = 1;
    static char name[] = "kngui";
    static char* argv[] = {name, nullptr};
    static QApplication* const created = [] {
        auto* app = new QApplication(argc, argv);
        app->setQuitOnLastWindowClosed(false);
        return app;
    }();
    Q_UNUSED(created);
}

void processWaitingMessages() noexcept {
    try {
        if (canShowWindows()) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    } catch (...) {
        // nothing is left to clean up once the events are handled
    }
}

bool runGuarded(const std::function<void()>& work) noexcept {
    try {
        work();
        return true;
    } catch (const std::exception& error) {
        reportError(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        reportError(QStringLiteral("An unknown error occurred."));
    }
    return false;
}

} // namespace kn
