// kngui-host: a stand-in for the tracker. It loads libkngui.so with dlopen() and calls one entry
// point, as the tracker would, so that a person can try the library and tests can drive it.
#include "demo_passwords.h"
#include "kngui_loader.h"
#include "platform/qt/ansi_text.h"
#include "window_grabber.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// Printed to stderr, with exit code 2, after any parse error, -h or --help.
constexpr const char* kUsage =
    "usage: kngui-host [options] COMMAND [ARGUMENTS]\n"
    "\n"
    "commands:\n"
    "  splash [SECONDS]                   show the splash screen for SECONDS (default 2), then close it\n"
    "  alarm [HEADING [TASK [PROJECT]]]   show the alarm and print the answer (0 to 4)\n"
    "  about                              show the about box\n"
    "  options [--first-start]            show the options dialog and print the answer (0 or 1)\n"
    "\n"
    "options:\n"
    "  --library PATH    the libkngui.so to load (default: beside kngui-host, else the build's)\n"
    "  --folder PATH     the tracker's folder: kestrin.ini, lnbridge.dll (default: kngui-host's);\n"
    "                    needs the testing build of the library (default: the build's\n"
    "                    libkngui_testing.so)\n"
    "  --no-passwords    give the options dialog no password routines\n"
    "  --qt              make a QApplication first, as a Qt tracker would (else the library makes one)\n"
    "  --grab FILE       save a picture of the window after a moment, then close it (implies --qt)\n"
    "  --grab-delay MS   wait this long before the picture (default 800)\n"
    "  --tab N           with --grab: show page N of the options dialog\n"
    "  --menu            with --grab: open the alarm's \"Actions\" menu\n";

// Result of parseArguments: the options seen before the command word, the command itself, and
// every word after it in rest, except --first-start.
struct Arguments {
    std::string library;
    std::optional<std::string> folder;
    bool passwords = true;
    bool qt = false;
    bool firstStart = false;
    std::optional<kn::GrabRequest> grab;
    std::string command;
    std::vector<std::string> rest;
};

std::string executableFolder() {
    std::error_code error;
    // Resolves the running binary through /proc/self/exe; on failure the error code is set, and
    // the empty path gives an empty folder.
    return std::filesystem::read_symlink("/proc/self/exe", error).parent_path().string();
}

std::string defaultLibrary() {
    const std::filesystem::path beside = std::filesystem::path(executableFolder()) / "libkngui.so";
    // Prefers a libkngui.so next to the executable; otherwise it uses the path compiled in as
    // KNGUI_BUILD_LIBRARY.
    return std::filesystem::exists(beside) ? beside.string() : std::string(KNGUI_BUILD_LIBRARY);
}

Arguments parseArguments(int argc, char** argv) {
    Arguments parsed;
    parsed.library = defaultLibrary();
    kn::GrabRequest grab;
    bool libraryChosen = false;
    // Consumes the next word as this option's value and moves i past it; throws when the option is
    // the last word.
    auto value = [&](int& i) -> std::string {
        if (i + 1 >= argc) {
            throw std::invalid_argument(std::string(argv[i]) + " needs a value");
        }
        return argv[++i];
    };
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // Once a command word has been seen, every later word is its argument; --first-start is
        // picked out wherever it falls after the command.
        if (!parsed.command.empty()) {
            if (argument == "--first-start") {
                parsed.firstStart = true;
            } else {
                parsed.rest.push_back(argument);
            }
        } else if (argument == "--library") {
            parsed.library = value(i);
            libraryChosen = true;
        } else if (argument == "--folder") {
            parsed.folder = value(i);
        } else if (argument == "--no-passwords") {
            parsed.passwords = false;
        } else if (argument == "--qt") {
            parsed.qt = true;
        } else if (argument == "--grab") {
            // This stores a copy of the request as it is now, so a delay, tab or menu given after
            // --grab would be lost without the merge below.
            grab.file = QString::fromLocal8Bit(value(i));
            parsed.grab = grab;
        } else if (argument == "--grab-delay") {
            grab.delayMs = std::stoi(value(i));
        } else if (argument == "--tab") {
            grab.tab = std::stoi(value(i));
        } else if (argument == "--menu") {
            grab.openMenu = true;
        } else if (argument == "-h" || argument == "--help") {
            // An empty message makes main print only the usage text.
            throw std::invalid_argument("");
        } else if (argument.starts_with("--")) {
            throw std::invalid_argument("unknown option " + argument);
        } else {
            // The first word that is not an option becomes the command.
            parsed.command = argument;
        }
    }
    if (parsed.grab) {
        // The options may come in any order: take the last word on each.
        grab.file = parsed.grab->file;
        parsed.grab = grab;
        // The grabber needs Qt timers and the primary screen, so a grab forces the host to create
        // its own QApplication.
        parsed.qt = true;
    }
    if (parsed.command.empty()) {
        throw std::invalid_argument("");
    }
    // --folder needs the testing hook, so the testing build is loaded instead unless --library was
    // given explicitly.
    if (parsed.folder && !libraryChosen) {
        parsed.library = KNGUI_BUILD_TESTING_LIBRARY;
    }
    return parsed;
}

// The tracker hands over its texts in its code page.
std::string trackerText(const std::vector<std::string>& rest, std::size_t index, const char* fallback) {
    const std::string text = index < rest.size() ? rest[index] : fallback;
    // An index past the end takes the fallback, so "alarm" with no further words shows the default
    // heading with an empty task and project.
    return kn::toAnsi(QString::fromLocal8Bit(text), "the tracker");
}

// With a host QApplication, a local event loop runs for the whole duration so that Qt events keep
// being processed; otherwise the thread blocks and processes none.
void keepSplashFor(double seconds, bool hostRunsQt) {
    const auto duration = std::chrono::duration<double>(seconds);
    if (hostRunsQt) {
        QEventLoop loop;
        QTimer::singleShot(std::chrono::duration_cast<std::chrono::milliseconds>(duration), &loop, &QEventLoop::quit);
        loop.exec();
    } else {
        std::this_thread::sleep_for(duration); // a tracker busy with its own start-up
    }
}

int run(const Arguments& arguments) {
    // The library stays loaded until run returns, which is after every call into it.
    const kn::KnguiLibrary library(arguments.library);
    if (arguments.folder) {
        if (!library.setTrackerFolder) {
            throw std::invalid_argument("--folder needs the testing build of the library, libkngui_testing.so");
        }
        library.setTrackerFolder(arguments.folder->c_str());
    }
    std::unique_ptr<QApplication> app;
    // QApplication holds on to argc and argv for its whole lifetime, so they are static rather
    // than locals.
    static int qtArgc = 1;
    static char qtName[] = "kngui-host";
    static char* qtArgv[] = {qtName, nullptr};
    if (arguments.qt) {
        app = std::make_unique<QApplication>(qtArgc, qtArgv);
        // Keeps the host application from quitting when the library's last window closes.
        app->setQuitOnLastWindowClosed(false);
    }
    std::unique_ptr<kn::WindowGrabber> grabber;
    if (arguments.grab) {
        // Created before the library call, so its timer is already queued when that call starts
        // running events.
        grabber = std::make_unique<kn::WindowGrabber>(*arguments.grab);
    }

    const std::string& command = arguments.command;
    if (command == "splash") {
        library.showSplash(0);
        // The optional first argument gives seconds and is parsed with stod, so 1.5 is accepted
        // and a non-number throws through to main's exit code 1.
        keepSplashFor(arguments.rest.empty() ? 2.0 : std::stod(arguments.rest[0]), arguments.qt);
        library.closeSplash();
    } else if (command == "alarm") {
        const std::string heading = trackerText(arguments.rest, 0, "Planned time for task");
        const std::string task = trackerText(arguments.rest, 1, "");
        const std::string project = trackerText(arguments.rest, 2, "");
        // The library's answer goes to stdout so that scripts and tests can read it.
        std::printf("%d\n", library.showAlarm(0, heading.c_str(), task.c_str(), project.c_str()));
    } else if (command == "about") {
        library.showAbout(0, 0, 0);
    } else if (command == "options") {
        // --no-passwords passes null routines, so the dialog can be tried without them.
        const KnPasswordFunction decode = arguments.passwords ? kn::demoDecodePassword : nullptr;
        const KnPasswordFunction encode = arguments.passwords ? kn::demoEncodePassword : nullptr;
        std::printf("%d\n", library.showOptions(0, arguments.firstStart ? 1 : 0, decode, encode));
    } else {
        throw std::invalid_argument("unknown command " + command);
    }
    std::fflush(stdout);
    // Exit code 3 means a grab was requested but the picture was not saved; this keeps it apart
    // from success (0), run errors (1) and usage errors (2).
    return grabber && !grabber->saved() ? 3 : 0;
}

} // namespace

int main(int argc, char** argv) {
    Arguments arguments;
    try {
        arguments = parseArguments(argc, argv);
    } catch (const std::exception& error) {
        // Help and a missing command throw with empty messages, so only the usage text is printed.
        if (*error.what()) {
            std::fprintf(stderr, "kngui-host: %s\n", error.what());
        }
        std::fputs(kUsage, stderr);
        return 2;
    }
    try {
        return run(arguments);
    } catch (const std::exception& error) {
        // Failures while loading or running, such as a missing library or symbol, end with exit
        // code 1.
        std::fprintf(stderr, "kngui-host: %s\n", error.what());
        return 1;
    }
}
