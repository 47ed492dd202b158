// The five functions the tracker calls. Each runs guarded: an error is shown and the neutral
// result returned, so nothing is ever thrown across the library's edge.
#include "library/about_box.h"
#include "library/alarm_form.h"
#include "library/kngui.h"
#include "library/library_runtime.h"
#include "library/owner_window.h"
#include "library/splash_form.h"
#include "library/tform3.h"
#include "library/tracker_folder.h"
#include "platform/program_dir.h"
#include "platform/qt/ansi_text.h"

#include <QApplication>
#include <QPointer>
#include <QScopeGuard>
#include <filesystem>
#include <memory>

namespace {

// The one window that outlives its call.
QPointer<kn::TSplashForm>& splash() {
    static QPointer<kn::TSplashForm> window;
    return window;
}

// True while ShowSplash() shows its window: the host's events run then, and a CloseSplash() from one
// of them must not destroy a window that Qt is still busy showing.
bool& showingSplash() {
    static bool showing = false;
    return showing;
}

} // namespace

extern "C" {

KNGUI_API bool ShowSplash(uint32_t unused) {
    (void)unused;
    kn::runGuarded([] {
        kn::ensureApplication();
        if (splash()) {
            splash()->raise();
            return;
        }
        auto window = std::make_unique<kn::TSplashForm>();
        kn::centreOnScreen(*window);
        // Known before any event runs, so that a CloseSplash() from one of them finds it.
        splash() = window.get();
        showingSplash() = true;
        const auto showingEnds = qScopeGuard([] { showingSplash() = false; });
        window->show();
        window->repaint();
        QCoreApplication::processEvents();
        if (splash() == window.get()) {
            window.release(); // stays until CloseSplash()
        }
    });
    return false;
}

KNGUI_API void CloseSplash(void) {
    kn::runGuarded([] {
        // Without an application there is no splash and nothing waiting: nothing to make.
        if (!QCoreApplication::instance()) {
            return;
        }
        // While it is being shown, forgetting the window is enough: ShowSplash() then destroys it.
        if (!showingSplash()) {
            delete splash().data();
        }
        splash() = nullptr;
        kn::processWaitingMessages();
    });
}

KNGUI_API int32_t ShowAlarm(KnWindowHandle owner, const char* heading, const char* task, const char* project) {
    int32_t answer = kn::TAlarmForm::CloseAnswer;
    kn::runGuarded([&] {
        kn::ensureApplication();
        const kn::OwnerWindow ownerWindow(owner);
        auto window = std::make_unique<kn::TAlarmForm>();
        window->setTexts(kn::fromAnsi(heading), kn::fromAnsi(task), kn::fromAnsi(project));
        ownerWindow.adopt(*window);
        const int result = window->exec();
        window.reset();
        answer = result;
    });
    return answer;
}

KNGUI_API void ShowAbout(KnWindowHandle owner, uint32_t unused1, uint32_t unused2) {
    (void)unused1;
    (void)unused2;
    kn::runGuarded([&] {
        kn::ensureApplication();
        const kn::OwnerWindow ownerWindow(owner);
        auto window = std::make_unique<kn::TAboutBox>();
        ownerWindow.adopt(*window);
        window->exec();
    });
}

KNGUI_API int32_t ShowOptions(KnWindowHandle owner, uint32_t firstStart, KnPasswordFunction decodePassword,
                              KnPasswordFunction encodePassword) {
    int32_t answer = 0;
    kn::runGuarded([&] {
        kn::ensureApplication();
        const kn::OwnerWindow ownerWindow(owner);
        kn::OptionsContext context;
        context.settingsFile = kn::trackerSettingsFile();
        context.trackerFolder = kn::trackerFolder();
        context.setupNotesFile = std::filesystem::current_path() / "firsttime.txt";
        context.executable = kn::runningExecutable();
        context.firstStart = (firstStart & 0xFF) != 0;
        context.decodePassword = decodePassword;
        context.encodePassword = encodePassword;
        auto window = std::make_unique<kn::TForm3>(std::move(context));
        ownerWindow.adopt(*window);
        const int result = window->exec();
        window.reset();
        answer = result == 1 ? 1 : 0;
    });
    return answer;
}

} // extern "C"
