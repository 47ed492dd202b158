#pragma once

#include "platform/date_time.h"

#include <optional>
#include <string>
#include <string_view>

namespace kn {

// The user's locale formats as plain values, so the core never asks the system and tests pin them.
// shortDate uses the pattern letters d, dd, M, MM, yy, yyyy (other characters are literal).
struct LocaleFormats {
    std::string shortDate = "dd.MM.yyyy";
    std::string amDesignator = "AM";
    std::string pmDesignator = "PM";

    TimeDesignators timeDesignators() const { return {amDesignator, pmDesignator}; }
};

std::string formatShortDate(Date date, const LocaleFormats& formats);
std::optional<Date> parseShortDate(std::string_view text, const LocaleFormats& formats);

} // namespace kn
