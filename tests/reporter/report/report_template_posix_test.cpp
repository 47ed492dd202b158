// A template save cut short by a file-size limit, in a forked child.
#include "platform/atomic_file.h"
#include "reporter/report/report_template.h"
#include "support/child_process.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace kn::testing {
namespace {

// A save cut short (a full disk, here a file-size limit) keeps the template that was there.
TEST(ReportTemplateFile, AFailedSaveKeepsTheOldFile) {
    const TempFolder folder;
    const auto file = folder.path() / "default.knr";
    writeFile(file, "old template");
    const std::string result = runInChild([&] {
        limitFileSize(4096);
        try {
            WriteReportTemplate(QuickRep1(), file);
        } catch (const FileWriteError& error) {
            return std::string(error.what());
        }
        return std::string("written");
    });
    EXPECT_EQ(result.rfind("Cannot write \"" + file.string() + "\"", 0), 0u) << result;
    EXPECT_EQ(readFile(file), "old template");
}

} // namespace
} // namespace kn::testing
