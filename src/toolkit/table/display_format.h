#pragma once

#include "platform/date_time.h"
#include "platform/locale_formats.h"
#include "toolkit/table/field_def.h"
#include "toolkit/table/value.h"

#include <string>
#include <string_view>

namespace kn::table {

// A number in a pattern such as "#0.00" or "#,##0.##": '0' digits are always shown, '#' digits
// after the point only when not zero, a ',' in the integer part groups thousands; the decimal
// separator is '.' and the group separator ',' whatever the C library's locale. Only the first
// ';' section counts. An empty pattern gives up to 15 significant digits. The last shown digit
// is rounded from the double's exact value, an exact half to even (0.125 gives "0.12"); a value
// that shows as zero has no minus sign.
std::string formatNumber(double value, std::string_view pattern);

// The value rounded to that many decimals as formatNumber rounds its last digit, so a rounded
// sum shows what its unrounded value shows.
double roundToDecimals(double value, int decimals);

// A time in a pattern of h/hh (hours), n/nn or m/mm (minutes), s/ss (seconds), z/zzz
// (milliseconds) and literal characters; an empty pattern is H:mm:ss.
std::string formatTimePattern(TimeMs time, std::string_view pattern);

// The display text of a value of the field: empty for null, integers in decimal, doubles and
// times through the field's format, dates in the locale's short date format, "True"/"False".
std::string formatValue(const Value& value, const FieldDef& field, const LocaleFormats& formats);

// Key text converted to the field's type, as ranges and look-ups take it: integers in decimal,
// doubles with a '.', dates in the locale's short date format, times as parseTime reads them,
// booleans as True/False/1/0. Blank text is null for every type but Text, which takes the text
// as it is. Throws TableError when the text does not convert.
Value parseFieldText(std::string_view text, const FieldDef& field, const LocaleFormats& formats);

} // namespace kn::table
