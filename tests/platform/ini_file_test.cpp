// The settings file on POSIX: modes, the superuser, sockets and FIFOs, two processes, links.
#include "ini_file_fixture.h"
#include "platform/ini_file.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace kn::testing {
namespace {

// After the refused write, a read through the same IniFile must still see the old value.
TEST_F(IniFileOnDisk, WriteIntoReadOnlyFolderReportsSystemTextAndKeepsFile) {
    if (::geteuid() == 0) {
        // root ignores folder permissions; a missing folder fails the same way
        IniFile ini(folder_ / "missing" / "kestrin.ini");
        EXPECT_THROW(ini.writeString("S", "k", "v"), IniWriteError);
        return;
    }
    writeFile("[S]\r\nk=old\r\n");
    // Without write permission on the folder, no new entries can be made in it, while the existing
    // file stays readable.
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    IniFile ini(path_);
    try {
        ini.writeString("S", "k", "new");
        FAIL() << "write into a read-only folder succeeded";
    } catch (const IniWriteError& error) {
        EXPECT_NE(std::string(error.what()).find("Permission denied"), std::string::npos);
    }
    EXPECT_EQ(ini.readString("S", "k", ""), "old");
}

// The lock and temporary files lie beside the settings file, so its folder must take new files;
// the error says so, for the superuser too.
TEST_F(IniFileOnDisk, AReadOnlyFolderIsNamedInTheError) {
    writeFile("[S]\r\nk=old\r\n");
    // The test does not skip the superuser, so the refusal and its wording cannot rest only on the
    // system denying the write.
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                              std::filesystem::perms::group_read | std::filesystem::perms::group_exec);
    IniFile ini(path_);
    try {
        ini.writeString("S", "k", "new");
        FAIL() << "write into a read-only folder succeeded";
    } catch (const IniWriteError& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot write \"" + path_.string() +
                                                 "\": Permission denied (the folder \"" + folder_.string() +
                                                 "\" is read-only)");
    }
    // Write permission is given back before the folder is read again and cleaned up.
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all);
    EXPECT_EQ(ini.readString("S", "k", ""), "old");
    // The failed write must leave no lock file beside the settings file.
    EXPECT_FALSE(std::filesystem::exists(path_.string() + ".lock"));
}

TEST_F(IniFileOnDisk, AWriteProtectedSettingsFileIsKept) {
    writeFile("[S]\r\nk=old\r\n");
    // Only the owner's read bit stays set, so the settings file itself is write-protected.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_read);
    IniFile ini(path_);
    EXPECT_THROW(ini.writeString("S", "k", "new"), IniWriteError);
    EXPECT_EQ(ini.readString("S", "k", ""), "old");
}

TEST_F(IniFileOnDisk, MissingFolderErrorNamesTheCause) {
    IniFile ini(folder_ / "missing" / "kestrin.ini");
    try {
        ini.writeString("S", "k", "v");
        FAIL() << "write into a missing folder succeeded";
    } catch (const IniWriteError& error) {
        EXPECT_NE(std::string(error.what()).find("No such file or directory"), std::string::npos);
    }
}

// Something in the settings file's place that exists but cannot be read, also by root.
enum class Unreadable { Folder, Socket, Fifo };

// The socket descriptor stays open until TearDown so that the bound socket exists for the whole
// test.
class UnreadableSettingsFile : public IniFileOnDisk, public ::testing::WithParamInterface<Unreadable> {
protected:
    void makeUnreadable() {
        switch (GetParam()) {
        case Unreadable::Folder:
            std::filesystem::create_directory(path_);
            break;
        case Unreadable::Socket: {
            socket_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            // sun_path is a fixed array that must also hold the terminating zero, so the path
            // length must be strictly smaller.
            ASSERT_LT(path_.string().size(), sizeof address.sun_path);
            std::strcpy(address.sun_path, path_.c_str());
            // Binding creates the socket entry at path_.
            ASSERT_EQ(::bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
            break;
        }
        case Unreadable::Fifo:
            // Opening a FIFO for reading blocks until a writer opens it, so this case finishes
            // only if the read refuses the FIFO without waiting.
            ASSERT_EQ(::mkfifo(path_.c_str(), 0600), 0);
            break;
        }
    }
    // symlink_status reports the entry itself, without following links, so any replacement shows
    // up as a changed type.
    std::filesystem::file_type type() const { return std::filesystem::symlink_status(path_).type(); }
    void TearDown() override {
        if (socket_ >= 0) {
            ::close(socket_);
        }
        // The socket is closed before the base fixture tears down the folder.
        IniFileOnDisk::TearDown();
    }

    int socket_ = -1;
};

TEST_P(UnreadableSettingsFile, ReadsAndWritesFailWithTheSystemsTextAndLeaveItInPlace) {
    makeUnreadable();
    // The type is recorded first so that the test can check that neither the read nor the write
    // replaced the entry.
    const auto before = type();
    IniFile ini(path_);
    try {
        ini.readInteger("Reporter", "LastDays", 180);
        FAIL() << "an unreadable file read as defaults";
    } catch (const IniReadError& error) {
        EXPECT_NE(std::string(error.what()).find(path_.string()), std::string::npos) << error.what();
    }
    // A write must not rebuild the file from nothing, losing every other section.
    EXPECT_THROW(ini.writeString("Reporter", "LastDays", "10"), IniReadError);
    EXPECT_EQ(type(), before);
}

// Gives each instance a readable name in test output. The final return covers values outside the
// enum.
std::string unreadableName(const ::testing::TestParamInfo<Unreadable>& info) {
    switch (info.param) {
    case Unreadable::Folder:
        return "Folder";
    case Unreadable::Socket:
        return "Socket";
    case Unreadable::Fifo:
        return "Fifo";
    }
    return "Unknown";
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnreadableSettingsFile,
                         ::testing::Values(Unreadable::Folder, Unreadable::Socket, Unreadable::Fifo), unreadableName);

TEST_F(IniFileOnDisk, UnreadableFileErrorCarriesTheSystemsText) {
    std::filesystem::create_directory(path_);
    try {
        IniFile(path_).readString("S", "k", "");
        FAIL() << "a folder read as a settings file";
    } catch (const IniReadError& error) {
        EXPECT_NE(std::string(error.what()).find("Is a directory"), std::string::npos) << error.what();
    }
}

// Two child processes each write 60 keys into their own section, each through its own IniFile. If
// one process's write were replaced by the other's, keys would go missing, and lost counts them.
TEST_F(IniFileOnDisk, TwoProcessesWritingDifferentKeysKeepEveryKey) {
    constexpr int kKeysPerProcess = 60;
    const auto writeKeys = [&](const char* section) {
        IniFile ini(path_);
        for (int i = 0; i < kKeysPerProcess; ++i) {
            ini.writeString(section, "Key" + std::to_string(i), std::to_string(i));
        }
    };
    std::vector<pid_t> children;
    for (const char* section : {"Reporter", "Hot keys"}) {
        // The child leaves through _exit so it does not run the parent's teardown or flush shared
        // buffers again. An exception becomes exit status 1.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            try {
                writeKeys(section);
            } catch (...) {
                ::_exit(1);
            }
            ::_exit(0);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A child that threw or died by a signal fails the test even if its keys were written.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    IniFile ini(path_);
    int lost = 0;
    for (const char* section : {"Reporter", "Hot keys"}) {
        for (int i = 0; i < kKeysPerProcess; ++i) {
            // The comparison adds 1 for each key that is missing or holds the wrong value.
            lost += ini.readValue(section, "Key" + std::to_string(i)) != std::to_string(i);
        }
    }
    EXPECT_EQ(lost, 0);
}

TEST_F(IniFileOnDisk, ALinkedSettingsFileStaysALink) {
    const auto realFolder = folder_ / "real";
    std::filesystem::create_directory(realFolder);
    std::ofstream(realFolder / "kestrin.ini", std::ios::binary) << "[Hot keys]\r\nNewTask=Ctrl+Alt+N\r\n";
    // The link target is relative and is resolved from the link's own folder.
    std::filesystem::create_symlink("real/kestrin.ini", path_);

    IniFile ini(path_);
    ini.writeString("Reporter", "LastDays", "10");

    // The write must change the file the link points to and keep path_ a link rather than a plain
    // file. readFile reads through the link.
    EXPECT_TRUE(std::filesystem::is_symlink(path_));
    // The new section is appended with CRLF line ends, and the earlier bytes stay as they were.
    EXPECT_EQ(readFile(), "[Hot keys]\r\nNewTask=Ctrl+Alt+N\r\n[Reporter]\r\nLastDays=10\r\n");
    EXPECT_EQ(ini.readInteger("Reporter", "LastDays", 180), 10);
}

TEST_F(IniFileOnDisk, ANewSettingsFileTakesTheUmask) {
    // A umask of 027 strips group write and every bit for others, so a read-write file ends as
    // 0640. The old mask is put back at once.
    const mode_t old = ::umask(027);
    IniFile(path_).writeString("Reporter", "LastDays", "10");
    ::umask(old);
    struct stat status {};
    ASSERT_EQ(::stat(path_.c_str(), &status), 0);
    // The mask 0777 keeps only the permission bits and drops the file-type bits.
    EXPECT_EQ(status.st_mode & 0777, 0640u);
}

} // namespace
} // namespace kn::testing
