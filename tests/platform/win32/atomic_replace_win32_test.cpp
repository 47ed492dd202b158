// The atomic replace on Windows while other handles hold the file, and its refusals.
#include "platform/atomic_file.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <string>
#include <windows.h>

namespace kn::testing {
namespace {

// Turns a system error code into the system's own message text, as UTF-8 with trailing carriage
// returns, line feeds and spaces removed, so it can be searched for inside an exception message.
std::string systemText(DWORD error) {
    wchar_t* buffer = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                   error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    // If FormatMessageW fails, buffer stays null and the text is simply empty.
    std::wstring text = buffer ? buffer : L"";
    LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ')) {
        text.pop_back();
    }
    // The first call, with no output buffer, returns the byte count needed; the second fills the
    // string sized to it. Empty text gives a count of 0 and an empty string.
    std::string utf8(static_cast<std::size_t>(WideCharToMultiByte(
                         CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr)),
                     '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(),
                        static_cast<int>(utf8.size()), nullptr, nullptr);
    return utf8;
}

// Every byte the handle reads from the start.
std::string readThrough(HANDLE file) {
    // Rewinds first, so the content comes from byte 0 whatever the handle's position.
    SetFilePointer(file, 0, nullptr, FILE_BEGIN);
    std::string content;
    char chunk[65536];
    DWORD got = 0;
    // Reads in 64 KiB chunks until ReadFile fails or reports zero bytes, which marks the end of
    // the file.
    while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0) {
        content.append(chunk, got);
    }
    return content;
}

// One share mode for the reader handle that stays open across the replace; name labels the test
// instance.
struct ReaderCase {
    const char* name;
    DWORD share;
};

class ReplaceWhileOpen : public ::testing::TestWithParam<ReaderCase> {};

// A large file, so that a replace which copied into place would be seen half done.
TEST_P(ReplaceWhileOpen, EitherReplacesOrReportsTheSharingErrorAndNeverTearsTheFile) {
    const TempFolder folder;
    const auto file = folder.path() / "day.tl";
    // 3 MiB of 'a' before, and 2 MiB of 'b' plus "end" after. The lengths and bytes differ, so a
    // partial copy or a truncation shows in the comparisons below.
    const std::string before(3 << 20, 'a');
    const std::string after = std::string(2 << 20, 'b') + "end";
    writeFile(file, before);
    // Opened before the replace and read after it, with only the share mode varying between
    // instances.
    const HANDLE reader = CreateFileW(file.c_str(), GENERIC_READ, GetParam().share, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);

    // Stays true unless the replace throws; it decides which content the file must hold at the
    // end.
    bool replaced = true;
    try {
        writeFileAtomically(file, after);
    } catch (const FileWriteError& error) {
        replaced = false;
        const std::string text = error.what();
        // A refusal passes only if its text carries one of three system messages: sharing
        // violation, access denied, or unable to remove the replaced file.
        const bool sharing = text.find(systemText(ERROR_SHARING_VIOLATION)) != std::string::npos ||
                             text.find(systemText(ERROR_ACCESS_DENIED)) != std::string::npos ||
                             text.find(systemText(ERROR_UNABLE_TO_REMOVE_REPLACED)) != std::string::npos;
        EXPECT_TRUE(sharing) << text;
        // The message must begin, at position 0, with the quoted path followed by a colon.
        EXPECT_EQ(text.find("Cannot write \"" + file.string() + "\": "), 0u) << text;
    }
    // Whether or not the replace went through, the open handle must still read every old byte.
    EXPECT_EQ(readThrough(reader), before) << "the open handle keeps the old file whole";
    CloseHandle(reader);
    // Read by name after closing the handle: new bytes if the call returned, old ones if it threw.
    EXPECT_EQ(readFile(file), replaced ? after : before);
    // Only the target may remain, so any temporary or backup file left in the folder fails here.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        EXPECT_EQ(entry.path().filename(), "day.tl") << "left behind: " << entry.path();
    }
}

// The lambda names each instance after its case's name field, such as SharesDelete.
INSTANTIATE_TEST_SUITE_P(Readers, ReplaceWhileOpen,
                         ::testing::Values(ReaderCase{"SharesReadOnly", FILE_SHARE_READ},
                                           ReaderCase{"SharesReadAndWrite", FILE_SHARE_READ | FILE_SHARE_WRITE},
                                           ReaderCase{"SharesDelete", FILE_SHARE_READ | FILE_SHARE_DELETE}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AtomicFileOnWindows, AReadOnlyTargetIsRefusedWithTheSystemsTextAndKept) {
    const TempFolder folder;
    const auto file = folder.path() / "kestrin.ini";
    writeFile(file, "old");
    // The read-only attribute must make the replace throw with the access-denied text and keep
    // "old".
    ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
    try {
        writeFileAtomically(file, "new");
        ADD_FAILURE() << "a read-only file was replaced";
    } catch (const FileWriteError& error) {
        EXPECT_NE(std::string(error.what()).find(systemText(ERROR_ACCESS_DENIED)), std::string::npos) << error.what();
    }
    // Cleared again before the content check, whatever the replace did.
    SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(readFile(file), "old");
}

TEST(AtomicFileOnWindows, AReplacedFileKeepsItsAttributesAndANewOneIsMade) {
    const TempFolder folder;
    const auto kept = folder.path() / "hidden.tl";
    writeFile(kept, "old");
    ASSERT_TRUE(SetFileAttributesW(kept.c_str(), FILE_ATTRIBUTE_HIDDEN));
    writeFileAtomically(kept, "new");
    EXPECT_EQ(readFile(kept), "new");
    // The hidden attribute set on the old file must still be there after the replace.
    EXPECT_NE(GetFileAttributesW(kept.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);

    // A file that does not exist yet, with non-ASCII letters and a space in its name, checks that
    // renameOnly durability also creates new files.
    const auto made = folder.path() / std::filesystem::path(u8"Übersicht 2024.txt");
    writeFileAtomically(made, "first", Durability::renameOnly);
    EXPECT_EQ(readFile(made), "first");
}

TEST(AtomicFileOnWindows, AFolderInTheTargetsPlaceIsRefused) {
    const TempFolder folder;
    std::filesystem::create_directory(folder.path() / "report.txt");
    // Both a folder at the target path and a missing parent folder must throw FileWriteError.
    EXPECT_THROW(writeFileAtomically(folder.path() / "report.txt", "x"), FileWriteError);
    EXPECT_THROW(writeFileAtomically(folder.path() / "missing" / "report.txt", "x"), FileWriteError);
}

} // namespace
} // namespace kn::testing
