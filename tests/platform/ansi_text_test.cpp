/*
 * Checks the conversions between Windows-1252 bytes and QString: a round trip of every non-zero
 * byte, named byte-to-character pairs in both directions, and refusal or replacement of characters
 * that have no byte.
 */
#include "platform/qt/ansi_text.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace kn::testing {
namespace {

TEST(AnsiText, EveryByteComesBackUnchanged) {
    std::string allBytes;
    for (int byte = 1; byte < 256; ++byte) {
        allBytes += static_cast<char>(byte);
    }
    EXPECT_EQ(toAnsi(fromAnsi(allBytes), "the settings file"), allBytes);
}

struct CodePageCase {
    const char* name;
    const char* bytes;
    const char16_t* text;
    friend void PrintTo(const CodePageCase& codePageCase, std::ostream* out) { *out << codePageCase.name; }
};

class CodePage : public ::testing::TestWithParam<CodePageCase> {};

TEST_P(CodePage, MapsWindows1252BothWays) {
    const QString text = QString::fromUtf16(GetParam().text);
    EXPECT_EQ(fromAnsi(GetParam().bytes), text);
    EXPECT_EQ(toAnsi(text, "the settings file"), std::string(GetParam().bytes));
}

// Bytes 0x80 to 0x9f are the code page's own characters, so 0x80 becomes U+20AC. The five bytes it
// leaves unassigned map to the code points of the same number.
INSTANTIATE_TEST_SUITE_P(Bytes, CodePage,
                         ::testing::Values(CodePageCase{"Ascii", "Garden\\Shed", u"Garden\\Shed"},
                                           CodePageCase{"Windows", "\x80 \x85 \x99", u"\u20ac \u2026 \u2122"},
                                           CodePageCase{"Latin", "caf\xe9 \xff", u"caf\u00e9 \u00ff"},
                                           CodePageCase{"Unassigned", "\x81\x8d\x8f\x90\x9d",
                                                        u"\u0081\u008d\u008f\u0090\u009d"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AnsiText, NullIsEmptyAndForeignCharactersAreRefused) {
    EXPECT_EQ(fromAnsi(static_cast<const char*>(nullptr)), QString());
    EXPECT_FALSE(isAnsiText(QStringLiteral("\u4e2d")));
    // U+0080 has no byte, because byte 0x80 already stands for U+20AC, so it is refused just like
    // a CJK character.
    EXPECT_FALSE(isAnsiText(QString(QChar(0x0080))));
    EXPECT_TRUE(isAnsiText(QStringLiteral("\u20ac caf\u00e9")));
    EXPECT_THROW(toAnsi(QStringLiteral("a\u4e2d"), "the settings file"), std::runtime_error);
    // The replacing form turns each character that has no byte into '?' instead of throwing.
    EXPECT_EQ(toAnsiReplacing(QStringLiteral("a\u4e2d\u20ac")), "a?\x80");
}

} // namespace
} // namespace kn::testing
