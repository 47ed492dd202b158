/*
 * Every export runs its work through runGuarded(), which turns any exception into an error box, or
 * a line on standard error when no window can be shown on this thread. ensureApplication() makes
 * the widget application when the host has none, and processWaitingMessages() flushes the waiting
 * events once a call's windows are gone.
 */
#include "library/library_runtime.h"

#include "library/message_boxes.h"
#include "platform/display_probe.h"

#include <QApplication>
#include <QThread>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

namespace kn {

namespace {

QApplication* widgetApplication() {
    return qobject_cast<QApplication*>(QCoreApplication::instance());
}

bool canShowWindows() {
    QApplication* app = widgetApplication();
    // Windows may be shown only from the thread the application lives in.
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
    // Reached when no window can be shown, or when showing the box threw.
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
    const std::optional<std::string> platform = reachablePlatform();
    // Qt keeps the arguments for the application's life, which is the process's: Qt allows one
    // application object, and the host may call again.
    static std::vector<std::string> arguments;
    static std::vector<char*> argv;
    static int argc = 0;
    // Rebuilt each time this point is reached; with a platform found, argv becomes "kngui",
    // "-platform", the name and a null end, and argc is 3.
    arguments = {"kngui"};
    if (platform) {
        arguments.insert(arguments.end(), {"-platform", *platform});
    }
    argv.clear();
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    argc = static_cast<int>(arguments.size());
    auto* app = new QApplication(argc, argv.data());
    // Otherwise closing the library's last window would make the application quit.
    app->setQuitOnLastWindowClosed(false);
}

void processWaitingMessages() noexcept {
    try {
        if (canShowWindows()) {
            // Deferred deletions are sent first, since processEvents() alone may leave them
            // waiting.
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
