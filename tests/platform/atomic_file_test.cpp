/*
 * Tests writeFileAtomically against the file system: the mode a new or replaced file gets, how
 * symbolic links are followed, which targets are refused, and that no temporary file is left after
 * a failure. Each test works in its own TempFolder, and most compare its names afterwards, so a
 * stray temporary file would show up as an extra name. Refused writes are checked through
 * writeError, which gives the message text, and by checking that the old contents are kept.
 */
#include "platform/atomic_file.h"
#include "platform/file_read.h"
#include "support/temp_folder.h"
#include "written_files.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace kn::testing {
namespace {

// Keeps the permission, setuid, setgid and sticky bits and drops the file-type bits, so results
// compare with plain octal modes such as 0640.
mode_t modeOf(const std::filesystem::path& file) {
    struct stat status {};
    EXPECT_EQ(::stat(file.c_str(), &status), 0) << file;
    return status.st_mode & 07777;
}

// Sets the process's umask for one test and puts the old one back.
class ScopedUmask {
public:
    // umask sets the new mask and returns the old one, which the destructor puts back. The mask
    // belongs to the whole process, so it also applies to anything else the process creates
    // meanwhile.
    explicit ScopedUmask(mode_t mask) : old_(::umask(mask)) {}
    ~ScopedUmask() { ::umask(old_); }

private:
    mode_t old_;
};

class NewFileMode : public ::testing::TestWithParam<mode_t> {};

TEST_P(NewFileMode, FollowsTheUmask) {
    const testing::TempFolder folder;
    const ScopedUmask mask(GetParam());
    writeFileAtomically(folder.path() / "new.txt", "x");
    // A new file is made with 0666 less the mask: 022 gives 0644, 077 gives 0600 and 0 gives 0666.
    EXPECT_EQ(modeOf(folder.path() / "new.txt"), 0666 & ~GetParam());
}

INSTANTIATE_TEST_SUITE_P(Umasks, NewFileMode, ::testing::Values(mode_t{022}, mode_t{077}, mode_t{002}, mode_t{0}));

TEST(AtomicFileWriter, AReplacedFileKeepsItsModeWhateverTheUmask) {
    const testing::TempFolder folder;
    const auto file = folder.path() / "kept.txt";
    writeFileAtomically(file, "old");
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    // With a zero mask a freshly made file would be 0666, so finding 0640 afterwards shows the old
    // mode was carried over.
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
    // The relative target is resolved from the link's own folder, program, so it names
    // real/kestrin.ini.
    std::filesystem::create_symlink("../real/kestrin.ini", link);

    writeFileAtomically(link, "new");

    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(readWholeFile(target), "new");
    // One name in each folder shows the link was not replaced by a regular file and no temporary
    // file was left beside either.
    EXPECT_EQ(namesIn(folder.path() / "program"), std::vector<std::string>{"kestrin.ini"});
    EXPECT_EQ(namesIn(folder.path() / "real"), std::vector<std::string>{"kestrin.ini"});
}

TEST(AtomicFileWriter, ALinkToAMissingFileCreatesThatFile) {
    const testing::TempFolder folder;
    const auto link = folder.path() / "link.ini";
    // The link points nowhere yet; the write creates the file it names and keeps the link.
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
        // The message carries the system's text for the loop error.
        EXPECT_NE(std::string(error.what()).find("Too many levels of symbolic links"), std::string::npos);
    }
    EXPECT_TRUE(std::filesystem::is_symlink(folder.path() / "a"));
    // Still only the two links, with nothing written beside them.
    EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"a", "b"}));
}

// The writer checks the mode bits itself, so a write-protected file is refused for root too.
TEST(AtomicFileWriter, AWriteProtectedFileIsRefusedAndKept) {
    const testing::TempFolder folder;
    const auto file = folder.path() / "kestrin.ini";
    writeFileAtomically(file, "old");
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    EXPECT_EQ(writeError(file, "new"), "Cannot write \"" + file.string() + "\": Permission denied");
    EXPECT_EQ(readWholeFile(file), "old");
    EXPECT_EQ(modeOf(file), 0444);
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"kestrin.ini"});
}

TEST(AtomicFileWriter, APipeIsRefusedAndStays) {
    const testing::TempFolder folder;
    const auto pipe = folder.path() / "export.txt";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0666), 0);
    // The pipe is refused by its file type, with the writer's own wording rather than an error
    // text from the system.
    EXPECT_EQ(writeError(pipe, "x"), "Cannot write \"" + pipe.string() + "\": not a regular file");
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"export.txt"});
}

TEST(AtomicFileWriter, ADeviceNodeIsRefusedAndStays) {
    const testing::TempFolder folder;
    // A device node of its own, never a real one of the system: only the superuser may make it.
    const auto device = folder.path() / "null";
    // If mknod fails, as it does without privilege, the test is skipped rather than failed.
    if (::mknod(device.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) != 0) {
        GTEST_SKIP() << "no device node can be made here: " << std::strerror(errno);
    }
    EXPECT_EQ(writeError(device, "x"), "Cannot write \"" + device.string() + "\": not a regular file");
    EXPECT_TRUE(std::filesystem::is_character_file(device));
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"null"});
}

TEST(AtomicFileWriter, AFailedWriteLeavesNoTemporaryFile) {
    const testing::TempFolder folder;
    std::filesystem::create_directory(folder.path() / "taken.txt");
    const auto missing = folder.path() / "missing" / "file.txt";
    // Two failures are checked: a missing parent folder and a directory standing at the target's
    // name.
    EXPECT_EQ(writeError(missing, "x"), "Cannot write \"" + missing.string() + "\": No such file or directory");
    EXPECT_EQ(writeError(folder.path() / "taken.txt", "x"),
              "Cannot write \"" + (folder.path() / "taken.txt").string() + "\": Is a directory");
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"taken.txt"});
}

// A write cut short (here by a file-size limit in a child process, as a full disk would) keeps
// the old file, leaves no temporary file and is worded as every failed write.
TEST(AtomicFileWriter, AWriteCutShortKeepsTheOldFileAndLeavesNoTemporaryFile) {
    const testing::TempFolder folder;
    const auto file = folder.path() / "data.txt";
    writeFileAtomically(file, "old");
    // The limit and the ignored signal exist only in the forked child, so they never reach the
    // test process.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        // The exit code reports the outcome: 0 for the expected EFBIG message, 1 if no limit was
        // set, 2 if the write succeeded, 3 for another message.
        int code = 1;
        if (::setrlimit(RLIMIT_FSIZE, &limit) == 0) {
            try {
                // Three MiB is far beyond the 4096-byte limit, so the write must be cut short.
                writeFileAtomically(file, std::string(3 << 20, 'x'));
                code = 2;
            } catch (const FileWriteError& error) {
                code = std::string(error.what()) == cannotWriteText(file, EFBIG) ? 0 : 3;
            }
        }
        ::_exit(code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: no limit, 2: written, 3: another message";
    // After the child ends, the parent finds the old contents and no temporary file.
    EXPECT_EQ(readWholeFile(file), "old");
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"data.txt"});
}

} // namespace
} // namespace kn::testing
