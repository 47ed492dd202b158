#pragma once

#include <stdexcept>

namespace kn::table {

// Every failure of the table engine: an unknown name, a value of the wrong type, a key text that
// does not convert, an operation in the wrong state. what() is a text fit to show the user.
class TableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace kn::table
