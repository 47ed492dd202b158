#include "platform/code_page.h"

#include <gtest/gtest.h>

namespace kn::testing {
namespace {

TEST(CodePage, Utf8BecomesWindows1252OrIsRefused) {
    struct Case {
        std::string utf8;
        std::optional<std::string> ansi;
    };
    const std::vector<Case> cases{
        {"Plain, \"quoted\"", "Plain, \"quoted\""},
        {"Caf\xC3\xA9 \xE2\x82\xAC", "Caf\xE9 \x80"}, // é and the euro sign
        {"", ""},
        {"\xD0\x96", std::nullopt},         // a Cyrillic letter the code page cannot hold
        {"Caf\xC3", std::nullopt},          // cut short
        {"\xA9", std::nullopt},             // a continuation byte on its own
        {"\xC3\x28", std::nullopt},         // a lead byte without its continuation
        {"\xC1\x81", std::nullopt},         // "A" written in two bytes
        {"\xF0\x9F\x98\x80", std::nullopt}, // beyond the 16-bit plane
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ansiFromUtf8(c.utf8), c.ansi) << c.utf8;
    }
    std::string back;
    appendUtf8FromAnsi(back, *ansiFromUtf8("\xC3\xA9\xE2\x82\xAC"));
    EXPECT_EQ(back, "\xC3\xA9\xE2\x82\xAC");
}

} // namespace
} // namespace kn::testing
