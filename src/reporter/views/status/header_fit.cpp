#include "reporter/views/status/header_fit.h"

namespace kn {

std::string fitHeaderText(std::string_view fullText, const std::function<int(std::string_view)>& width, int available) {
    std::string_view text = fullText;
    const auto tooWide = [&] { return !text.empty() && width(text) > available; };
    bool droppedLevel = false;
    while (tooWide() && text.find(':') != std::string_view::npos) {
        text.remove_prefix(text.find(':') + 1);
        droppedLevel = true;
    }
    bool cutWord = false;
    while (tooWide()) {
        // A blank in the first position is the one left by a dropped level, not a word break.
        const std::size_t blank = text.find_last_of(' ');
        text = blank == std::string_view::npos || blank == 0 ? std::string_view() : text.substr(0, blank);
        cutWord = true;
    }
    if (text.empty() && (droppedLevel || cutWord)) {
        return "..."; // nothing of the text fits; one mark says so
    }
    return (droppedLevel ? "..." : "") + std::string(text) + (cutWord ? "..." : "");
}

} // namespace kn
