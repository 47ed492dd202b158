#pragma once

#include "reporter/report/extended_number.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kn {

// The value types of a template's property values, by their type byte.
enum class ValueType : std::uint8_t {
    Null = 0,
    List = 1,
    Int8 = 2,
    Int16 = 3,
    Int32 = 4,
    Extended = 5,
    String = 6,
    Ident = 7,
    False = 8,
    True = 9,
    Binary = 10,
    Set = 11,
    LString = 12,
    Nil = 13,
    Collection = 14,
    Single = 15,
    Currency = 16,
    Date = 17,
    WString = 18,
    Int64 = 19,
    Utf8String = 20,
};

struct TemplateProperty;

// One item of a collection: its optional order value and its properties.
struct CollectionItem {
    std::optional<std::int64_t> order;
    std::vector<TemplateProperty> properties;
};

// A property value as the file holds it, whatever its type.
struct TemplateValue {
    ValueType type = ValueType::Null;
    std::int64_t integer = 0;       // the integer types; currency in ten-thousandths
    double number = 0;              // single, date; an extended's nearest double
    ExtendedBytes extended{};       // an extended as stored
    std::string text;               // string and long string (ANSI), identifier, binary bytes, UTF-8 string
    std::u16string wide;            // wide string
    std::vector<std::string> names; // set
    std::vector<TemplateValue> items;
    std::vector<CollectionItem> collection;

    // What a writer stores: an integer in the smallest integer type that holds it, a text of more
    // than 255 bytes as a long string.
    static TemplateValue whole(std::int64_t value);
    static TemplateValue ansi(std::string text);
    static TemplateValue utf8(std::string text);
    static TemplateValue identifier(std::string name);
    static TemplateValue boolean(bool value);
    static TemplateValue set(std::vector<std::string> names);
    static TemplateValue list(std::vector<TemplateValue> items);
    static TemplateValue extendedNumber(const ExtendedBytes& bytes);

    bool isInteger() const;
    bool isText() const; // string, long string, wide string or UTF-8 string
    bool isBoolean() const { return type == ValueType::False || type == ValueType::True; }
};

struct TemplateProperty {
    std::string path;
    TemplateValue value;
};

// What is wrong with the bytes of a template, with the byte where it was found.
class TemplateFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Appends a value: its type byte and its payload, little-endian.
void appendValue(std::string& out, const TemplateValue& value);
// Appends a length byte and the characters; a text of more than 255 bytes is a logic error.
void appendShortString(std::string& out, std::string_view text);

// Reads values from the bytes of a template. Every length is checked against the bytes left before
// anything is allocated, and lists nest at most 32 deep, so no input can exhaust memory or stack.
class TemplateReader {
public:
    explicit TemplateReader(std::string_view bytes) : bytes_(bytes) {}

    bool atEnd() const { return at_ == bytes_.size(); }
    std::size_t offset() const { return at_; }
    std::uint8_t byte();
    std::string_view take(std::size_t count, const char* what);
    std::string shortString(const char* what);
    TemplateValue value();
    // Property entries up to the empty name that ends them.
    std::vector<TemplateProperty> propertyList() { return properties(0); }

    [[noreturn]] void fail(const std::string& what, std::size_t at) const;

private:
    TemplateValue valueAt(int depth);
    std::uint64_t unsignedNumber(std::size_t size, const char* what);
    std::size_t length(const char* what, std::size_t unit);
    std::vector<TemplateProperty> properties(int depth);

    std::string_view bytes_;
    std::size_t at_ = 0;
};

} // namespace kn
