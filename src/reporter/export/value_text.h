#pragma once

#include "platform/date_time.h"
#include "platform/locale_formats.h"
#include "reporter/export/export_source.h"

#include <string>
#include <string_view>

namespace kn {

enum class ClockFormat { H24, H12 };

// How a column's values are written, decided by the field the column shows.
enum class ColumnRole { Plain, Money, TimeOfDay, Duration };
ColumnRole columnRole(std::string_view field);

struct ValueTextRules {
    ClockFormat clock = ClockFormat::H24;
    LocaleFormats locale;
};

// "H:mm:ss", or "h:mm:ss" + blank + the locale's designator on the 12-hour clock.
void appendTimeOfDay(std::string& out, TimeMs time, ClockFormat clock, const LocaleFormats& locale);
// "H:mm:ss" with every hour: a duration of 25 hours reads 25:00:00.
void appendDuration(std::string& out, std::int64_t milliseconds);
// Two decimals, a point, no grouping: 7 gives 7.00, 1234.567 gives 1234.57.
void appendMoney(std::string& out, double value);
// A number's ordinary text: integers without decimals, others with up to 15 significant digits.
void appendPlainNumber(std::string& out, double value);

// Writes values as texts by their column's role; an empty value gives an empty text. Records of
// one day follow each other, so the last date's text is kept rather than formatted again.
class ValueTextWriter {
public:
    explicit ValueTextWriter(ValueTextRules rules) : rules_(std::move(rules)) {}
    void append(std::string& out, const ExportValue& value, ColumnRole role);

private:
    ValueTextRules rules_;
    Date lastDate_ = 0;
    std::string lastDateText_;
    bool hasLastDate_ = false;
};

} // namespace kn
