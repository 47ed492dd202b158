/*
 * Converts between template property values and the report's typed settings. Each reader checks
 * the value's type tag, and where needed its range or name, and throws TemplateValueError whose
 * text is a fragment starting with "is", "has" or "holds". Each writer yields an identifier or
 * integer that the matching reader accepts back. Enumerations map through name tables. Colours map
 * through a table of named values with red and blue swapped. Sizes convert between design pixels
 * and tenths of a millimetre at 96 pixels per inch. Only the constant tables are shared.
 */
#include "reporter/report/template_values.h"

#include "reporter/report/template_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string_view>
#include <utility>

namespace kn {

namespace {

using report::Alignment;
using report::BandKind;
using report::Color;
using report::FrameStyle;

// Each value type with its article, for the messages.
constexpr std::array<std::string_view, 21> kTypeNames{
    "a null",           "a list",      "an 8-bit integer", "a 16-bit integer",
    "a 32-bit integer", "an extended", "a string",         "an identifier",
    "a false",          "a true",      "a binary",         "a set",
    "a long string",    "a nil",       "a collection",     "a single",
    "a currency",       "a date",      "a wide string",    "a 64-bit integer",
    "a UTF-8 string"};

// Indexes kTypeNames by the numeric value of the type tag, so the table must keep the tag order.
// The message reads, for example, "is a set where an integer belongs".
[[noreturn]] void wrongType(const TemplateValue& value, std::string_view expected) {
    throw TemplateValueError("is " + std::string(kTypeNames[static_cast<std::size_t>(value.type)]) + " where " +
                             std::string(expected) + " belongs");
}

// Named colours with their values as stored (blue in the high byte); the first name of a value is
// the one written.
constexpr std::array<std::pair<std::string_view, std::uint32_t>, 22> kNamedColors{{
    {"clBlack", 0x000000},      {"clMaroon", 0x000080},  {"clGreen", 0x008000}, {"clOlive", 0x008080},
    {"clNavy", 0x800000},       {"clPurple", 0x800080},  {"clTeal", 0x808000},  {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},     {"clRed", 0x0000FF},     {"clLime", 0x00FF00},  {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},       {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},  {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6}, {"clCream", 0xF0FBFF}, {"clMedGray", 0xA4A0A0},
    {"clLtGray", 0xC0C0C0},     {"clDkGray", 0x808080},
}};

// Exchanges the low and high bytes and keeps green, dropping bits above 24: 0x0000FF becomes
// 0xFF0000. Applying it twice gives the input back, so one function serves both directions.
std::uint32_t swapRedBlue(std::uint32_t color) {
    return ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}

// A style's position here is its FrameStyle value, as both frameStyleValue and frameStyleOf cast
// it. Reordering the table changes what is written and read.
constexpr std::array<std::string_view, 6> kFrameStyles{"psSolid",   "psDash",       "psDot",
                                                       "psDashDot", "psDashDotDot", "psInsideFrame"};
// Positions equal Alignment values, as for kFrameStyles.
constexpr std::array<std::string_view, 3> kAlignments{"taLeftJustify", "taRightJustify", "taCenter"};
// Pairs are explicit, so this table's order does not matter to the lookups.
constexpr std::array<std::pair<BandKind, std::string_view>, 9> kBandTypes{{
    {BandKind::PageHeader, "rbPageHeader"},
    {BandKind::Title, "rbTitle"},
    {BandKind::Child, "rbChild"},
    {BandKind::ColumnHeader, "rbColumnHeader"},
    {BandKind::GroupHeader, "rbGroupHeader"},
    {BandKind::GroupFooter, "rbGroupFooter"},
    {BandKind::Detail, "rbDetail"},
    {BandKind::Summary, "rbSummary"},
    {BandKind::PageFooter, "rbPageFooter"},
}};

// Reads an identifier first, so a non-identifier fails by type, not by name. The position is
// returned for the caller to cast: "psDot" gives 2.
template <std::size_t N> std::size_t indexOf(const std::array<std::string_view, N>& names, const TemplateValue& value) {
    const std::string name = identifierOf(value);
    const auto found = std::find(names.begin(), names.end(), name);
    if (found == names.end()) {
        throw TemplateValueError("has the unknown value " + name);
    }
    return static_cast<std::size_t>(found - names.begin());
}

} // namespace

// Accepts any integer type, and both bounds are inclusive: 300 against 0 to 255 throws "has the
// value 300, outside 0 to 255".
std::int64_t wholeIn(const TemplateValue& value, std::int64_t lowest, std::int64_t highest) {
    if (!value.isInteger()) {
        wrongType(value, "an integer");
    }
    if (value.integer < lowest || value.integer > highest) {
        throw TemplateValueError("has the value " + std::to_string(value.integer) + ", outside " +
                                 std::to_string(lowest) + " to " + std::to_string(highest));
    }
    return value.integer;
}

bool booleanOf(const TemplateValue& value) {
    if (!value.isBoolean()) {
        wrongType(value, "true or false");
    }
    // isBoolean admits only False and True, so anything but True here is False.
    return value.type == ValueType::True;
}

std::string identifierOf(const TemplateValue& value) {
    if (value.type != ValueType::Ident) {
        wrongType(value, "an identifier");
    }
    return value.text;
}

// Two distinct failures: a non-text type, then text bytes that textOf cannot turn into a string.
std::string textIn(const TemplateValue& value) {
    if (!value.isText()) {
        wrongType(value, "a text");
    }
    std::optional<std::string> text = textOf(value);
    if (!text) {
        throw TemplateValueError("holds bytes that are no text");
    }
    return std::move(*text);
}

// Every member must be in `allowed`. An empty set passes, and the names come back in stored order,
// duplicates included.
std::vector<std::string> setOf(const TemplateValue& value, const std::vector<std::string>& allowed) {
    if (value.type != ValueType::Set) {
        wrongType(value, "a set");
    }
    for (const std::string& name : value.names) {
        if (std::find(allowed.begin(), allowed.end(), name) == allowed.end()) {
            throw TemplateValueError("holds the unknown member " + name);
        }
    }
    return value.names;
}

// The count is checked before any item's type. Items must be Extended exactly, so an integer in
// the list fails.
std::vector<double> numbersOf(const TemplateValue& value, std::size_t count) {
    if (value.type != ValueType::List) {
        wrongType(value, "a list of numbers");
    }
    if (value.items.size() != count) {
        throw TemplateValueError("holds " + std::to_string(value.items.size()) + " numbers where " +
                                 std::to_string(count) + " belong");
    }
    std::vector<double> numbers;
    for (const TemplateValue& item : value.items) {
        if (item.type != ValueType::Extended) {
            wrongType(item, "an extended number");
        }
        if (!std::isfinite(item.number)) {
            throw TemplateValueError(std::isnan(item.number) ? "holds an extended number that is not a number"
                                                             : "holds an extended number beyond any size");
        }
        numbers.push_back(item.number);
    }
    return numbers;
}

// Integers are checked over the full int64 range, so only the type matters. For a list, the first
// item of `like` is the pattern for every item, and an empty `like` list accepts any items. Other
// types must match the tag exactly.
void checkKind(const TemplateValue& value, const TemplateValue& like) {
    if (like.isInteger()) {
        wholeIn(value, INT64_MIN, INT64_MAX);
    } else if (like.isBoolean()) {
        booleanOf(value);
    } else if (like.isText()) {
        textIn(value);
    } else if (like.type == ValueType::List) {
        if (value.type != ValueType::List) {
            wrongType(value, "a list");
        }
        for (const TemplateValue& item : value.items) {
            if (!like.items.empty()) {
                checkKind(item, like.items.front());
            }
        }
    } else if (value.type != like.type) {
        wrongType(value, kTypeNames[static_cast<std::size_t>(like.type)]);
    }
}

// The first name with the stored value wins, so 0xC0C0C0 writes clSilver, not clLtGray. Colour
// 0xFF0000 is stored as 0x0000FF and written as "clRed"; a value with no name is written as the
// stored integer.
TemplateValue colorValue(Color color) {
    const std::uint32_t stored = swapRedBlue(color & 0xFFFFFF);
    for (const auto& [name, value] : kNamedColors) {
        if (value == stored) {
            return TemplateValue::identifier(std::string(name));
        }
    }
    return TemplateValue::whole(stored);
}

// Names match exactly, case included. An integer must lie in 0 to 0xFFFFFF before being swapped
// back.
Color colorOf(const TemplateValue& value) {
    if (value.type == ValueType::Ident) {
        for (const auto& [name, stored] : kNamedColors) {
            if (name == value.text) {
                return swapRedBlue(stored);
            }
        }
        throw TemplateValueError("names the unknown colour " + value.text);
    }
    if (!value.isInteger()) {
        wrongType(value, "a colour");
    }
    return swapRedBlue(static_cast<std::uint32_t>(wholeIn(value, 0, 0xFFFFFF)));
}

TemplateValue frameStyleValue(FrameStyle style) {
    // at() throws std::out_of_range for a style beyond the table.
    return TemplateValue::identifier(std::string(kFrameStyles.at(static_cast<std::size_t>(style))));
}

FrameStyle frameStyleOf(const TemplateValue& value) {
    return static_cast<FrameStyle>(indexOf(kFrameStyles, value));
}

TemplateValue alignmentValue(Alignment alignment) {
    return TemplateValue::identifier(std::string(kAlignments.at(static_cast<std::size_t>(alignment))));
}

Alignment alignmentOf(const TemplateValue& value) {
    return static_cast<Alignment>(indexOf(kAlignments, value));
}

TemplateValue bandTypeValue(BandKind kind) {
    for (const auto& [bandKind, name] : kBandTypes) {
        if (bandKind == kind) {
            return TemplateValue::identifier(std::string(name));
        }
    }
    // Reached only for a kind missing from kBandTypes.
    throw std::logic_error("A band kind without a band type");
}

BandKind bandTypeOf(const TemplateValue& value) {
    const std::string name = identifierOf(value);
    for (const auto& [kind, typeName] : kBandTypes) {
        if (typeName == name) {
            return kind;
        }
    }
    throw TemplateValueError("has the unknown band type " + name);
}

TemplateValue sizeValue(double pixels) {
    TemplateValue value;
    value.type = ValueType::Extended;
    // One inch is 96 pixels and 254 tenths of a millimetre, so 96 pixels gives 254.
    value.extended = extendedFromDesignValue(pixels * 254.0 / 96.0);
    // number is read back from the stored extended so both fields hold the same value.
    value.number = doubleFromExtended(value.extended);
    return value;
}

int pixelsOf(double tenths, bool mayBeNegative) {
    // For example, 100 tenths gives 37.8, rounded to 38 pixels.
    const double pixels = std::round(tenths * 96.0 / 254.0);
    // Negative sizes are allowed only with mayBeNegative, and then down to minus kMaxPosition.
    if (pixels > static_cast<double>(kMaxPosition) ||
        pixels < (mayBeNegative ? -static_cast<double>(kMaxPosition) : 0)) {
        throw TemplateValueError("holds the size " + std::to_string(tenths) + ", out of range");
    }
    return static_cast<int>(pixels);
}

} // namespace kn
