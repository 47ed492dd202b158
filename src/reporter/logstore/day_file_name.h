#pragma once

#include "platform/date_time.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kn {

// The date of a day log file from its name without extension: year, month and day joined by "_".
// Month and day may have one or two digits, so "2004_03_07" reads like "2004_3_7". Nothing when
// the name is no date (a file such as "notes.tl").
std::optional<Date> parseDayFileDate(std::string_view nameWithoutExtension);

// Whether a folder entry is a day log file by its extension (".tl", letter case aside).
bool hasDayFileExtension(const std::filesystem::path& file);

// "<year>_<month>_<day>.tl", the numbers without leading zeros.
std::string dayFileName(Date date);

// "<log folder>/<year>/<month>/<year>_<month>_<day>.tl": where the file of a date is written.
std::filesystem::path dayFilePath(const std::filesystem::path& logFolder, Date date);

} // namespace kn
