#pragma once

#include <string>
#include <string_view>

namespace kn::report {

// Formats a number by a picture such as "0.00", "#,##0.0#" or "Total: 0": "0" is a digit that
// always shows, "#" a digit that shows only when needed, "." the decimal point, "," in the whole
// part asks for thousands separators; text before the first and after the last digit place is
// kept. A picture without digit places gives the plain number text. Up to three sections
// "positive;negative;zero" apply by the value's sign; the negative section shows the value
// without its minus ("0.00;(0.00)"), the zero section a value that rounds to zero. A missing or
// empty section falls back to the first. The marks are a point and commas in every locale.
std::string formatNumeric(std::string_view picture, double value);

} // namespace kn::report
