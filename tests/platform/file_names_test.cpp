/*
 * Tests fileIdentity, which tells whether two paths lead to the same folder, and createUniqueFile,
 * which makes a new empty file named by a prefix, a dash, six letters or digits, and a suffix. A
 * missing folder makes it fail with a FileWriteError.
 */
#include "platform/atomic_file.h"
#include "platform/file_identity.h"
#include "platform/unique_file.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <regex>
#include <set>

namespace kn::testing {
namespace {

TEST(FileIdentity, TellsFoldersApartAndFindsOneFolderUnderTwoNames) {
    const TempFolder folder;
    std::filesystem::create_directories(folder.path() / "a" / "inner");
    std::filesystem::create_directories(folder.path() / "b");
    const auto a = fileIdentity(folder.path() / "a");
    const auto b = fileIdentity(folder.path() / "b");
    ASSERT_TRUE(a && b);
    EXPECT_NE(*a, *b);
    // ".." from "inner" leads back to "a", so identity must follow the folder itself, not the way
    // its path is spelled.
    EXPECT_EQ(fileIdentity(folder.path() / "a" / "inner" / ".."), a);
    EXPECT_FALSE(fileIdentity(folder.path() / "missing"));

    std::error_code noLinks;
    // Creating a link may fail on some systems, so the error code is taken instead of an
    // exception, and the link check is skipped when it fails.
    std::filesystem::create_directory_symlink(folder.path() / "a", folder.path() / "link", noLinks);
    if (!noLinks) {
        EXPECT_EQ(fileIdentity(folder.path() / "link"), a);
    }
}

TEST(UniqueFile, MakesAnEmptyFileOfTheNamePatternThatNoOtherFileHas) {
    const TempFolder folder;
    // This file already holds one possible name. It must be neither returned nor overwritten, as
    // the last check shows.
    writeFile(folder.path() / "kestrin-export-AAAAAA.xlsx", "taken");
    std::set<std::filesystem::path> made;
    for (int i = 0; i < 20; ++i) {
        const auto path = createUniqueFile(folder.path(), "kestrin-export", ".xlsx");
        EXPECT_EQ(path.parent_path(), folder.path());
        EXPECT_TRUE(std::regex_match(path.filename().string(), std::regex("kestrin-export-[A-Za-z0-9]{6}\\.xlsx")))
            << path;
        EXPECT_EQ(std::filesystem::file_size(path), 0u) << path;
        made.insert(path);
    }
    // Twenty distinct paths show that each call makes a new file rather than returning an earlier
    // one.
    EXPECT_EQ(made.size(), 20u);
    EXPECT_EQ(readFile(folder.path() / "kestrin-export-AAAAAA.xlsx"), "taken");
}

TEST(UniqueFile, AMissingFolderIsAWriteErrorNamingThePattern) {
    const TempFolder folder;
    try {
        createUniqueFile(folder.path() / "missing", "kestrin-export", ".xlsx");
        ADD_FAILURE() << "made in a missing folder";
    } catch (const FileWriteError& error) {
        // No real name exists in this case, so the error shows the pattern with XXXXXX in place of
        // the random part.
        EXPECT_NE(std::string(error.what()).find("kestrin-export-XXXXXX.xlsx"), std::string::npos) << error.what();
    }
}

} // namespace
} // namespace kn::testing
