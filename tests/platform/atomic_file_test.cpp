#include "platform/atomic_file.h"
#include "platform/file_read.h"
#include "support/temp_folder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace kn::testing {
namespace {

mode_t modeOf(const std::filesystem::path& file) {
    struct stat status {};
    EXPECT_EQ(::stat(file.c_str(), &status), 0) << file;
    return status.st_mode & 07777;
}

// Sets the process's umask for one test and puts the old one back.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : old_(::umask(mask)) {}
    ~ScopedUmask() { ::umask(old_); }

private:
    mode_t old_;
};

std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class NewFileMode : public ::testing::TestWithParam<mode_t> {};

TEST_P(NewFileMode, FollowsTheUmask) {
    const testing::TempFolder folder;
    const ScopedUmask mask(GetParam());
    writeFileAtomically(folder.path() / "new.txt", "x");
    EXPECT_EQ(modeOf(folder.path() / "new.txt"), 0666 & ~GetParam());
}

INSTANTIATE_TEST_SUITE_P(Umasks, NewFileMode, ::testing::Values(mode_t{022}, mode_t{077}, mode_t{002}, mode_t{0}));

TEST(AtomicFileWriter, AReplacedFileKeepsItsModeWhateverTheUmask) {
    const testing::TempFolder folder;
    const auto file = folder.path() / "kept.txt";
    writeFileAtomically(file, "old");
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    const ScopedUmask mask(0);
    writeFileAtomically(file, "new");
    EXPECT_EQ(modeOf(file), 0640);
    EXPECT_EQ(readWholeFile(file), "new");
}

TEST(AtomicFileWriter, ALinkStaysALinkAndItsTargetIsReplacedInItsOwnFolder) {
    const testing::TempFolder folder;
    std::filesystem::create_directories(folder.path() / "program");
    std::filesystem::create_directories(folder.path() / "real");
    const auto target = folder.path() / "real" / "kestrin.ini";
    const auto link = folder.path() / "program" / "kestrin.ini";
    writeFileAtomically(target, "old");
    std::filesystem::create_symlink("../real/kestrin.ini", link);

    writeFileAtomically(link, "new");

    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(readWholeFile(target), "new");
    EXPECT_EQ(namesIn(folder.path() / "program"), std::vector<std::string>{"kestrin.ini"});
    EXPECT_EQ(namesIn(folder.path() / "real"), std::vector<std::string>{"kestrin.ini"});
}

TEST(AtomicFileWriter, ALinkToAMissingFileCreatesThatFile) {
    const testing::TempFolder folder;
    const auto link = folder.path() / "link.ini";
    std::filesystem::create_symlink(folder.path() / "target.ini", link);
    writeFileAtomically(link, "new");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(readWholeFile(folder.path() / "target.ini"), "new");
}

TEST(AtomicFileWriter, ALoopOfLinksIsAnErrorAndNoLinkIsReplaced) {
    const testing::TempFolder folder;
    std::filesystem::create_symlink("b", folder.path() / "a");
    std::filesystem::create_symlink("a", folder.path() / "b");
    try {
        writeFileAtomically(folder.path() / "a", "x");
        FAIL() << "a loop of links was written";
    } catch (const FileWriteError& error) {
        EXPECT_NE(std::string(error.what()).find("Too many levels of symbolic links"), std::string::npos);
    }
    EXPECT_TRUE(std::filesystem::is_symlink(folder.path() / "a"));
    EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"a", "b"}));
}

TEST(AtomicFileWriter, WithoutCommitTheOldFileStaysAndNoTemporaryFileIsLeft) {
    const testing::TempFolder folder;
    const auto file = folder.path() / "data.txt";
    writeFileAtomically(file, "old");
    {
        AtomicFileWriter writer(file);
        writer.write(std::string(3 << 20, 'x')); // past the buffer: bytes reach the temporary file
        EXPECT_EQ(writer.bytesWritten(), std::uint64_t{3} << 20);
    }
    EXPECT_EQ(readWholeFile(file), "old");
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"data.txt"});
}

} // namespace
} // namespace kn::testing
