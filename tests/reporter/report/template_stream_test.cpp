/*
 * These tests check the low-level template encoding in three parts. Ten-byte extended numbers are
 * converted to and from doubles, exactly and with round-to-nearest-even. Each value type is
 * written by `appendValue` and read by `TemplateReader`. Damaged input is rejected with a
 * `TemplateFormatError` that names what is wrong. Most cases are in tables driven by `TEST_P`, and
 * each case's name field becomes the test's name, so a failure points at its row.
 */
#include "reporter/report/extended_number.h"
#include "reporter/report/template_stream.h"
#include "reporter/report/template_text.h"
#include "template_test_bytes.h"

#include <bit>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace kn::testing {
namespace {

// Comparing bit patterns tells -0.0 from 0.0, which `==` treats as equal.
std::uint64_t bitsOf(double value) {
    return std::bit_cast<std::uint64_t>(value);
}

// One row: a name for the test, a double, and the extended bytes it must widen to exactly.
struct ExtendedCase {
    const char* name;
    double value;
    ExtendedBytes bytes;
};

class ExtendedConversion : public ::testing::TestWithParam<ExtendedCase> {};

// Both ways bit for bit: the double widens to exactly these bytes, and the bytes give the double back.
TEST_P(ExtendedConversion, BothWaysBitExact) {
    const ExtendedCase& c = GetParam();
    EXPECT_EQ(extendedFromDouble(c.value), c.bytes);
    EXPECT_EQ(bitsOf(doubleFromExtended(c.bytes)), bitsOf(c.value));
}

// The rows cover both signed zeros, band sizes, a negative value, subnormals, the smallest and
// largest normal doubles, and infinity.
INSTANTIATE_TEST_SUITE_P(
    Table, ExtendedConversion,
    ::testing::Values(
        ExtendedCase{"zero", 0.0, extendedBytes(0, 0)}, ExtendedCase{"negativeZero", -0.0, extendedBytes(0x8000, 0)},
        ExtendedCase{"bandHeight", 79.375, extendedBytes(0x4005, 0x9EC0000000000000)},
        ExtendedCase{"bandWidth", 1899.708333333333, extendedBytes(0x4009, 0xED76AAAAAAAAA000)},
        ExtendedCase{"negative", -2.5, extendedBytes(0xC000, 0xA000000000000000)},
        ExtendedCase{"smallestSubnormal", std::numeric_limits<double>::denorm_min(),
                     extendedBytes(0x3BCD, 0x8000000000000000)},
        ExtendedCase{"largestSubnormal", std::bit_cast<double>(std::uint64_t{0x000FFFFFFFFFFFFF}),
                     extendedBytes(0x3C00, 0xFFFFFFFFFFFFF000)},
        ExtendedCase{"smallestNormal", std::numeric_limits<double>::min(), extendedBytes(0x3C01, 0x8000000000000000)},
        ExtendedCase{"largestDouble", std::numeric_limits<double>::max(), extendedBytes(0x43FE, 0xFFFFFFFFFFFFF800)},
        ExtendedCase{"infinity", std::numeric_limits<double>::infinity(), extendedBytes(0x7FFF, 0x8000000000000000)}),
    [](const auto& info) { return std::string(info.param.name); });

// These are the ten bytes the page footer image carries in its Size.Values list.
TEST(ExtendedNumber, ExampleBytesOfABandSizeDecode) {
    // A band 30 px high and 718 px wide, as a template stores its size.
    EXPECT_EQ(doubleFromExtended({0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0x9E, 0x05, 0x40}), 79.375);
    EXPECT_EQ(doubleFromExtended({0xF0, 0x9E, 0xAA, 0xAA, 0xAA, 0xAA, 0x76, 0xED, 0x09, 0x40}), 1899.708333333333);
}

// Design values are rounded to 16 significant digits before widening. For example, 718 * 254 / 96
// = 1899.708333... gives the same bytes as 1899.708333333333 in the example above.
TEST(ExtendedNumber, DesignSizesKeepSixteenDigits) {
    EXPECT_EQ(extendedFromDesignValue(718 * 254 / 96.0),
              (ExtendedBytes{0xF0, 0x9E, 0xAA, 0xAA, 0xAA, 0xAA, 0x76, 0xED, 0x09, 0x40}));
    // Values that already fit in 16 digits, such as 79.375, -100 and 0, widen to the same bytes as
    // a direct conversion.
    EXPECT_EQ(extendedFromDesignValue(30 * 254 / 96.0), extendedFromDouble(79.375));
    EXPECT_EQ(extendedFromDesignValue(-100), extendedFromDouble(-100));
    EXPECT_EQ(extendedFromDesignValue(0), extendedFromDouble(0));
    // Beyond what 16 digits over a power of ten can hold: exact.
    EXPECT_EQ(extendedFromDesignValue(1e300), extendedFromDouble(1e300));
    EXPECT_EQ(extendedFromDesignValue(1e-300), extendedFromDouble(1e-300));
}

// The arguments are a sign, the decimal digits and the number of decimal places, as 0.1 written as
// (false, 1, 1) shows. The cases are 0.1, -5, the largest 64-bit integer and 1e-19.
TEST(ExtendedNumber, DecimalsRoundToNearestEven) {
    EXPECT_EQ(extendedFromDecimal(false, 1, 1), extendedBytes(0x3FFB, 0xCCCCCCCCCCCCCCCD)); // 0.1 rounds up
    EXPECT_EQ(extendedFromDecimal(true, 5, 0), extendedBytes(0xC001, 0xA000000000000000));
    EXPECT_EQ(extendedFromDecimal(false, 18446744073709551615u, 0), extendedBytes(0x403E, 0xFFFFFFFFFFFFFFFF));
    EXPECT_EQ(extendedFromDecimal(false, 1, 19), extendedBytes(0x3FBF, 0xEC1E4A7DB69561A5));
}

// One row: an extended value and the double it must narrow to. NaN here means any NaN is accepted.
struct NarrowingCase {
    const char* name;
    ExtendedBytes bytes;
    double expected;
};

class ExtendedNarrowing : public ::testing::TestWithParam<NarrowingCase> {};

// NaNs are checked with `isnan`, since every other result is compared bit for bit.
TEST_P(ExtendedNarrowing, NearestDoubleTiesToEven) {
    const NarrowingCase& c = GetParam();
    const double value = doubleFromExtended(c.bytes);
    if (std::isnan(c.expected)) {
        EXPECT_TRUE(std::isnan(value)) << value;
    } else {
        EXPECT_EQ(bitsOf(value), bitsOf(c.expected)) << value;
    }
}

// Used in the table only as a marker that the result must be a NaN.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInfinity = std::numeric_limits<double>::infinity();

// The rows cover rounding ties in both directions, a carry into the exponent, overflow to infinity
// of either sign, underflow into and below the subnormals, denormal input, and encodings that must
// give NaN.
INSTANTIATE_TEST_SUITE_P(
    Table, ExtendedNarrowing,
    ::testing::Values(NarrowingCase{"tieToEvenDown", extendedBytes(0x3FFF, 0x8000000000000400), 1.0},
                      NarrowingCase{"tieToEvenUp", extendedBytes(0x3FFF, 0x8000000000000C00), 1.0 + 0x1p-51},
                      NarrowingCase{"aboveHalfUp", extendedBytes(0x3FFF, 0x8000000000000401), 1.0 + 0x1p-52},
                      NarrowingCase{"carryIntoExponent", extendedBytes(0x3FFF, 0xFFFFFFFFFFFFFC00), 2.0},
                      NarrowingCase{"beyondDoubles", extendedBytes(0x7FFE, 0x8000000000000000), kInfinity},
                      NarrowingCase{"roundsPastLargest", extendedBytes(0x43FE, 0xFFFFFFFFFFFFFC00), kInfinity},
                      NarrowingCase{"negativeBeyond", extendedBytes(0xFFFE, 0x8000000000000000), -kInfinity},
                      NarrowingCase{"subnormalTie", extendedBytes(0x3BCD, 0xC000000000000000), 0x1p-1073},
                      NarrowingCase{"halfOfSmallestIsZero", extendedBytes(0x3BCC, 0x8000000000000000), 0.0},
                      NarrowingCase{"aboveHalfOfSmallest", extendedBytes(0x3BCC, 0x8000000000000001), 0x1p-1074},
                      NarrowingCase{"farBelowDoubles", extendedBytes(0x0001, 0x8000000000000000), 0.0},
                      NarrowingCase{"denormalExtended", extendedBytes(0x0000, 0x0000000000000001), 0.0},
                      NarrowingCase{"notANumber", extendedBytes(0x7FFF, 0xC000000000000000), kNaN},
                      NarrowingCase{"pseudoInfinity", extendedBytes(0x7FFF, 0x0000000000000000), kNaN},
                      NarrowingCase{"unnormal", extendedBytes(0x4000, 0x4000000000000000), kNaN}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- values ------------------------------------------------------------------------------------

std::string bytes(std::initializer_list<int> values) {
    // Same helper as in the report template tests: each integer becomes one byte.
    std::string out;
    for (const int value : values) {
        out += static_cast<char>(value);
    }
    return out;
}

// Writes one value into an empty string, so the result is exactly that value's bytes.
std::string written(const TemplateValue& value) {
    std::string out;
    appendValue(out, value);
    return out;
}

// The writer uses the smallest integer type that holds the value. 38 and -128 fit after the
// one-byte tag 2, while 866 takes two bytes low first, 0x62 then 0x03. -129 is just outside one
// byte, 100000 needs four, and 2^40 goes to tag 19 with eight bytes.
TEST(TemplateValueWriting, IntegersTakeTheSmallestType) {
    EXPECT_EQ(written(TemplateValue::whole(38)), bytes({2, 0x26}));
    EXPECT_EQ(written(TemplateValue::whole(-128)), bytes({2, 0x80}));
    EXPECT_EQ(written(TemplateValue::whole(866)), bytes({3, 0x62, 0x03}));
    EXPECT_EQ(written(TemplateValue::whole(-129)), bytes({3, 0x7F, 0xFF}));
    EXPECT_EQ(written(TemplateValue::whole(100000)), bytes({4, 0xA0, 0x86, 0x01, 0x00}));
    EXPECT_EQ(written(TemplateValue::whole(std::int64_t{1} << 40)), bytes({19, 0, 0, 0, 0, 0, 1, 0, 0}));
}

// 255 bytes still fit a one-byte length after tag 6. At 256 the text becomes tag 12 with a
// four-byte length, here 0, 1, 0, 0.
TEST(TemplateValueWriting, TextsOverAByteOfLengthAreLongStrings) {
    EXPECT_EQ(written(TemplateValue::ansi("Rate")), bytes({6, 4}) + "Rate");
    const std::string long_(256, 'x');
    EXPECT_EQ(written(TemplateValue::ansi(long_)), bytes({12, 0, 1, 0, 0}) + long_);
    EXPECT_EQ(written(TemplateValue::ansi(std::string(255, 'y'))).substr(0, 2), bytes({6, 255}));
}

// `templateText` converts a UTF-8 text to a single-byte string when every character fits the code
// page. Otherwise it keeps the UTF-8 bytes as a `Utf8String`, which `textOf` returns unchanged.
TEST(TemplateValueWriting, TextsOutsideTheCodePageStayUtf8) {
    EXPECT_EQ(templateText("Caf\xC3\xA9 \xE2\x82\xAC").type, ValueType::String);
    EXPECT_EQ(templateText("Caf\xC3\xA9 \xE2\x82\xAC").text, "Caf\xE9 \x80");
    const TemplateValue polish = templateText("\xC5\x81\xC3\xB3"
                                              "d\xC5\xBA");
    EXPECT_EQ(polish.type, ValueType::Utf8String);
    EXPECT_EQ(textOf(polish), "\xC5\x81\xC3\xB3"
                              "d\xC5\xBA");
}

// Reads one value and also requires that it used every byte, so a value that stops short fails
// here.
TemplateValue readBack(const std::string& bytes) {
    TemplateReader reader(bytes);
    TemplateValue value = reader.value();
    EXPECT_TRUE(reader.atEnd()) << "bytes left after the value";
    return value;
}

// Every value type, as another writer may store it, read and written back to the same bytes.
struct ValueCase {
    // Names the test case. `bytes` holds one value exactly as another writer might store it.
    const char* name;
    std::string bytes;
};

class TemplateValueTypes : public ::testing::TestWithParam<ValueCase> {};

// Reading and writing again must give the identical bytes, so no value type is reinterpreted in a
// way that loses its form.
TEST_P(TemplateValueTypes, ReadAndWrittenBackUnchanged) {
    const ValueCase& c = GetParam();
    EXPECT_EQ(written(readBack(c.bytes)), c.bytes);
}

// There is one row for each type code from 0 to 20. The list, set and collection rows end with a 0
// byte.
INSTANTIATE_TEST_SUITE_P(
    AllTypes, TemplateValueTypes,
    ::testing::Values(ValueCase{"null", bytes({0})}, ValueCase{"list", bytes({1, 2, 5, 6, 1, 'a', 1, 8, 0, 0})},
                      ValueCase{"int8", bytes({2, 0xFE})}, ValueCase{"int16", bytes({3, 0x00, 0x80})},
                      ValueCase{"int32", bytes({4, 0x01, 0x00, 0x00, 0x80})},
                      ValueCase{"extended", bytes({5, 0xF0, 0x9E, 0xAA, 0xAA, 0xAA, 0xAA, 0x76, 0xED, 0x09, 0x40})},
                      ValueCase{"string", bytes({6, 3}) + "a\xE9z"}, ValueCase{"identifier", bytes({7, 7}) + "clWhite"},
                      ValueCase{"false", bytes({8})}, ValueCase{"true", bytes({9})},
                      ValueCase{"binary", bytes({10, 3, 0, 0, 0, 0, 0xFF, 7})},
                      ValueCase{"set", bytes({11, 6}) + "fsBold" + bytes({8}) + "fsItalic" + bytes({0})},
                      ValueCase{"emptySet", bytes({11, 0})}, ValueCase{"longString", bytes({12, 2, 0, 0, 0}) + "ok"},
                      ValueCase{"nil", bytes({13})},
                      ValueCase{"collection", bytes({14, 1, 4}) + "Name" + bytes({6, 1, 'x', 0, 2, 3, 1, 0, 0})},
                      ValueCase{"single", bytes({15, 0x00, 0x00, 0xC0, 0x3F})},
                      ValueCase{"currency", bytes({16, 0x10, 0x27, 0, 0, 0, 0, 0, 0})},
                      ValueCase{"date", bytes({17, 0, 0, 0, 0, 0, 0x88, 0xC3, 0x40})},
                      ValueCase{"wideString", bytes({18, 2, 0, 0, 0, 0x41, 0x01, 0x6E, 0x00})},
                      ValueCase{"int64", bytes({19, 1, 2, 3, 4, 5, 6, 7, 0x80})},
                      ValueCase{"utf8String", bytes({20, 2, 0, 0, 0, 0xC3, 0xA9})}),
    [](const auto& info) { return std::string(info.param.name); });

// The int16 0x8000 reads as -32768, so short integers are signed. The int64 bytes are read low
// byte first. The currency value keeps its raw count, here 10000, in `integer`.
TEST(TemplateValueReading, ValuesCarryTheirNumbersAndTexts) {
    EXPECT_EQ(readBack(bytes({3, 0x00, 0x80})).integer, -32768);
    EXPECT_EQ(readBack(bytes({19, 1, 2, 3, 4, 5, 6, 7, 0x80})).integer, static_cast<std::int64_t>(0x8007060504030201));
    EXPECT_EQ(readBack(bytes({15, 0x00, 0x00, 0xC0, 0x3F})).number, 1.5);
    EXPECT_EQ(readBack(bytes({17, 0, 0, 0, 0, 0, 0x88, 0xC3, 0x40})).number, 10000.0);
    EXPECT_EQ(readBack(bytes({16, 0x10, 0x27, 0, 0, 0, 0, 0, 0})).integer, 10000);
    EXPECT_EQ(textOf(readBack(bytes({18, 2, 0, 0, 0, 0x41, 0x01, 0x6E, 0x00}))), "\xC5\x81n");
    // A single code-page byte is returned by `textOf` as its UTF-8 form.
    EXPECT_EQ(textOf(readBack(bytes({6, 1, 0x80}))), "\xE2\x82\xAC");
    // The list holds an extended number, the string "a" and false, followed by its closing 0.
    const TemplateValue list = readBack(bytes({1, 2, 5, 6, 1, 'a', 1, 8, 0, 0}));
    ASSERT_EQ(list.items.size(), 3u);
    EXPECT_EQ(list.items[1].text, "a");
    // The first collection item has no order prefix and holds a Name property. The second is
    // preceded by an int8 order of 3 and has no properties.
    const TemplateValue collection = readBack(bytes({14, 1, 4}) + "Name" + bytes({6, 1, 'x', 0, 2, 3, 1, 0, 0}));
    ASSERT_EQ(collection.collection.size(), 2u);
    EXPECT_FALSE(collection.collection[0].order);
    EXPECT_EQ(collection.collection[0].properties.at(0).path, "Name");
    EXPECT_EQ(collection.collection[1].order, 3);
}

// One row: damaged bytes and a fragment that the error message must contain.
struct DamagedValue {
    const char* name;
    std::string bytes;
    const char* message;
};

class TemplateValueDamaged : public ::testing::TestWithParam<DamagedValue> {};

// `value()` must throw `TemplateFormatError`. If it returns normally, `FAIL` marks the test
// failed.
TEST_P(TemplateValueDamaged, RefusedWithWhatIsWrong) {
    const DamagedValue& c = GetParam();
    TemplateReader reader(c.bytes);
    try {
        reader.value();
        FAIL() << "read without complaint";
    } catch (const TemplateFormatError& error) {
        EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
}

// Messages name the value type and the byte where reading broke. Lengths from the file are checked
// against the bytes left before anything is allocated. Forty nested list starts go past the limit
// of 32.
INSTANTIATE_TEST_SUITE_P(
    Table, TemplateValueDamaged,
    ::testing::Values(
        DamagedValue{"unknownType", bytes({21}), "Unknown value type 21 at byte 0"},
        DamagedValue{"cutInteger", bytes({4, 1, 2}), "runs past the end"},
        DamagedValue{"cutExtended", bytes({5, 0, 0, 0}), "An extended number of 10 bytes runs past the end"},
        DamagedValue{"stringPastEnd", bytes({6, 9}) + "abc", "A string of 9 bytes runs past the end"},
        DamagedValue{"hugeLongString", bytes({12, 0xFF, 0xFF, 0xFF, 0xFF}) + "abc",
                     "A string of length 4294967295 runs past the end of the file at byte 1"},
        DamagedValue{"hugeWideString", bytes({18, 0x00, 0x00, 0x00, 0x80, 0x41, 0x00}), "A wide string of length"},
        DamagedValue{"hugeBinary", bytes({10, 0xFF, 0xFF, 0xFF, 0x7F}), "runs past the end"},
        DamagedValue{"openList", bytes({1, 2, 1, 2, 2}), "the file ends too early"},
        DamagedValue{"openSet", bytes({11, 2}) + "ab", "the file ends too early"},
        DamagedValue{"itemWithoutList", bytes({14, 2, 1, 4}) + "Name", "A collection item does not start with a list"},
        DamagedValue{"deepNesting", std::string(40, '\x01'), "nested more than 32 deep"},
        DamagedValue{"empty", "", "the file ends too early"}),
    [](const auto& info) { return std::string(info.param.name); });

// `textOf` gives no text for a cut or overlong UTF-8 sequence, for a wide string with a lone
// surrogate, or for a value that is not text.
TEST(TemplateText, BrokenTextsAreNoTexts) {
    TemplateValue value = TemplateValue::utf8("\xC3");
    EXPECT_FALSE(textOf(value));
    value.text = "\xC0\xAF"; // an overlong slash
    EXPECT_FALSE(textOf(value));
    TemplateValue wide;
    wide.type = ValueType::WString;
    wide.wide = u"a";
    wide.wide += static_cast<char16_t>(0xD800);
    EXPECT_FALSE(textOf(wide));
    EXPECT_FALSE(textOf(TemplateValue::whole(1)));
}

} // namespace
} // namespace kn::testing
