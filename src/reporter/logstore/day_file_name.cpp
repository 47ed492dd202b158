/*
 * Reads and builds the names of day log files. parseDayFileDate consumes the name from the front
 * with takeNumber and takeSeparator, and fails when any text is left over. The calendar check is
 * left to tryMakeDate. dayFileName and dayFilePath write the numbers without padding.
 */
#include "reporter/logstore/day_file_name.h"

#include <charconv>

namespace kn {

namespace {

// The number made of the leading digits of the text, when there are minDigits to maxDigits of them.
std::optional<int> takeNumber(std::string_view& text, std::size_t minDigits, std::size_t maxDigits) {
    std::size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') {
        ++digits;
    }
    // Too many digits fail rather than being split: "2004_123_7" has a three-digit month and gives
    // nothing.
    if (digits < minDigits || digits > maxDigits) {
        return std::nullopt;
    }
    int value = 0;
    // Only checked digits are passed, at most four of them, so the value always fits in an int.
    std::from_chars(text.data(), text.data() + digits, value);
    text.remove_prefix(digits);
    return value;
}

bool takeSeparator(std::string_view& text) {
    if (text.empty() || text.front() != '_') {
        return false;
    }
    text.remove_prefix(1);
    return true;
}

} // namespace

std::optional<Date> parseDayFileDate(std::string_view name) {
    const auto year = takeNumber(name, 4, 4);
    if (!year || !takeSeparator(name)) {
        return std::nullopt;
    }
    const auto month = takeNumber(name, 1, 2);
    if (!month || !takeSeparator(name)) {
        return std::nullopt;
    }
    const auto day = takeNumber(name, 1, 2);
    if (!day || !name.empty()) {
        return std::nullopt;
    }
    // A name such as "2004_2_30" passes every shape test above; whether the date exists is up to
    // tryMakeDate.
    return tryMakeDate(*year, *month, *day);
}

bool hasDayFileExtension(const std::filesystem::path& file) {
    const std::string extension = file.extension().string();
    // The letters are compared by hand, so ".tl", ".TL", ".Tl" and ".tL" all match, while ".tlx"
    // does not.
    return extension.size() == 3 && extension[0] == '.' && (extension[1] == 't' || extension[1] == 'T') &&
           (extension[2] == 'l' || extension[2] == 'L');
}

std::string dayFileName(Date date) {
    const Ymd ymd = toYmd(date);
    return std::to_string(ymd.year) + "_" + std::to_string(ymd.month) + "_" + std::to_string(ymd.day) + ".tl";
}

std::filesystem::path dayFilePath(const std::filesystem::path& logFolder, Date date) {
    const Ymd ymd = toYmd(date);
    return logFolder / std::to_string(ymd.year) / std::to_string(ymd.month) / dayFileName(date);
}

} // namespace kn
