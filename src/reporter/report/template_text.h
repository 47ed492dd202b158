#pragma once

#include "reporter/report/template_stream.h"

#include <optional>
#include <string>

namespace kn {

// A text of the report (UTF-8) as a template value: in the ANSI code page when every character
// fits, so older readers take it, else as a UTF-8 string, so nothing is lost.
TemplateValue templateText(const std::string& utf8);

// A text value of a template as UTF-8; nothing when the value is no text or its bytes are no valid
// UTF-8 or UTF-16.
std::optional<std::string> textOf(const TemplateValue& value);

} // namespace kn
