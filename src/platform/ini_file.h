#pragma once

#include "platform/atomic_file.h"
#include "platform/date_time.h"
#include "platform/file_read.h"
#include "platform/locale_formats.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kn {

// The two errors of the settings file. Both are std::runtime_error, and what() is the text to show
// the user, with the system's own words for the cause.
// A settings file that exists but cannot be read (a folder in its place, an I/O error, no
// permission, too many open files). Thrown by every read and every write, since a write must not
// rebuild the file from nothing. A missing file is no error: it reads as the defaults.
using IniReadError = FileReadError;
// A write that could not reach the disk, or a section, key or value holding CR or LF (which would
// add lines of their own to the file); the file is then left as it was.
using IniWriteError = FileWriteError;

// The settings file in the private-profile layout. Every read looks at the file as it is now
// (another program may have written it); every write edits only the affected line and replaces
// the file atomically, so other sections, comments and unknown lines stay byte for byte. A write
// holds an flock on "<file>.lock" beside the file while it reads, edits and replaces it, so that
// the reporter and the library writing different keys at once never undo each other's. A symbolic
// link stays a link: the file it points to is replaced.
class IniFile {
public:
    explicit IniFile(std::filesystem::path path);

    const std::filesystem::path& path() const { return path_; }

    // The raw value, or nothing when the file, section or key is missing. Throws IniReadError.
    std::optional<std::string> readValue(std::string_view section, std::string_view key) const;

    std::string readString(std::string_view section, std::string_view key, std::string_view def) const;
    // "1"/"0"; any integer other than 0 is true; a value that is not an integer reads as the default.
    bool readNumberFlag(std::string_view section, std::string_view key, bool def) const;
    // "Yes"/"No" or "Yes"/"": true only for the exact text "Yes"; a missing key reads as the default.
    bool readWordFlag(std::string_view section, std::string_view key, bool def) const;
    // Decimal, or hexadecimal after a leading "0x"; anything else, also a number that does not fit,
    // reads as the default.
    long long readInteger(std::string_view section, std::string_view key, long long def) const;
    Date readDate(std::string_view section, std::string_view key, Date def, const LocaleFormats& formats) const;

    // Throws IniReadError when the existing file cannot be read, IniWriteError when it cannot be
    // written or the text holds CR or LF.
    void writeString(std::string_view section, std::string_view key, std::string_view value);
    void writeNumberFlag(std::string_view section, std::string_view key, bool value);
    void writeWordFlag(std::string_view section, std::string_view key, bool value);        // "Yes" / "No"
    void writeWordFlagOrEmpty(std::string_view section, std::string_view key, bool value); // "Yes" / ""
    void writeInteger(std::string_view section, std::string_view key, long long value);

private:
    std::filesystem::path path_;
};

// Integer text as the settings file reads it: decimal or "0x" hexadecimal, blanks around allowed;
// nothing when it is no integer or does not fit in a long long.
std::optional<long long> parseIniInteger(std::string_view text);

} // namespace kn
