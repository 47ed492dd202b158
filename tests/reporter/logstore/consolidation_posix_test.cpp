// Consolidation cases that need POSIX files: a link into /proc, file modes and the umask.
#include "consolidation_fixture.h"

#include <sys/stat.h>

namespace kn::testing {
namespace {

TEST_F(ConsolidationTest, ABadFileIsReportedAndTheOtherFilesOfItsFolderAreStillCopied) {
    const std::filesystem::path month = log / "2004" / "3";
    writeDay(kToday - 2, {"before"});
    writeFile(month / "notes.tl", Line{}.text());
    Line unreadableTime;
    unreadableTime.timeDelta = "later";
    writeFile(month / "2004_3_1.tl", Line{}.text() + unreadableTime.text());
    // A file that opens but cannot be read (even by root): the process's own memory at address 0.
    std::filesystem::create_symlink("/proc/self/mem", month / "2004_3_2.tl");
    writeDay(kToday, {"after"});

    const ConsolidationResult result = consolidate();

    EXPECT_EQ(observer.messages, (std::vector<std::string>{
                                     "Error in getfiles with " + month.string() + "\\2004_3_1.tl",
                                     "Error in getfiles with " + month.string() + "\\2004_3_2.tl",
                                     "Error in getfiles with " + month.string() + "\\notes.tl",
                                 }));
    const std::string text = combined();
    EXPECT_NE(text.find("before"), std::string::npos);
    EXPECT_NE(text.find("after"), std::string::npos);
    // The day that could not be compacted is copied as it is.
    EXPECT_NE(text.find("<TimeDelta>later</TimeDelta>"), std::string::npos);
    EXPECT_EQ(result.sources.size(), 3u);
    EXPECT_EQ(result.dayFileCount, 4);
}

TEST_F(ConsolidationTest, WrittenFilesTakeTheUmaskAndAReplacedOneKeepsItsMode) {
    writeDay(kToday - 30, {"old", "old"});
    writeDay(kToday, {"new"});
    const mode_t oldMask = ::umask(077);
    consolidate();
    ::umask(oldMask);
    const auto modeOf = [](const std::filesystem::path& file) {
        struct stat status {};
        EXPECT_EQ(::stat(file.c_str(), &status), 0) << file;
        return status.st_mode & 07777;
    };
    EXPECT_EQ(modeOf(folder.path() / "orvtotal.xml"), 0600u);
    EXPECT_EQ(modeOf(log / "2004" / "3" / "2004_3_1.cmp"), 0600u);

    ASSERT_EQ(::chmod((folder.path() / "orvtotal.xml").c_str(), 0640), 0);
    consolidate();
    EXPECT_EQ(modeOf(folder.path() / "orvtotal.xml"), 0640u);
}

} // namespace
} // namespace kn::testing
