#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kn {

// The bytes of a settings file split into lines, with lookups by the private-profile rules.
// Only used by IniFile; kept apart so the parsing and the editing can be tested on plain text.
class IniText {
public:
    explicit IniText(std::string bytes);

    const std::string& bytes() const { return bytes_; }

    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    // Sets the value of a key, adding the key or the section when missing; all else stays byte for byte.
    void setValue(std::string_view section, std::string_view key, std::string_view value);

private:
    struct Line {
        std::size_t begin = 0;
        std::size_t contentEnd = 0; // before the line end
        std::size_t end = 0;        // after the line end
    };
    struct KeyLine {
        std::size_t lineIndex = 0;
        std::string_view name;
        std::string_view rawValue;
    };

    std::string_view content(const Line& line) const;
    std::optional<std::string_view> sectionName(const Line& line) const;
    std::optional<KeyLine> keyLine(std::size_t lineIndex) const;
    // Index of the first header line of the section, if any.
    std::optional<std::size_t> findSection(std::string_view section) const;
    std::optional<KeyLine> findKey(std::size_t sectionLine, std::string_view key) const;
    void splitLines();

    std::string bytes_;
    std::vector<Line> lines_;
};

} // namespace kn
