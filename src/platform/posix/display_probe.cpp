/*
 * Decides which Qt platform plugin can show the window by reading DISPLAY, WAYLAND_DISPLAY and
 * QT_QPA_PLATFORM from the environment. An X display is probed by connecting through libxcb, which
 * is loaded at run time. A Wayland display is probed by connecting to its Unix socket, and each
 * probe closes its connection at once. reachablePlatform returns nothing when an entry of the
 * user's own plugin list is usable, and a plugin list to use when no list was set. When no display
 * can be reached it throws a runtime_error naming the displays.
 */
#include "platform/display_probe.h"

#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace kn {

namespace {

// An unset variable reads as an empty string, so callers test for emptiness and never for null.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// libxcb is what Qt's own X plugin connects with; it is taken at run time so that the library needs
// nothing more to build. Without it the X plugin cannot load either.
bool xDisplayReachable(const std::string& display) {
    if (display.empty()) {
        return false;
    }
    // The library is loaded once per process and never closed. A failed load stays null, so every
    // later call returns false as well.
    static void* const xcb = dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!xcb) {
        return false;
    }
    using Connect = void* (*)(const char*, int*);
    using HasError = int (*)(void*);
    using Disconnect = void (*)(void*);
    const auto connect = reinterpret_cast<Connect>(dlsym(xcb, "xcb_connect"));
    const auto hasError = reinterpret_cast<HasError>(dlsym(xcb, "xcb_connection_has_error"));
    const auto disconnect = reinterpret_cast<Disconnect>(dlsym(xcb, "xcb_disconnect"));
    if (!connect || !hasError || !disconnect) {
        return false;
    }
    // The second argument would receive the screen number, which is not needed here.
    void* connection = connect(display.c_str(), nullptr);
    // xcb_connect reports failure through the error state of the connection it returns, so both
    // the pointer and that state must be checked.
    const bool reachable = connection && hasError(connection) == 0;
    if (connection) {
        disconnect(connection); // also frees a connection that failed
    }
    return reachable;
}

bool waylandDisplayReachable(std::string display) {
    if (display.empty()) {
        // An unset WAYLAND_DISPLAY falls back to the socket name wayland-0.
        display = "wayland-0";
    }
    std::filesystem::path socketPath = display;
    if (socketPath.is_relative()) {
        const std::string runtimeDir = environment("XDG_RUNTIME_DIR");
        if (runtimeDir.empty()) {
            return false;
        }
        // A relative name lies in XDG_RUNTIME_DIR, so wayland-0 becomes, for example,
        // /run/user/1000/wayland-0. An absolute name is used as it is.
        socketPath = std::filesystem::path(runtimeDir) / display;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = socketPath.string();
    // sun_path must hold the path plus its terminating zero, so a path of exactly sizeof(sun_path)
    // bytes is refused too.
    if (path.size() >= sizeof(address.sun_path)) {
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    // Only a connect that succeeds counts, so a missing socket or one that nobody listens on reads
    // as unreachable.
    const bool reachable = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    close(fd);
    return reachable;
}

// getline yields no part after a trailing separator, so "xcb;" gives one part and an empty text
// gives none. "a;;b" keeps its empty middle part.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, separator);) {
        parts.push_back(part);
    }
    return parts;
}

// Each display that is set is named in quotes, for example ":0" or "wayland-0". With neither set,
// the message says there is no display at all.
[[noreturn]] void throwUnreachable(const std::string& xDisplay, const std::string& waylandDisplay) {
    std::string named;
    if (!xDisplay.empty()) {
        named = "\"" + xDisplay + "\"";
    }
    if (!waylandDisplay.empty()) {
        named += (named.empty() ? "\"" : " or \"") + waylandDisplay + "\"";
    }
    if (named.empty()) {
        throw std::runtime_error("There is no display to show the window on.");
    }
    throw std::runtime_error("The display " + named + " cannot be reached, so the window cannot be shown.");
}

} // namespace

std::optional<std::string> reachablePlatform() {
    const std::string xDisplay = environment("DISPLAY");
    const std::string waylandDisplay = environment("WAYLAND_DISPLAY");
    const std::string requested = environment("QT_QPA_PLATFORM");
    if (!requested.empty()) {
        // Qt tries the listed plugins in turn; only those that need a display server can be checked.
        for (const std::string& entry : split(requested, ';')) {
            // Text after a colon holds the plugin's options, so "xcb:opts" is checked as xcb.
            const std::string plugin = entry.substr(0, entry.find(':'));
            // Any plugin other than xcb or one starting with "wayland", such as offscreen, is
            // taken as usable without a check.
            if (plugin == "xcb"                 ? xDisplayReachable(xDisplay)
                : plugin.starts_with("wayland") ? waylandDisplayReachable(waylandDisplay)
                                                : true) {
                // nullopt leaves Qt to work through the user's own list unchanged.
                return std::nullopt;
            }
        }
        throwUnreachable(xDisplay, waylandDisplay);
    }
    const bool x = xDisplayReachable(xDisplay);
    // Unlike the requested branch above, an unset WAYLAND_DISPLAY is not probed here at its
    // default socket.
    const bool wayland = !waylandDisplay.empty() && waylandDisplayReachable(waylandDisplay);
    if (x && wayland) {
        // With both displays reachable, the session type decides which plugin Qt tries first, and
        // the other stays as its fallback.
        return environment("XDG_SESSION_TYPE") == "wayland" ? "wayland;xcb" : "xcb;wayland";
    }
    if (x || wayland) {
        return x ? "xcb" : "wayland";
    }
    throwUnreachable(xDisplay, waylandDisplay);
}

} // namespace kn
