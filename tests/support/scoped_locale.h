#pragma once

#include <string>

namespace kn::testing {

// The locales number texts are tested under: the C locale, one with a decimal point and one with
// a decimal comma (scripts/install-deps generates the last two; the Windows C library has them
// under its own names).
#ifdef _WIN32
inline constexpr const char* kNumberTestLocales[] = {"C", "English_United States.1252", "German_Germany.1252"};
#else
inline constexpr const char* kNumberTestLocales[] = {"C", "en_US.UTF-8", "de_DE.UTF-8"};
#endif

// Sets the C library's locale for one test, as the desktop session sets it for the program (the
// application object calls setlocale(LC_ALL, "")), and puts the old one back.
class ScopedLocale {
public:
    explicit ScopedLocale(const char* name);
    ~ScopedLocale();
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

    bool installed() const { return installed_; }
    // Why a test is skipped when the locale is not installed.
    std::string missingNote() const;

private:
    std::string name_;
    std::string saved_;
    bool installed_ = false;
};

// A test name made of a locale's name: "de_DE.UTF-8" gives "de_DE_UTF_8".
std::string localeTestName(const char* locale);

} // namespace kn::testing
