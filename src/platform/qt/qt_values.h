#pragma once

#include "platform/date_time.h"
#include "platform/locale_formats.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace kn {

// Day numbers (0 = 30 December 1899) and Qt dates.
QDate toQDate(Date date);
Date fromQDate(const QDate& date);

// The system's short date format in the letters the core reads (d, dd, M, MM, yy, yyyy), and
// its morning and afternoon designators. A format that writes the month as a word (the C
// locale's "d MMM yyyy") has no such form; dd.MM.yyyy stands in for it.
LocaleFormats systemLocaleFormats();

// Table texts are Windows-1252 bytes. A character that has no byte there becomes '?', which
// no name typed into the program can hold, so such a text matches no stored name.
QStringList fromAnsiList(const std::vector<std::string>& texts);
std::vector<std::string> toAnsiList(const QStringList& texts);

} // namespace kn
