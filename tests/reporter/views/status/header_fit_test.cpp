#include "reporter/views/status/header_fit.h"

#include <gtest/gtest.h>

namespace kn::testing {
namespace {

// Ten pixels per character.
int tenPerChar(std::string_view text) {
    return static_cast<int>(text.size()) * 10;
}

TEST(HeaderFitTest, Cases) {
    struct Case {
        const char* text;
        int available;
        const char* expected;
    };
    const std::string crumb = "All records: 2004: March: 12: Clients: Acme";
    const Case cases[] = {
        {crumb.c_str(), 430, "All records: 2004: March: 12: Clients: Acme"},
        {crumb.c_str(), 260, "... March: 12: Clients: Acme"},
        // Levels go before words, then words from the end.
        {"All records: 2004: Big Customer Project", 150, "... Big Customer..."},
        {"Today is fine", 80, "Today is..."},
        // A leading blank is no word break; nothing left gives one mark.
        {"All records: Acme", 30, "..."},
        {"Yesterday", 50, "..."},
        {"", 0, ""},
        {"12.03.2004", -5, "..."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fitHeaderText(c.text, tenPerChar, c.available), c.expected) << c.text << " in " << c.available;
    }
}

} // namespace
} // namespace kn::testing
