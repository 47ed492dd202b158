// kn-sample-logs: writes a reproducible tree of day log files for demos and benchmarks.
#include "platform/clock.h"
#include "sample_logs.h"

#include <cstdlib>
#include <iostream>
#include <string_view>

namespace {

void usage() {
    std::cerr << "usage: kn-sample-logs --out DIR [--records N] [--years Y] [--seed S] [--last-day YYYY-MM-DD]\n"
                 "Writes DIR/Log/<year>/<month>/<year>_<month>_<day>.tl; the newest day defaults to today.\n";
}

} // namespace

int main(int argc, char* argv[]) {
    kn::samples::SampleLogOptions options;
    // The newest day defaults to the clock's today, so runs on different days give different trees
    // unless --last-day is given.
    options.lastDay = kn::SystemClock().today();
    std::filesystem::path out;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Every option takes a value, so any word in the last position ends with the usage text
        // and exit code 2.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (!value) {
            usage();
            return 2;
        }
        ++i;
        if (arg == "--out") {
            out = value;
        } else if (arg == "--records") {
            // atoll and atoi give 0 for non-numbers, which the check below rejects as fewer than
            // 1; strtoull likewise turns a non-number seed into 0.
            options.records = std::atoll(value);
        } else if (arg == "--years") {
            options.years = std::atoi(value);
        } else if (arg == "--seed") {
            options.seed = std::strtoull(value, nullptr, 10);
        } else if (arg == "--last-day") {
            int y = 0, m = 0, d = 0;
            // Refused unless all three numbers are read and tryMakeDate accepts them.
            if (std::sscanf(value, "%d-%d-%d", &y, &m, &d) != 3 || !kn::tryMakeDate(y, m, d)) {
                usage();
                return 2;
            }
            options.lastDay = kn::makeDate(y, m, d);
        } else {
            usage();
            return 2;
        }
    }
    // --out is required, and both records and years must be at least 1.
    if (out.empty() || options.records < 1 || options.years < 1) {
        usage();
        return 2;
    }
    try {
        const auto bytes = kn::samples::writeSampleLogs(out, options);
        std::cout << "Wrote " << options.records << " records (" << bytes << " bytes) below " << (out / "Log").string()
                  << "\n";
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    return 0;
}
