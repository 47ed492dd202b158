#pragma once

#include <filesystem>
#include <functional>
#include <ostream>

namespace kn {

// Writes a file through a stream into a temporary file beside the target and renames it over the
// target once complete, so a failed write never leaves a half file where an earlier one was.
// Throws ExportError with the system's error text; the temporary file is removed on failure.
void ReplaceFile(const std::filesystem::path& path, const std::function<void(std::ostream&)>& write);

} // namespace kn
