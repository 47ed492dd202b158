/*
 * Tests whether a spreadsheet program counts as registered. A generated xdg-mime shell script, or
 * nothing at all, is made the only thing on PATH. FakeXdgMime writes the script, makes it
 * executable, and restores the former PATH, or unsets it, when destroyed. Each inner scope
 * therefore runs with its own answer.
 */
#include "platform/default_program.h"
#include "support/temp_folder.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace kn::testing {
namespace {

// Puts a stand-in xdg-mime (or none) alone on the search path for the test's life.
class FakeXdgMime {
public:
    explicit FakeXdgMime(const char* answer) {
        if (const char* path = std::getenv("PATH")) {
            formerPath_ = path;
        }
        // A null answer leaves the folder empty, so no xdg-mime can be found.
        if (answer != nullptr) {
            const auto script = folder_.path() / "xdg-mime";
            std::ofstream(script) << "#!/bin/sh\n" << answer << "\n";
            // owner_all includes the execute bit that running the script needs.
            std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        }
        ::setenv("PATH", folder_.path().c_str(), 1);
    }
    ~FakeXdgMime() {
        if (formerPath_) {
            ::setenv("PATH", formerPath_->c_str(), 1);
        } else {
            ::unsetenv("PATH");
        }
    }

private:
    testing::TempFolder folder_;
    std::optional<std::string> formerPath_;
};

TEST(SpreadsheetRegistered, DecidedByTheDefaultApplicationForXlsx) {
    {
        // The script prints a desktop file name only when its third argument is the xlsx type. The
        // check therefore passes only if the query names that type in that position.
        const FakeXdgMime mime("[ \"$3\" = application/vnd.openxmlformats-officedocument.spreadsheetml.sheet ] && "
                               "echo libreoffice-calc.desktop");
        EXPECT_TRUE(spreadsheetProgramRegistered());
    }
    {
        // The program runs and succeeds but prints nothing, which must count as not registered.
        const FakeXdgMime mime("exit 0");
        EXPECT_FALSE(spreadsheetProgramRegistered());
    }
    {
        const FakeXdgMime mime(nullptr);
        EXPECT_FALSE(spreadsheetProgramRegistered());
    }
}

} // namespace
} // namespace kn::testing
