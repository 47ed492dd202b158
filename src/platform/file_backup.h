#pragma once

#include <filesystem>

namespace kn {

// Keeps the file's present content as "<backup>.1" before it is replaced, the older copies moving
// to ".2" … up to `versions` (the oldest beyond goes). Nothing for a missing file. Throws
// FileWriteError when a copy cannot be made, so the file is not replaced without its backup.
void keepBackup(const std::filesystem::path& file, const std::filesystem::path& backup, int versions);

} // namespace kn
