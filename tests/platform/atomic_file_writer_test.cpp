// The atomic writer on every system.
#include "platform/atomic_file.h"
#include "platform/file_read.h"
#include "support/temp_folder.h"
#include "written_files.h"

#include <gtest/gtest.h>

namespace kn::testing {
namespace {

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

TEST(AtomicFileWriter, ALongNameTheSystemTakesCanBeWritten) {
    const testing::TempFolder folder;
    for (const std::size_t length : {std::size_t{240}, std::size_t{255}}) {
        const auto file = folder.path() / (std::string(length - 4, 'n') + ".txt");
        EXPECT_EQ(writeError(file, "data"), "") << length;
        EXPECT_EQ(readWholeFile(file), "data") << length;
        EXPECT_EQ(writeError(file, "again"), "") << length;
        EXPECT_EQ(readWholeFile(file), "again") << length;
        std::filesystem::remove(file);
    }
    EXPECT_TRUE(namesIn(folder.path()).empty());
}

} // namespace
} // namespace kn::testing
