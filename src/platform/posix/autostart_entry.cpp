/*
 * Keeps the desktop session's start-up entry for the program in the autostart folder of the XDG
 * config folder. The path is worked out anew from the environment on each call. Writes go through
 * writeEntryBytes, which creates the folder and replaces the file atomically. readAutostartEntry
 * and restoreAutostartEntry let a caller save the current bytes, or the lack of an entry, and put
 * them back later.
 */
#include "platform/autostart_entry.h"

#include "platform/atomic_file.h"
#include "platform/posix/autostart_desktop_file.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace kn {

namespace {

// An empty or relative XDG_CONFIG_HOME is passed over for HOME/.config; with neither set, this
// throws.
std::filesystem::path configFolder() {
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    if (configHome && *configHome && std::filesystem::path(configHome).is_absolute()) {
        return configHome;
    }
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        throw std::runtime_error("The home folder is unknown: HOME is not set.");
    }
    return std::filesystem::path(home) / ".config";
}

// The Exec key takes the program as one quoted argument. Inside the quotes ", `, $ and \ need a
// backslash; "%" starts a field code and is doubled; then the key's value as a whole escapes
// backslashes and control characters once more.
std::string execValue(const std::string& program) {
    // Example: "/opt/a b$c" becomes "/opt/a b\$c" in quotes, and the second pass doubles the
    // backslash, giving Exec="/opt/a b\\$c"; "50%" becomes "50%%".
    std::string quoted = "\"";
    for (const char c : program) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') {
            quoted += '\\';
        } else if (c == '%') {
            quoted += '%';
        }
        quoted += c;
    }
    quoted += '"';
    std::string value;
    for (const char c : quoted) {
        switch (c) {
        case '\\':
            value += "\\\\";
            break;
        case '\n':
            value += "\\n";
            break;
        case '\t':
            value += "\\t";
            break;
        case '\r':
            value += "\\r";
            break;
        default:
            value += c;
            break;
        }
    }
    return value;
}

// error.message() gives the system's own words for the cause.
std::runtime_error systemError(const std::string& what, const std::filesystem::path& path, std::error_code error) {
    return std::runtime_error(what + " \"" + path.string() + "\": " + error.message());
}

} // namespace

std::filesystem::path autostartEntryPath() {
    return configFolder() / "autostart" / "Kestrin.desktop";
}

std::string autostartEntryText(const std::filesystem::path& executable) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Kestrin\n"
           "Comment=Time tracker\n"
           "Exec=" +
           execValue(executable.string()) +
           "\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

namespace {

void writeEntryBytes(const std::string& bytes) {
    const std::filesystem::path entry = autostartEntryPath();
    std::error_code error;
    // An existing folder is no error here.
    std::filesystem::create_directories(entry.parent_path(), error);
    if (error) {
        throw systemError("Cannot create the folder", entry.parent_path(), error);
    }
    writeFileAtomically(entry, bytes);
}

} // namespace

void writeAutostartEntry(const std::filesystem::path& executable) {
    writeEntryBytes(autostartEntryText(executable));
}

std::optional<std::string> readAutostartEntry() {
    const std::filesystem::path entry = autostartEntryPath();
    std::error_code error;
    // A missing file also sets the error, so the type is tested first and absence is returned as
    // nothing rather than thrown.
    const auto status = std::filesystem::status(entry, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        return std::nullopt;
    }
    if (error) {
        throw systemError("Cannot read", entry, error);
    }
    if (status.type() != std::filesystem::file_type::regular) {
        throw std::runtime_error("Cannot read \"" + entry.string() + "\": it is not a file.");
    }
    std::ifstream in(entry, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        throw std::runtime_error("Cannot read \"" + entry.string() + "\".");
    }
    return bytes;
}

// Nothing means there was no entry before, so restoring means deleting the current one.
void restoreAutostartEntry(const std::optional<std::string>& bytes) {
    if (bytes) {
        writeEntryBytes(*bytes);
    } else {
        removeAutostartEntry();
    }
}

// A missing entry is no error, so removing twice succeeds.
void removeAutostartEntry() {
    const std::filesystem::path entry = autostartEntryPath();
    std::error_code error;
    std::filesystem::remove(entry, error);
    if (error && error != std::errc::no_such_file_or_directory) {
        throw systemError("Cannot delete", entry, error);
    }
}

} // namespace kn
