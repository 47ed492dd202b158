#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kn {

// One column of a grid as the exports see it: the field it shows, its title and whether it is
// shown. Texts are Windows-1252 bytes.
struct ExportColumn {
    std::string field;
    std::string title;
    bool visible = true;
};

// A typed value of one cell. Date holds a day number and Time milliseconds in `number`; a text
// stays valid until the next value is asked for.
struct ExportValue {
    enum class Type { Empty, Text, Number, Date, Time };
    Type type = Type::Empty;
    std::string_view text;
    double number = 0;
};

// The rows an export writes, in order, with a value for each column of the column list the
// source was made for.
class ExportRows {
public:
    virtual ~ExportRows() = default;
    virtual std::size_t rowCount() const = 0;
    virtual ExportValue value(std::size_t row, std::size_t column) const = 0;
};

// A failure that ends an export; its text is shown to the user as it stands.
class ExportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace kn
