/*
 * Lists the production library's defined dynamic symbols with nm and requires exactly the five
 * entry points.
 */
#include "tracker_folder_fixture.h"

#include <cstdio>
#include <set>
#include <string>

namespace kn::testing {
namespace {

// The library shows the tracker nothing but its five entry points.
TEST(Exports, OnlyTheFiveEntryPointsAreVisible) {
    const std::string command = std::string("nm -D --defined-only \"") + KNGUI_PRODUCTION_LIBRARY_PATH + "\"";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::set<std::string> defined;
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) {
        char type = 0;
        char name[400] = {};
        // Skips the address field and keeps the type letter and a name of at most 399 characters,
        // which fits the buffer.
        if (std::sscanf(line, "%*s %c %399s", &type, name) == 2) {
            defined.insert(name);
        }
    }
    ASSERT_EQ(pclose(pipe), 0) << "nm is part of the build tools";
    EXPECT_EQ(defined, (std::set<std::string>{"CloseSplash", "ShowAbout", "ShowAlarm", "ShowOptions", "ShowSplash"}));
}

} // namespace
} // namespace kn::testing
