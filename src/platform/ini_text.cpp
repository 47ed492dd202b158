/*
 * Keeps a settings file's bytes with an index of line spans and answers lookups and edits by the
 * private-profile rules. splitLines rebuilds lines_ from bytes_ after construction and after every
 * edit, so the offsets in lines_ always match bytes_. findSection and findKey walk these spans and
 * compare names without regard to case. setValue changes only the value part of an existing key
 * line, or inserts a key line or a whole section, so every other byte stays as it was. KeyLine
 * holds views into bytes_, which an edit invalidates.
 */
#include "platform/ini_text.h"

#include "platform/text_case.h"

namespace kn {

namespace {

constexpr std::string_view kBlanks = " \t";
// Lines this code adds always end with CRLF, whatever line ends the file already uses.
constexpr std::string_view kNewLine = "\r\n";

// A text of blanks only gives an empty view.
std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

// One matching pair is removed: "'a'" gives a, while "'a\"" and a lone quote stay as they are.
std::string_view unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

} // namespace

IniText::IniText(std::string bytes) : bytes_(std::move(bytes)) {
    splitLines();
}

// CR, LF and CRLF each end one line: "a\r\nb\rc" gives three lines, and the last has end equal to
// contentEnd. Empty bytes give no lines at all.
void IniText::splitLines() {
    lines_.clear();
    std::size_t pos = 0;
    while (pos < bytes_.size()) {
        Line line;
        line.begin = pos;
        while (pos < bytes_.size() && bytes_[pos] != '\r' && bytes_[pos] != '\n') {
            ++pos;
        }
        line.contentEnd = pos;
        if (pos < bytes_.size()) {
            const bool crlf = bytes_[pos] == '\r' && pos + 1 < bytes_.size() && bytes_[pos + 1] == '\n';
            pos += crlf ? 2 : 1;
        }
        line.end = pos;
        lines_.push_back(line);
    }
}

std::string_view IniText::content(const Line& line) const {
    return std::string_view(bytes_).substr(line.begin, line.contentEnd - line.begin);
}

// "[ Main ] x" gives "Main": text after the first ']' is ignored, and a '[' without ']' is no
// header.
std::optional<std::string_view> IniText::sectionName(const Line& line) const {
    const std::string_view text = trim(content(line));
    if (text.empty() || text.front() != '[') {
        return std::nullopt;
    }
    const auto close = text.find(']');
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    return trim(text.substr(1, close - 1));
}

// The first '=' splits the line, so a value may hold '='. The name is trimmed, but the raw value
// keeps its blanks so that setValue can find its offset.
std::optional<IniText::KeyLine> IniText::keyLine(std::size_t lineIndex) const {
    const std::string_view text = content(lines_[lineIndex]);
    const std::string_view trimmed = trim(text);
    if (trimmed.empty() || trimmed.front() == ';') {
        return std::nullopt;
    }
    const auto equals = text.find('=');
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    return KeyLine{lineIndex, trim(text.substr(0, equals)), text.substr(equals + 1)};
}

// When a section appears twice, only the first header is found, and keys under the later one are
// never seen.
std::optional<std::size_t> IniText::findSection(std::string_view section) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const auto name = sectionName(lines_[i]);
        if (name && equalsIgnoringCase(*name, section)) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<IniText::KeyLine> IniText::findKey(std::size_t sectionLine, std::string_view key) const {
    // The scan ends at the next header; the first key of that name wins.
    for (std::size_t i = sectionLine + 1; i < lines_.size() && !sectionName(lines_[i]); ++i) {
        const auto found = keyLine(i);
        if (found && equalsIgnoringCase(found->name, key)) {
            return found;
        }
    }
    return std::nullopt;
}

std::optional<std::string> IniText::value(std::string_view section, std::string_view key) const {
    const auto sectionLine = findSection(section);
    if (!sectionLine) {
        return std::nullopt;
    }
    const auto found = findKey(*sectionLine, key);
    if (!found) {
        return std::nullopt;
    }
    // Example: a line "k = \"a b\" " gives a b.
    return std::string(unquote(trim(found->rawValue)));
}

void IniText::setValue(std::string_view section, std::string_view key, std::string_view value) {
    const auto sectionLine = findSection(section);
    if (!sectionLine) {
        std::string addition;
        // Without this line end a new header would join the file's last line.
        if (!bytes_.empty() && bytes_.back() != '\n' && bytes_.back() != '\r') {
            addition += kNewLine;
        }
        addition.append("[").append(section).append("]").append(kNewLine);
        addition.append(key).append("=").append(value).append(kNewLine);
        bytes_ += addition;
        splitLines();
        return;
    }
    if (const auto found = findKey(*sectionLine, key)) {
        const Line& line = lines_[found->lineIndex];
        // rawValue is a view into bytes_, so the pointer difference is its offset. Replacing up to
        // contentEnd keeps the line end, and the blanks after '=' go too: "k = old\r\n" becomes "k
        // =new\r\n".
        const std::size_t valueBegin = static_cast<std::size_t>(found->rawValue.data() - bytes_.data());
        bytes_.replace(valueBegin, line.contentEnd - valueBegin, value);
        splitLines();
        return;
    }
    // A new key goes right after the section's last key (or its header when it has none).
    std::size_t after = *sectionLine;
    // Blank lines and comments after the last key stay below the new key line.
    for (std::size_t i = *sectionLine + 1; i < lines_.size() && !sectionName(lines_[i]); ++i) {
        if (keyLine(i)) {
            after = i;
        }
    }
    const Line& anchor = lines_[after];
    std::string insertion;
    // The anchor may also be the header itself, when the section has no keys.
    if (anchor.end == anchor.contentEnd) {
        insertion += kNewLine; // the anchor is the file's last line and has no line end
    }
    insertion.append(key).append("=").append(value).append(kNewLine);
    bytes_.insert(anchor.end, insertion);
    splitLines();
}

} // namespace kn
