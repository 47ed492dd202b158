#pragma once

#include <QString>
#include <string_view>

namespace kn::table {

// Table texts are Windows-1252 bytes; the grid shows them as Unicode.
QString fromWindows1252(std::string_view bytes);

} // namespace kn::table
