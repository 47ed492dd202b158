#pragma once

#include <functional>

namespace kn {

// Makes sure the calling process has a QApplication on this thread, making one when the host has
// none. Throws std::runtime_error when no widget can be shown (wrong thread, a non-widget Qt app).
void ensureApplication();

// Handles the window events that are waiting, including deferred deletions.
void processWaitingMessages() noexcept;

// Runs one export's work (which calls ensureApplication() before it makes windows): no error leaves it. An error's text
// is shown to the user (or written to the standard error stream when no window can be shown). Returns false after an
// error.
bool runGuarded(const std::function<void()>& work) noexcept;

} // namespace kn
