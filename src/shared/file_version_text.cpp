/*
 * Formats a version as dotted text, from either the running program's numbers or those read from a
 * given executable; when no numbers come back the text is empty.
 */
#include "shared/file_version_text.h"

#include "platform/file_version.h"

#include <optional>

namespace kn {

namespace {

std::string versionText(const std::optional<VersionNumbers>& numbers, unsigned mask) {
    if (!numbers) {
        return {};
    }
    std::string text;
    for (std::size_t part = 0; part < numbers->size(); ++part) {
        // Bit n of the mask keeps part n, in order, so parts 2, 5, 0, 17 with mask 5 give "2.0".
        if (mask & (1u << part)) {
            if (!text.empty()) {
                text += '.';
            }
            text += std::to_string((*numbers)[part]);
        }
    }
    return text;
}

} // namespace

std::string fileVersionTextOf(const std::filesystem::path& executable, unsigned mask) {
    return versionText(fileVersionNumbers(executable), mask);
}

std::string FileVersionText(unsigned mask) {
    return versionText(runningProgramVersion(), mask);
}

} // namespace kn
