/*
 * Converts between Qt types and the core's types. Dates become day counts from 1899-12-30, where 1
 * is 1899-12-31. The system locale's short date pattern and its AM/PM texts are turned into the
 * core's Windows-1252 form. Strings and string lists are converted in both directions.
 */
#include "reporter/views/qt_values.h"

#include "toolkit/table/qt/windows1252.h"

#include <QLocale>

#include <unordered_map>

namespace kn {

namespace {

const qint64 kDayZero = QDate(1899, 12, 30).toJulianDay();

// Keeps the date letters the core formats; weekday and month names (ddd, MMM ...) and quoted
// text are dropped, for no date the program writes or reads holds them.
std::string corePattern(const QString& qtPattern) {
    std::string pattern;
    bool quoted = false;
    // The loop reads one run of equal characters at a time. For example, "dd.MM.yyyy" comes back
    // unchanged, and "d MMM yyyy" becomes "d  yyyy".
    for (qsizetype i = 0; i < qtPattern.size();) {
        const QChar c = qtPattern[i];
        qsizetype run = 1;
        while (i + run < qtPattern.size() && qtPattern[i + run] == c) {
            ++run;
        }
        i += run;
        if (c == u'\'') {
            quoted = !quoted;
        } else if (quoted || c.unicode() >= 0x80) {
            continue;
        } else if (c == u'y') {
            // One or two y's give "yy", and three or more give "yyyy"; for example, "y" becomes
            // "yy".
            pattern += run <= 2 ? "yy" : "yyyy";
        } else if ((c == u'd' || c == u'M') && run > 2) {
            continue;
        } else {
            pattern.append(static_cast<std::size_t>(run), static_cast<char>(c.unicode()));
        }
    }
    return pattern;
}

// Unicode to Windows-1252 for the 251 bytes that stand for a character.
const std::unordered_map<char16_t, char>& windows1252Bytes() {
    // The table is built once, on the first call.
    static const std::unordered_map<char16_t, char> bytes = [] {
        std::unordered_map<char16_t, char> map;
        for (int value = 0; value < 256; ++value) {
            const char byte = static_cast<char>(value);
            const char16_t unicode = table::fromWindows1252(std::string_view(&byte, 1)).at(0).unicode();
            // Bytes that decode to the replacement character are left out, so U+FFFD never maps
            // back to one of them.
            if (unicode != 0xFFFD) {
                map.emplace(unicode, byte);
            }
        }
        return map;
    }();
    return bytes;
}

} // namespace

QDate toQDate(Date date) { return QDate::fromJulianDay(kDayZero + date); }

Date fromQDate(const QDate& date) { return static_cast<Date>(date.toJulianDay() - kDayZero); }

LocaleFormats SystemLocaleFormats() {
    const QLocale locale = QLocale::system();
    LocaleFormats formats;
    const std::string pattern = corePattern(locale.dateFormat(QLocale::ShortFormat));
    // The pattern is taken only when it still has a day, a month and a year. After "d MMM yyyy"
    // loses its M, shortDate keeps its default.
    if (pattern.find('d') != std::string::npos && pattern.find('M') != std::string::npos &&
        pattern.find('y') != std::string::npos) {
        formats.shortDate = pattern;
    }
    formats.amDesignator = toWindows1252(locale.amText());
    formats.pmDesignator = toWindows1252(locale.pmText());
    return formats;
}

std::string toWindows1252(const QString& text) {
    std::string bytes;
    // Each QChar yields exactly one byte, so the reserve is exact.
    bytes.reserve(static_cast<std::size_t>(text.size()));
    const auto& map = windows1252Bytes();
    for (const QChar c : text) {
        const auto found = map.find(c.unicode());
        bytes += found == map.end() ? '?' : found->second;
    }
    return bytes;
}

QStringList fromWindows1252List(const std::vector<std::string>& texts) {
    QStringList list;
    for (const std::string& text : texts) {
        list << table::fromWindows1252(text);
    }
    return list;
}

std::vector<std::string> toWindows1252List(const QStringList& texts) {
    std::vector<std::string> list;
    for (const QString& text : texts) {
        list.push_back(toWindows1252(text));
    }
    return list;
}

} // namespace kn
