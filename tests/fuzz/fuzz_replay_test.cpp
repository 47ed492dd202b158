/*
 * Replays every kept fuzz input through the plain entry functions as an ordinary test, one test
 * instance per target. A target's inputs are read from its folders under corpus/ and regressions/
 * below KN_FUZZ_INPUTS. Any exception, PropertyBroken included, fails that input, and a target
 * with no input files at all fails too.
 */
#include "fuzz_entries.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace kn::fuzz {
namespace {

using Entry = int (*)(const std::uint8_t*, std::size_t);

struct Target {
    const char* name; // the folder of its inputs below corpus/ and regressions/
    Entry entry;
    friend void PrintTo(const Target& target, std::ostream* out) { *out << target.name; }
};

class FuzzReplayTest : public ::testing::TestWithParam<Target> {};

// Every seed and every input that once crashed a fuzzer runs through the same entry again.
TEST_P(FuzzReplayTest, KeptInputsPass) {
    const Target& target = GetParam();
    std::size_t replayed = 0;
    for (const char* kind : {"corpus", "regressions"}) {
        const std::filesystem::path folder = std::filesystem::path(KN_FUZZ_INPUTS) / kind / target.name;
        // A missing folder is skipped, but the count check at the end still fails a target that
        // has neither folder.
        if (!std::filesystem::is_directory(folder)) {
            continue;
        }
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            // Skips subfolders and names starting with a dot, such as placeholder files that keep
            // an empty folder in place.
            if (!entry.is_regular_file() || entry.path().filename().string().starts_with(".")) {
                continue;
            }
            std::ifstream in(entry.path(), std::ios::binary);
            // The file is read in binary mode, so the bytes reach the entry exactly as stored.
            const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            EXPECT_NO_THROW(target.entry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()))
                << entry.path();
            ++replayed;
        }
    }
    EXPECT_GT(replayed, 0u) << "no inputs for " << target.name;
}

// The target's name also becomes the test name, so a failure shows which target broke.
INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplayTest,
                         ::testing::Values(Target{"combined_log", combinedLogReader}, Target{"day_lines", dayLines},
                                           Target{"report_expression", reportExpression},
                                           Target{"report_template", reportTemplate}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kn::fuzz
