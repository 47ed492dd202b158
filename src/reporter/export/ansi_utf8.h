#pragma once

#include <string>
#include <string_view>

namespace kn {

// Windows-1252 bytes as UTF-8, for the workbook formats. The five unassigned bytes become the C1
// controls of the same number, as the rest of the program reads them.
void appendUtf8FromAnsi(std::string& out, std::string_view ansi);

} // namespace kn
