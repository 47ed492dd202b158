/*
 * Checks spreadsheetRegistered by controlling which xdg-mime it can find. FakeXdgMime writes a
 * shell script that runs the given command, makes it executable and points PATH only at its
 * folder, restoring the old PATH when destroyed. With a null answer no script is written, so no
 * xdg-mime can be found. The cases expect true when a default application is printed for the xlsx
 * MIME type, and false on empty output or with no xdg-mime at all.
 */
#include "reporter/export/desktop_services.h"
#include "support/temp_folder.h"

#include <QFile>
#include <fstream>
#include <gtest/gtest.h>

namespace kn::testing {
namespace {

// Puts a stand-in xdg-mime (or none) alone on the search path for the test's life.
class FakeXdgMime {
public:
    // formerPath_ is read before PATH is replaced; folder_ is declared first, so the temporary
    // folder exists when the body runs.
    explicit FakeXdgMime(const char* answer) : formerPath_(qgetenv("PATH")) {
        if (answer != nullptr) {
            const auto script = folder_.path() / "xdg-mime";
            std::ofstream(script) << "#!/bin/sh\n" << answer << "\n";
            // owner_all includes execute permission, which the script needs to run when found
            // through PATH.
            std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        }
        // PATH holds only the temporary folder, so no other xdg-mime can answer.
        qputenv("PATH", QFile::encodeName(QString::fromStdString(folder_.path().string())));
    }
    ~FakeXdgMime() { qputenv("PATH", formerPath_); }

private:
    testing::TempFolder folder_;
    QByteArray formerPath_;
};

TEST(SpreadsheetRegistered, DecidedByTheDefaultApplicationForXlsx) {
    {
        // If called as "xdg-mime query default <type>", $3 is the MIME type, so a desktop file is
        // printed only for the xlsx query.
        const FakeXdgMime mime("[ \"$3\" = application/vnd.openxmlformats-officedocument.spreadsheetml.sheet ] && "
                               "echo libreoffice-calc.desktop");
        EXPECT_TRUE(spreadsheetRegistered());
    }
    {
        const FakeXdgMime mime("exit 0");
        EXPECT_FALSE(spreadsheetRegistered());
    }
    {
        const FakeXdgMime mime(nullptr);
        EXPECT_FALSE(spreadsheetRegistered());
    }
}

} // namespace
} // namespace kn::testing
