/*
 * Turns loading events into one status line on the error stream that is rewritten in place, plus
 * plain message lines. show() redraws the line only when the whole percent changes. finish()
 * erases the line before any message is written, so the message starts at the left edge. The
 * destructor calls finish(), so no progress line is left behind.
 */
#include "reporter/logstore/console_progress.h"

#include <algorithm>

namespace kn {

ConsoleProgress::~ConsoleProgress() {
    finish();
}

void ConsoleProgress::statusTextChanged(const std::string& text) {
    status_ = text;
    // Forgetting the shown percent forces a redraw with the new text even when the percent has not
    // changed.
    shownPercent_ = -1;
    show();
}

void ConsoleProgress::progressMaximumChanged(std::int64_t maximum) {
    maximum_ = maximum;
    show();
}

void ConsoleProgress::progressPositionChanged(std::int64_t position) {
    position_ = position;
    show();
}

void ConsoleProgress::showMessage(const std::string& text) {
    finish();
    err_ << text << '\n';
}

void ConsoleProgress::showWarning(const std::string& text) {
    showMessage(text);
}

void ConsoleProgress::noLogFilesFound(const std::string& warning) {
    showMessage(warning);
}

void ConsoleProgress::finish() {
    if (lineShown_) {
        err_ << "\r\033[K" << std::flush;
        lineShown_ = false;
        shownPercent_ = -1;
    }
}

void ConsoleProgress::show() {
    if (!showProgress_) {
        return;
    }
    // Example: position 150 of maximum 400 gives 37. A position past the maximum is held at 100,
    // and a maximum of 0 or less shows 0 without dividing.
    const int percent =
        maximum_ > 0 ? static_cast<int>(std::clamp<std::int64_t>(position_ * 100 / maximum_, 0, 100)) : 0;
    if (percent == shownPercent_) {
        return;
    }
    shownPercent_ = percent;
    err_ << "\r\033[K" << status_ << ' ' << percent << '%' << std::flush;
    lineShown_ = true;
}

} // namespace kn
