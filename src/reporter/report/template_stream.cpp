/*
 * Encodes template property values into bytes and decodes them back; each value is one type byte
 * from ValueType followed by a little-endian payload. appendValue writes a TemplateValue
 * recursively, and the TemplateValue factories pick the compact type a writer stores.
 * TemplateReader walks a borrowed byte view with one cursor, at_, which byte, take, shortString,
 * length and valueAt all advance; any malformed input throws TemplateFormatError through fail,
 * with the byte offset. Lists and collections end with a zero type byte, and sets and property
 * lists end with an empty short string, so writer and reader must agree on these terminators.
 */
#include "reporter/report/template_stream.h"

#include <bit>
#include <limits>

namespace kn {

namespace {

// Checked before a list or collection is opened, with the top value at depth 0, so a list or
// collection at depth 32 fails and at most 32 of them can enclose one another.
constexpr int kMaxNesting = 32;

// Writes the lowest byte first and drops bits above size bytes, e.g. 0x1234 with size 2 gives 0x34
// 0x12, and -2 with size 1 gives 0xFE.
void appendLittleEndian(std::string& out, std::uint64_t value, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        out += static_cast<char>(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

void appendType(std::string& out, ValueType type) {
    out += static_cast<char>(type);
}

// Lengths are stored as 4 unsigned bytes, so a larger size would be silently cut off without this
// check.
void appendLength(std::string& out, std::size_t length) {
    if (length > std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("A template value is longer than 4 GB");
    }
    appendLittleEndian(out, length, 4);
}

// Treats the low size bytes as two's complement: for size 1 and 0xFE, sign is 0x80, 0xFE ^ 0x80 =
// 0x7E, and 0x7E - 0x80 wraps to -2; 0x7F gives 0xFF - 0x80 = 127. A 64-bit value already fills
// the word and is cast as is.
std::int64_t signExtend(std::uint64_t value, std::size_t size) {
    const unsigned bits = static_cast<unsigned>(size * 8);
    if (bits == 64) {
        return static_cast<std::int64_t>(value);
    }
    const std::uint64_t sign = std::uint64_t{1} << (bits - 1);
    return static_cast<std::int64_t>((value ^ sign) - sign);
}

} // namespace

// Picks the narrowest type by range, e.g. -128 is Int8, 300 is Int16, 40000 is Int32.
TemplateValue TemplateValue::whole(std::int64_t value) {
    TemplateValue result;
    result.integer = value;
    if (value >= INT8_MIN && value <= INT8_MAX) {
        result.type = ValueType::Int8;
    } else if (value >= INT16_MIN && value <= INT16_MAX) {
        result.type = ValueType::Int16;
    } else if (value >= INT32_MIN && value <= INT32_MAX) {
        result.type = ValueType::Int32;
    } else {
        result.type = ValueType::Int64;
    }
    return result;
}

// A short string has a one-byte length, so 255 bytes still fit as String while 256 need LString
// with its 4-byte length.
TemplateValue TemplateValue::ansi(std::string text) {
    TemplateValue result;
    result.type = text.size() > 255 ? ValueType::LString : ValueType::String;
    result.text = std::move(text);
    return result;
}

TemplateValue TemplateValue::utf8(std::string text) {
    TemplateValue result;
    result.type = ValueType::Utf8String;
    result.text = std::move(text);
    return result;
}

TemplateValue TemplateValue::identifier(std::string name) {
    TemplateValue result;
    result.type = ValueType::Ident;
    result.text = std::move(name);
    return result;
}

TemplateValue TemplateValue::boolean(bool value) {
    TemplateValue result;
    result.type = value ? ValueType::True : ValueType::False;
    return result;
}

TemplateValue TemplateValue::set(std::vector<std::string> names) {
    TemplateValue result;
    result.type = ValueType::Set;
    result.names = std::move(names);
    return result;
}

TemplateValue TemplateValue::list(std::vector<TemplateValue> items) {
    TemplateValue result;
    result.type = ValueType::List;
    result.items = std::move(items);
    return result;
}

// Keeps the 10 stored bytes so the value is written back exactly, and their nearest double for
// reading.
TemplateValue TemplateValue::extendedNumber(const ExtendedBytes& bytes) {
    TemplateValue result;
    result.type = ValueType::Extended;
    result.extended = bytes;
    result.number = doubleFromExtended(bytes);
    return result;
}

bool TemplateValue::isInteger() const {
    return type == ValueType::Int8 || type == ValueType::Int16 || type == ValueType::Int32 || type == ValueType::Int64;
}

bool TemplateValue::isText() const {
    return type == ValueType::String || type == ValueType::LString || type == ValueType::WString ||
           type == ValueType::Utf8String;
}

// An empty text writes the single byte 0, which sets and property lists read as their end, so an
// empty name cannot be a member of either.
void appendShortString(std::string& out, std::string_view text) {
    if (text.size() > 255) {
        throw std::length_error("A name in a template is longer than 255 characters: " + std::string(text));
    }
    out += static_cast<char>(text.size());
    out += text;
}

// Writes the type byte, then the payload. Currency shares Int64's 8-byte layout, Single narrows
// the double to a float, Date stores the double's bits, and WString's length counts UTF-16 units,
// not bytes.
void appendValue(std::string& out, const TemplateValue& value) {
    appendType(out, value.type);
    switch (value.type) {
    case ValueType::Null:
    case ValueType::False:
    case ValueType::True:
    case ValueType::Nil:
        break;
    case ValueType::List:
        for (const TemplateValue& item : value.items) {
            appendValue(out, item);
        }
        appendType(out, ValueType::Null);
        break;
    case ValueType::Int8:
        appendLittleEndian(out, static_cast<std::uint64_t>(value.integer), 1);
        break;
    case ValueType::Int16:
        appendLittleEndian(out, static_cast<std::uint64_t>(value.integer), 2);
        break;
    case ValueType::Int32:
        appendLittleEndian(out, static_cast<std::uint64_t>(value.integer), 4);
        break;
    case ValueType::Int64:
    case ValueType::Currency:
        appendLittleEndian(out, static_cast<std::uint64_t>(value.integer), 8);
        break;
    case ValueType::Extended:
        out.append(value.extended.begin(), value.extended.end());
        break;
    case ValueType::String:
    case ValueType::Ident:
        appendShortString(out, value.text);
        break;
    case ValueType::Binary:
    case ValueType::LString:
    case ValueType::Utf8String:
        appendLength(out, value.text.size());
        out += value.text;
        break;
    case ValueType::Set:
        for (const std::string& name : value.names) {
            appendShortString(out, name);
        }
        appendShortString(out, "");
        break;
    case ValueType::Collection:
        for (const CollectionItem& item : value.collection) {
            // The order goes in the smallest integer type before the item's List byte; the reader
            // takes an Int8 through Int32 type byte there as an order.
            if (item.order) {
                appendValue(out, TemplateValue::whole(*item.order));
            }
            appendType(out, ValueType::List);
            for (const TemplateProperty& property : item.properties) {
                appendShortString(out, property.path);
                appendValue(out, property.value);
            }
            appendType(out, ValueType::Null);
        }
        appendType(out, ValueType::Null);
        break;
    case ValueType::Single:
        appendLittleEndian(out, std::bit_cast<std::uint32_t>(static_cast<float>(value.number)), 4);
        break;
    case ValueType::Date:
        appendLittleEndian(out, std::bit_cast<std::uint64_t>(value.number), 8);
        break;
    case ValueType::WString:
        appendLength(out, value.wide.size());
        for (const char16_t unit : value.wide) {
            appendLittleEndian(out, unit, 2);
        }
        break;
    }
}

// Always throws; the message ends with the offset so a bad template can be located.
void TemplateReader::fail(const std::string& what, std::size_t at) const {
    throw TemplateFormatError(what + " at byte " + std::to_string(at));
}

std::uint8_t TemplateReader::byte() {
    if (atEnd()) {
        fail("the file ends too early", at_);
    }
    return static_cast<std::uint8_t>(bytes_[at_++]);
}

// Compares count with the bytes left rather than adding to at_, so a huge count cannot overflow.
// The returned view points into the caller's buffer and lives only as long as it.
std::string_view TemplateReader::take(std::size_t count, const char* what) {
    if (count > bytes_.size() - at_) {
        fail(std::string(what) + " of " + std::to_string(count) + " bytes runs past the end of the file", at_);
    }
    const std::string_view taken = bytes_.substr(at_, count);
    at_ += count;
    return taken;
}

// A length byte, then that many bytes; a length of 0 gives the empty string that ends sets and
// property lists.
std::string TemplateReader::shortString(const char* what) {
    const std::size_t length = byte();
    return std::string(take(length, what));
}

// Assembles little-endian bytes, e.g. 0x34 0x12 gives 0x1234.
std::uint64_t TemplateReader::unsignedNumber(std::size_t size, const char* what) {
    const std::string_view bytes = take(size, what);
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < size; ++i) {
        value |= std::uint64_t{static_cast<std::uint8_t>(bytes[i])} << (8 * i);
    }
    return value;
}

// The count is checked against the bytes left divided by unit, which cannot overflow the way count
// * unit could: with unit 2 and 5 bytes left, at most 2 units pass. The error names the start of
// the length field.
std::size_t TemplateReader::length(const char* what, std::size_t unit) {
    const std::size_t start = at_;
    const std::uint64_t count = unsignedNumber(4, what);
    if (count > (bytes_.size() - at_) / unit) {
        fail(std::string(what) + " of length " + std::to_string(count) + " runs past the end of the file", start);
    }
    return static_cast<std::size_t>(count);
}

TemplateValue TemplateReader::value() {
    return valueAt(0);
}

// Reads name and value pairs until an empty name, whose zero byte is consumed; values sit one
// level deeper than the caller.
std::vector<TemplateProperty> TemplateReader::properties(int depth) {
    std::vector<TemplateProperty> properties;
    for (std::string path = shortString("A property name"); !path.empty(); path = shortString("A property name")) {
        TemplateValue value = valueAt(depth);
        properties.push_back({std::move(path), std::move(value)});
    }
    return properties;
}

TemplateValue TemplateReader::valueAt(int depth) {
    const std::size_t start = at_;
    TemplateValue value;
    const std::uint8_t type = byte();
    // Type bytes above Utf8String, the highest at 20, are rejected before the cast to ValueType.
    if (type > static_cast<std::uint8_t>(ValueType::Utf8String)) {
        fail("Unknown value type " + std::to_string(type), start);
    }
    value.type = static_cast<ValueType>(type);
    const auto nested = [&] {
        if (depth >= kMaxNesting) {
            fail("Values are nested more than " + std::to_string(kMaxNesting) + " deep", start);
        }
    };
    // Peeks at the next byte without consuming it, so a loop can stop on the zero terminator and
    // skip it afterwards.
    const auto next = [&] {
        if (atEnd()) {
            fail("the file ends too early", at_);
        }
        return static_cast<std::uint8_t>(bytes_[at_]);
    };
    switch (value.type) {
    case ValueType::Null:
    case ValueType::False:
    case ValueType::True:
    case ValueType::Nil:
        break;
    case ValueType::List:
        nested();
        while (next() != 0) {
            value.items.push_back(valueAt(depth + 1));
        }
        // Skips the zero terminator that next() only peeked at.
        ++at_;
        break;
    case ValueType::Int8:
        value.integer = signExtend(unsignedNumber(1, "An integer"), 1);
        break;
    case ValueType::Int16:
        value.integer = signExtend(unsignedNumber(2, "An integer"), 2);
        break;
    case ValueType::Int32:
        value.integer = signExtend(unsignedNumber(4, "An integer"), 4);
        break;
    case ValueType::Int64:
    case ValueType::Currency:
        value.integer = signExtend(unsignedNumber(8, "An integer"), 8);
        break;
    case ValueType::Extended: {
        const std::string_view bytes = take(10, "An extended number");
        std::copy(bytes.begin(), bytes.end(), reinterpret_cast<char*>(value.extended.data()));
        value.number = doubleFromExtended(value.extended);
        break;
    }
    case ValueType::String:
    case ValueType::Ident:
        value.text = shortString("A string");
        break;
    case ValueType::Binary:
    case ValueType::LString:
    case ValueType::Utf8String:
        // length runs first as the argument, so take only sees a count already known to fit.
        value.text = std::string(take(length("A string", 1), "A string"));
        break;
    case ValueType::Set:
        for (std::string name = shortString("A set member"); !name.empty(); name = shortString("A set member")) {
            value.names.push_back(std::move(name));
        }
        break;
    case ValueType::Collection:
        nested();
        while (next() != 0) {
            CollectionItem item;
            // An integer type byte before the List byte means the item carries an order value;
            // anything else must be the List byte itself.
            if (next() >= static_cast<std::uint8_t>(ValueType::Int8) &&
                next() <= static_cast<std::uint8_t>(ValueType::Int32)) {
                item.order = valueAt(depth + 1).integer;
            }
            if (byte() != static_cast<std::uint8_t>(ValueType::List)) {
                // Reported at the byte just consumed, at_ - 1.
                fail("A collection item does not start with a list", at_ - 1);
            }
            item.properties = properties(depth + 1);
            value.collection.push_back(std::move(item));
        }
        // Skips the zero byte that ends the whole collection.
        ++at_;
        break;
    case ValueType::Single:
        value.number = std::bit_cast<float>(static_cast<std::uint32_t>(unsignedNumber(4, "A single number")));
        break;
    case ValueType::Date:
        value.number = std::bit_cast<double>(unsignedNumber(8, "A date"));
        break;
    case ValueType::WString: {
        // Unit 2 bounds count by half the bytes left, so reserve cannot ask for more than the
        // input can fill.
        const std::size_t count = length("A wide string", 2);
        value.wide.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            value.wide += static_cast<char16_t>(unsignedNumber(2, "A wide string"));
        }
        break;
    }
    }
    return value;
}

} // namespace kn
