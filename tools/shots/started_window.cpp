/*
 * Shared by the picture tools: settle pumps events for a while, and the window wrapper builds the
 * main form from the members declared before it, runs the startup tick once, then sizes and shows
 * the form.
 */
#include "started_window.h"

#include "platform/qt/qt_values.h"

#include <QApplication>
#include <QElapsedTimer>

namespace kn {

void settle(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    // A zero or negative time returns at once.
    while (timer.elapsed() < milliseconds) {
        QApplication::processEvents();
    }
}

StartedMainWindow::StartedMainWindow(const std::filesystem::path& programFolder)
    : form_(startup_, programFolder, clock_, systemLocaleFormats()) {
    startup_.Timer1Timer(form_);
    form_.resize(1200, 760);
    form_.show();
}

} // namespace kn
