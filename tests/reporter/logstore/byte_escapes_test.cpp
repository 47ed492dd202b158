/*
 * Checks appendEscaped and unescapeValue against each other. The escape turns '&' into "^amp^" and
 * each byte at or above 0x80 into five ASCII bytes, and leaves every other byte unchanged.
 * unescapeValue must then give back the input exactly.
 */
#include "reporter/logstore/byte_escapes.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace kn::testing {
namespace {

std::string escaped(std::string_view bytes) {
    std::string out;
    appendEscaped(bytes, out);
    return out;
}

TEST(ByteEscapesTest, EscapesAmpersandsAndHighBytesExactly) {
    EXPECT_EQ(escaped("Tom & Jerry"), "Tom ^amp^ Jerry");
    EXPECT_EQ(escaped("Caf\xE9"), "Caf^_i_^");
    EXPECT_EQ(escaped("\xBC"), "^_<_^");
    EXPECT_EQ(escaped("\xA6"), "^_&_^");
    // The explicit length 10 is needed because the expected text holds a NUL byte, and the
    // C-string constructor would stop there. The middle bytes are the input byte with its top bit
    // cleared: 0x80 gives 0x00 and 0xFF gives 0x7F, as 0xE9 gave 'i' (0x69) above.
    EXPECT_EQ(escaped("\x80\xFF"), std::string("^_\x00_^^_\x7F_^", 10));
    // Markup characters, carriage return and line feed are not escaped; only '&' and high bytes
    // are.
    EXPECT_EQ(escaped("plain <Name>text</Name>\r\n"), "plain <Name>text</Name>\r\n");
}

TEST(ByteEscapesTest, AppendsToWhatIsThere) {
    std::string out = "<ORVTotal>";
    appendEscaped("&", out);
    EXPECT_EQ(out, "<ORVTotal>^amp^");
}

TEST(ByteEscapesTest, EveryByteValueComesBackAsItWas) {
    // Each byte sits between two plain letters, so an escape that swallowed or merged with a
    // neighbour would break the round trip.
    for (int value = 1; value < 256; ++value) {
        const std::string original = "a" + std::string(1, static_cast<char>(value)) + "b";
        const std::string written = escaped(original);
        for (const char c : written) {
            ASSERT_LT(static_cast<unsigned char>(c), 0x80) << "byte " << value;
        }
        ASSERT_EQ(unescapeValue(written), original) << "byte " << value;
    }
}

TEST(ByteEscapesTest, LongMixedTextKeepsEveryByteAtEveryAlignment) {
    // Runs of plain text with escapes at all positions of the eight-byte blocks.
    std::mt19937 random(7);
    std::string original;
    for (int i = 0; i < 5000; ++i) {
        const int pick = static_cast<int>(random() % 20);
        original.push_back(pick == 0   ? '&'
                           : pick == 1 ? static_cast<char>(0x80 + random() % 128)
                                       : static_cast<char>('a' + random() % 26));
    }
    const std::string written = escaped(original);
    std::size_t escapes = 0;
    for (const char c : original) {
        escapes += (c == '&' || static_cast<unsigned char>(c) >= 0x80) ? 1 : 0;
    }
    // Both escape forms are five bytes standing for one, so each escape adds exactly four.
    EXPECT_EQ(written.size(), original.size() + 4 * escapes);
    EXPECT_TRUE(
        std::all_of(written.begin(), written.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
    EXPECT_EQ(unescapeValue(written), original);
}

TEST(ByteEscapesTest, UnescapingKeepsTextThatIsNoEscape) {
    EXPECT_EQ(unescapeValue("Tom ^amp^ and ^amp^ Jerry"), "Tom & and & Jerry");
    // None of these is a full "^_", byte, "_^" group or a closed "^amp^", so each comes back
    // unchanged.
    EXPECT_EQ(unescapeValue("a^_b"), "a^_b");
    EXPECT_EQ(unescapeValue("a^_bcd"), "a^_bcd");
    EXPECT_EQ(unescapeValue("^_"), "^_");
    EXPECT_EQ(unescapeValue("^amp"), "^amp");
    EXPECT_EQ(unescapeValue(""), "");
}

} // namespace
} // namespace kn::testing
