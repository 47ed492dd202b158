/*
 * Groups read problems by the day file each one came from, found from the problem's offset in the
 * combined log file, and counts them per kind. It then builds a single message that lists up to
 * ten files in the order their first problem appears. Each file gets its counts in words, followed
 * by a line for the files left unlisted.
 */
#include "reporter/logstore/read_problem_report.h"

#include <algorithm>
#include <array>
#include <map>

namespace kn {

namespace {

// For example, problems in 13 files list the first ten and end with "... and 3 more files".
constexpr std::size_t kFilesListed = 10;

// Indexed by the numeric value of ReadProblemKind. describe() reads the three kinds it knows from
// these slots.
struct ProblemCounts {
    std::array<std::size_t, 3> byKind{};
};

// upper_bound needs the sources sorted by offset. With sources at 40 and 900, offset 900 gives the
// second file, 500 gives the first, and 30 gives the combined log file itself.
const std::filesystem::path& fileAt(std::uint64_t offset, std::span<const CombinedLogSource> sources,
                                    const std::filesystem::path& combinedLogFile) {
    // The last source starting at or before the offset; before the first one lies the root tag.
    const auto after = std::upper_bound(sources.begin(), sources.end(), offset,
                                        [](std::uint64_t at, const CombinedLogSource& s) { return at < s.offset; });
    return after == sources.begin() ? combinedLogFile : std::prev(after)->file;
}

// One gives the singular text, for example "1 incomplete record left out". Any other count, zero
// included, gives the plural.
std::string countText(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string describe(const ProblemCounts& counts) {
    std::string text;
    // Parts are joined with "; ". Kinds with a zero count add nothing, so they do not appear in
    // the text.
    const auto add = [&](std::string part) { text += (text.empty() ? "" : "; ") + part; };
    if (const auto n = counts.byKind[static_cast<std::size_t>(ReadProblemKind::IncompleteRecord)]) {
        add(countText(n, "incomplete record left out", "incomplete records left out"));
    }
    if (const auto n = counts.byKind[static_cast<std::size_t>(ReadProblemKind::StrayText)]) {
        add(countText(n, "piece of text that is no record left out", "pieces of text that are no records left out"));
    }
    if (const auto n = counts.byKind[static_cast<std::size_t>(ReadProblemKind::UnreadableValues)]) {
        add(countText(n, "record loaded without the values that could not be read",
                      "records loaded without the values that could not be read"));
    }
    return text;
}

} // namespace

std::string readProblemReport(const std::vector<ReadProblem>& problems, std::span<const CombinedLogSource> sources,
                              const std::filesystem::path& combinedLogFile) {
    if (problems.empty()) {
        return {};
    }
    // Files keep the order in which the log holds them.
    std::vector<std::filesystem::path> order;
    // The map sorts by path, which loses the log's order, so the vector keeps the order in which
    // files were first met.
    std::map<std::filesystem::path, ProblemCounts> counts;
    for (const ReadProblem& problem : problems) {
        const std::filesystem::path& file = fileAt(problem.offset, sources, combinedLogFile);
        // try_emplace creates zeroed counts only on a file's first problem. Later problems in the
        // same file only increment its counts.
        const auto [entry, isNew] = counts.try_emplace(file);
        if (isNew) {
            order.push_back(file);
        }
        ++entry->second.byKind[static_cast<std::size_t>(problem.kind)];
    }
    std::string text = "Some log records could not be read completely:\n";
    for (std::size_t i = 0; i < order.size() && i < kFilesListed; ++i) {
        text += "\n" + order[i].string() + ": " + describe(counts[order[i]]);
    }
    if (order.size() > kFilesListed) {
        text += "\n... and " + std::to_string(order.size() - kFilesListed) + " more files";
    }
    text += "\n\nAll other records were loaded.";
    return text;
}

} // namespace kn
