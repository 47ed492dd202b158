/*
 * Swaps the C library locale for the length of a scope and builds test names from locale names.
 */
#include "support/scoped_locale.h"

#include <algorithm>
#include <cctype>
#include <clocale>

namespace kn::testing {

// The old name is copied into a string because the next setlocale call may overwrite the text it
// returned.
ScopedLocale::ScopedLocale(const char* name) : name_(name), saved_(std::setlocale(LC_ALL, nullptr)) {
    installed_ = std::setlocale(LC_ALL, name) != nullptr;
}

ScopedLocale::~ScopedLocale() {
    std::setlocale(LC_ALL, saved_.c_str());
}

std::string ScopedLocale::missingNote() const {
    return "the locale " + name_ + " is not installed (scripts/install-deps generates it)";
}

std::string localeTestName(const char* locale) {
    std::string name = locale;
    // The lambda takes unsigned char because isalnum is undefined for negative char values.
    std::replace_if(
        name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) == 0; }, '_');
    return name;
}

} // namespace kn::testing
