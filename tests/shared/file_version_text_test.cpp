/*
 * Checks that FileVersionText picks parts of this executable's version stamp by a bit mask, and
 * that fileVersionTextOf gives an empty text for a file without a readable stamp.
 */
#include "shared/file_version_text.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace kn::testing {
namespace {

// This test executable carries the project's version stamp.
TEST(FileVersionText, MaskSelectsPartsOfTheRunningExecutable) {
    const std::string all = std::to_string(KN_VERSION_MAJOR) + "." + std::to_string(KN_VERSION_MINOR) + "." +
                            std::to_string(KN_VERSION_RELEASE) + "." + std::to_string(KN_VERSION_BUILD);
    // The expectations fix the mask bits as 1 major, 2 minor, 4 release and 8 build: 10 is 2+8 and
    // gives minor.build, 7 gives the first three parts, and 0 gives nothing.
    EXPECT_EQ(FileVersionText(15), all);
    EXPECT_EQ(FileVersionText(7), all.substr(0, all.rfind('.')));
    EXPECT_EQ(FileVersionText(1), std::to_string(KN_VERSION_MAJOR));
    EXPECT_EQ(FileVersionText(8), std::to_string(KN_VERSION_BUILD));
    EXPECT_EQ(FileVersionText(10), std::to_string(KN_VERSION_MINOR) + "." + std::to_string(KN_VERSION_BUILD));
    EXPECT_EQ(FileVersionText(0), "");
}

TEST(FileVersionText, FileWithoutStampGivesEmptyText) {
    EXPECT_EQ(fileVersionTextOf("/bin/sh", 7), "");
    EXPECT_EQ(fileVersionTextOf("/nonexistent/file", 7), "");
    const TempFolder folder;
    const auto junk = folder.path() / "not-elf.bin";
    // The literal is split because E is a hex digit, so an unbroken \x7fE would be read as one
    // escape.
    writeFile(junk, "\x7f"
                    "ELF garbage");
    EXPECT_EQ(fileVersionTextOf(junk, 7), "");
}

} // namespace
} // namespace kn::testing
