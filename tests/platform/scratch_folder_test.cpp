/*
 * Tests the scratch folder. Each one made is a distinct hidden folder directly inside the given
 * folder, and it is removed with everything in it when the object goes. A missing parent folder
 * throws a write error whose text names that folder.
 */
#include "platform/atomic_file.h"
#include "platform/scratch_folder.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace kn::testing {
namespace {

TEST(ScratchFolder, IsAHiddenFolderBesideTheTargetRemovedWithItsFiles) {
    const TempFolder folder;
    std::filesystem::path made;
    {
        const ScratchFolder first(folder.path());
        const ScratchFolder second(folder.path());
        made = first.path();
        EXPECT_EQ(made.parent_path(), folder.path());
        EXPECT_TRUE(made.filename().string().starts_with("."));
        EXPECT_TRUE(std::filesystem::is_directory(made));
        EXPECT_NE(first.path(), second.path());
        // Writes into a nested subfolder, so the check after the scope shows that removal is
        // recursive and not limited to an empty folder.
        writeFile(made / "inner" / "work.tmp", "bytes");
    }
    EXPECT_FALSE(std::filesystem::exists(made));
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST(ScratchFolder, AMissingFolderIsAWriteErrorNamingIt) {
    const TempFolder folder;
    const auto missing = folder.path() / "missing";
    try {
        const ScratchFolder scratch(missing);
        ADD_FAILURE() << "made in a missing folder";
    } catch (const FileWriteError& error) {
        EXPECT_NE(std::string(error.what()).find(missing.string()), std::string::npos) << error.what();
    }
}

} // namespace
} // namespace kn::testing
