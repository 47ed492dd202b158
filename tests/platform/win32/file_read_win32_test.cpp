// Reading a file that another program holds open, as the tracker holds today's day file.
#include "platform/file_read.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <string>
#include <windows.h>

namespace kn::testing {
namespace {

// One way another handle holds the file: its share mode, and whether our readers are expected to
// get through it.
struct HolderCase {
    const char* name;
    DWORD share;
    bool readable;
};

class ReadWhileHeld : public ::testing::TestWithParam<HolderCase> {};

TEST_P(ReadWhileHeld, ReadsWhatTheHolderSharesAndNamesTheFileOtherwise) {
    const TempFolder folder;
    const auto file = folder.path() / "2004_3_7.tl";
    writeFile(file, "before\r\n");
    // Read and write access lets the holder append; whether our read succeeds then depends only on
    // the share mode.
    const HANDLE holder = CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, GetParam().share, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    // Seeks to the end and appends nine bytes, so the expected text shows that a read sees what
    // the holder wrote after opening.
    SetFilePointer(holder, 0, nullptr, FILE_END);
    DWORD written = 0;
    WriteFile(holder, "growing\r\n", 9, &written, nullptr); // the holder goes on writing

    if (GetParam().readable) {
        EXPECT_EQ(readWholeFile(file), "before\r\ngrowing\r\n");
        EXPECT_EQ(readFileIfPresent(file), "before\r\ngrowing\r\n");
    } else {
        // The unary plus turns each captureless lambda into a plain function pointer, giving both
        // one type so the braced list can deduce an initializer_list.
        for (const auto& read : {+[](const std::filesystem::path& f) { readWholeFile(f); },
                                 +[](const std::filesystem::path& f) { readFileIfPresent(f); }}) {
            try {
                read(file);
                ADD_FAILURE() << "a file held without sharing was read";
            } catch (const FileReadError& error) {
                // Both readers must throw with text starting at position 0 with the quoted path.
                EXPECT_EQ(std::string(error.what()).find("Cannot read \"" + file.string() + "\": "), 0u)
                    << error.what();
            }
        }
    }
    CloseHandle(holder);
}

INSTANTIATE_TEST_SUITE_P(Holders, ReadWhileHeld,
                         ::testing::Values(HolderCase{"SharesRead", FILE_SHARE_READ, true},
                                           HolderCase{"SharesReadAndWrite", FILE_SHARE_READ | FILE_SHARE_WRITE, true},
                                           HolderCase{"SharesNothing", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A missing file and a file in a missing folder both give nullopt; a folder is an error with its
// own wording, and readWholeFile throws on a missing file.
TEST(FileReadOnWindows, AFolderIsNoFileAndAMissingFileIsNone) {
    const TempFolder folder;
    EXPECT_EQ(readFileIfPresent(folder.path() / "missing.ini"), std::nullopt);
    EXPECT_EQ(readFileIfPresent(folder.path() / "missing" / "kestrin.ini"), std::nullopt);
    try {
        readFileIfPresent(folder.path());
        ADD_FAILURE() << "a folder was read as a file";
    } catch (const FileReadError& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot read \"" + folder.path().string() + "\": it is a folder");
    }
    EXPECT_THROW(readWholeFile(folder.path() / "missing.ini"), FileReadError);
}

} // namespace
} // namespace kn::testing
