/*
 * Bridges Qt dates, the Qt locale and Qt string lists to the core's values. Dates become day
 * numbers counted from 30 December 1899. The system's short date pattern is reduced to the letters
 * the core reads, and the am and pm texts and string lists become Windows-1252 bytes.
 */
#include "platform/qt/qt_values.h"

#include "platform/qt/ansi_text.h"

#include <QLocale>

namespace kn {

namespace {

// The Julian day of the epoch, so day 0 is 30 December 1899 and day 1 is 31 December 1899.
const qint64 kDayZero = QDate(1899, 12, 30).toJulianDay();

// Keeps the date letters the core formats; weekday and month names (ddd, MMM ...) and quoted
// text are dropped, for no date the program writes or reads holds them.
std::string corePattern(const QString& qtPattern) {
    std::string pattern;
    bool quoted = false;
    // Walks runs of equal characters, so "dd.MM.yyyy" is handled as dd, ., MM, . and yyyy.
    for (qsizetype i = 0; i < qtPattern.size();) {
        const QChar c = qtPattern[i];
        qsizetype run = 1;
        while (i + run < qtPattern.size() && qtPattern[i + run] == c) {
            ++run;
        }
        i += run;
        // A run of quote characters toggles the quoted state once, whatever its length.
        if (c == u'\'') {
            quoted = !quoted;
        } else if (quoted || c.unicode() >= 0x80) {
            continue;
        } else if (c == u'y') {
            // Any year run becomes yy or yyyy: y becomes yy, and yyy becomes yyyy.
            pattern += run <= 2 ? "yy" : "yyyy";
        } else if ((c == u'd' || c == u'M') && run > 2) {
            // Names are dropped but the separators around them stay, so "d MMM yyyy" gives "d
            // yyyy". That has no M and fails the check in systemLocaleFormats.
            continue;
        } else {
            pattern.append(static_cast<std::size_t>(run), static_cast<char>(c.unicode()));
        }
    }
    return pattern;
}

} // namespace

QDate toQDate(Date date) {
    return QDate::fromJulianDay(kDayZero + date);
}

Date fromQDate(const QDate& date) {
    return static_cast<Date>(date.toJulianDay() - kDayZero);
}

LocaleFormats systemLocaleFormats() {
    const QLocale locale = QLocale::system();
    LocaleFormats formats;
    const std::string pattern = corePattern(locale.dateFormat(QLocale::ShortFormat));
    // Only a pattern holding a day, a month and a year replaces the default in LocaleFormats.
    if (pattern.find('d') != std::string::npos && pattern.find('M') != std::string::npos &&
        pattern.find('y') != std::string::npos) {
        formats.shortDate = pattern;
    }
    formats.amDesignator = toAnsiReplacing(locale.amText());
    formats.pmDesignator = toAnsiReplacing(locale.pmText());
    return formats;
}

QStringList fromAnsiList(const std::vector<std::string>& texts) {
    QStringList list;
    for (const std::string& text : texts) {
        list << fromAnsi(text);
    }
    return list;
}

std::vector<std::string> toAnsiList(const QStringList& texts) {
    std::vector<std::string> list;
    for (const QString& text : texts) {
        list.push_back(toAnsiReplacing(text));
    }
    return list;
}

} // namespace kn
