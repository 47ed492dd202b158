#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace kn::fuzz {

// A property that every input must keep was broken; libFuzzer reports it as a crash, the replay
// test as a failure with the text.
class PropertyBroken : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The combined log file reader: the first byte chooses a chunk size, the rest is the file.
int combinedLogReader(const std::uint8_t* data, std::size_t size);

// The day file side: tag reading, compaction of the lines, escaping, and the loader on the result.
int dayLines(const std::uint8_t* data, std::size_t size);

// The report expression language: the input is the expression's text.
int reportExpression(const std::uint8_t* data, std::size_t size);

// The report template reader: the input is the template's bytes.
int reportTemplate(const std::uint8_t* data, std::size_t size);

} // namespace kn::fuzz
