/*
 * Passes the log loader's progress and messages on to the start-up window and to message boxes.
 * Progress values arrive as 64-bit counts and are clamped into QProgressBar's int range. Message
 * boxes take the main window as parent only while it is visible; before that they have no parent.
 * When no log files are found, the start-up window is hidden, a warning is shown and termination
 * of the main window is requested, which main checks before showing the window.
 */
#include "reporter/app/startup_loading_observer.h"

#include "reporter/app/form1.h"
#include "reporter/app/startup_window.h"

#include <QMessageBox>
#include <algorithm>
#include <limits>

namespace kn {

namespace {

int clampToInt(std::int64_t value) {
    // Negative values become 0 and values above INT_MAX are capped, so 3,000,000,000 becomes
    // 2,147,483,647.
    return static_cast<int>(std::clamp<std::int64_t>(value, 0, std::numeric_limits<int>::max()));
}

QWidget* messageParent(TForm1& mainForm) {
    // During loading the main window is hidden, and a hidden parent could leave the box placed
    // badly, so no parent is used then.
    return mainForm.isVisible() ? &mainForm : nullptr;
}

} // namespace

void StartupLoadingObserver::statusTextChanged(const std::string& text) {
    startupWindow_.setStatusText(QString::fromStdString(text));
}

void StartupLoadingObserver::lineCountChanged(std::int64_t lineCount) {
    startupWindow_.setLineCount(lineCount);
}

void StartupLoadingObserver::progressMaximumChanged(std::int64_t maximum) {
    startupWindow_.setProgressMaximum(clampToInt(maximum));
}

void StartupLoadingObserver::progressPositionChanged(std::int64_t position) {
    startupWindow_.setProgressPosition(clampToInt(position));
}

void StartupLoadingObserver::showMessage(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("KN Reporter"), QString::fromStdString(text), QMessageBox::Ok,
                    messageParent(mainForm_));
    box.exec();
}

void StartupLoadingObserver::showWarning(const std::string& text) {
    QMessageBox::warning(messageParent(mainForm_), QStringLiteral("KN Reporter"), QString::fromStdString(text));
}

void StartupLoadingObserver::noLogFilesFound(const std::string& warning) {
    // The start-up window is hidden first so that the warning is not left behind the splash
    // screen.
    startupWindow_.hide();
    showWarning(warning);
    mainForm_.requestTermination();
}

} // namespace kn
