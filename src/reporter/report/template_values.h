#pragma once

#include "reporter/report/template_stream.h"
#include "toolkit/report/report_band.h"
#include "toolkit/report/report_style.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace kn {

// A property value that its property cannot take; what() says why, for the message that names the
// template, the image and the property.
class TemplateValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Typed readings of template values; each throws TemplateValueError for a value of another type or
// out of range.
std::int64_t wholeIn(const TemplateValue& value, std::int64_t lowest, std::int64_t highest);
bool booleanOf(const TemplateValue& value);
std::string identifierOf(const TemplateValue& value);
std::string textIn(const TemplateValue& value);
std::vector<std::string> setOf(const TemplateValue& value, const std::vector<std::string>& allowed);
// A list of exactly `count` extended numbers, each a finite number.
std::vector<double> numbersOf(const TemplateValue& value, std::size_t count);
// Checks that the value has the same kind as `like` (any integer type for an integer, any text
// type for a text, a list of such for a list).
void checkKind(const TemplateValue& value, const TemplateValue& like);

// A colour as a named colour's identifier ("clWhite") or as its integer (blue in the high byte).
TemplateValue colorValue(report::Color color);
report::Color colorOf(const TemplateValue& value);

// The enumerations the design stores, by their identifiers.
TemplateValue frameStyleValue(report::FrameStyle style);
report::FrameStyle frameStyleOf(const TemplateValue& value);
TemplateValue alignmentValue(report::Alignment alignment);
report::Alignment alignmentOf(const TemplateValue& value);
TemplateValue bandTypeValue(report::BandKind kind);
report::BandKind bandTypeOf(const TemplateValue& value);

// The largest distance in design pixels a position may lie from its band; elements of hidden
// columns sit at 100000.
inline constexpr std::int64_t kMaxPosition = 1'000'000;

// Design pixels to and from the tenths of a millimetre of a size list, the pixels rounded; a
// distance beyond kMaxPosition throws TemplateValueError.
TemplateValue sizeValue(double pixels);
int pixelsOf(double tenths, bool mayBeNegative);

} // namespace kn
