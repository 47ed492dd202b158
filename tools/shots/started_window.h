#pragma once

#include "platform/clock.h"
#include "reporter/app/form1.h"
#include "reporter/app/startup_window.h"

#include <filesystem>

namespace kn {

// Lets the windows paint: events are processed for the given time.
void settle(int milliseconds);

// The reporter's main window started on a program folder as the program starts it, 1200 x 760
// and shown, for the picture tools.
class StartedMainWindow {
public:
    explicit StartedMainWindow(const std::filesystem::path& programFolder);
    TForm1& form() { return form_; }

private:
    TForm0 startup_;
    SystemClock clock_;
    TForm1 form_;
};

} // namespace kn
