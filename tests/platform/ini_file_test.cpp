#include "platform/ini_file.h"
#include "platform/ini_text.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <sstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace kn::testing {
namespace {

struct LookupCase {
    const char* name;
    const char* file;
    const char* section;
    const char* key;
    std::optional<std::string> expected;
};

class IniLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(IniLookup, FindsValueByPrivateProfileRules) {
    const LookupCase& c = GetParam();
    EXPECT_EQ(IniText(c.file).value(c.section, c.key), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, IniLookup,
    ::testing::Values(LookupCase{"CaseInsensitiveNames", "[reporter]\r\nlastdays=12\r\n", "Reporter", "LastDays", "12"},
                      LookupCase{"BlanksTrimmed", "  [ Reporter ]  \n  LastDays  =  12  \n", "Reporter", "LastDays",
                                 "12"},
                      LookupCase{"DoubleQuotesRemoved", "[S]\nk=\"a b\"\n", "S", "k", "a b"},
                      LookupCase{"SingleQuotesRemoved", "[S]\nk='x'\n", "S", "k", "x"},
                      LookupCase{"UnmatchedQuotesKept", "[S]\nk=\"x'\n", "S", "k", "\"x'"},
                      LookupCase{"ValueIsRestAfterFirstEquals", "[S]\nk=a=b\n", "S", "k", "a=b"},
                      LookupCase{"EmptyValue", "[S]\nk=\n", "S", "k", ""},
                      LookupCase{"CommentLineIgnored", "[S]\n;k=1\nk=2\n", "S", "k", "2"},
                      LookupCase{"FirstKeyWins", "[S]\nk=1\nk=2\n", "S", "k", "1"},
                      LookupCase{"FirstSectionWins", "[S]\na=1\n[S]\nk=2\n", "S", "k", std::nullopt},
                      LookupCase{"LineWithoutEqualsIsNoKey", "[S]\nk\nk=3\n", "S", "k", "3"},
                      LookupCase{"CrLineEnds", "[S]\rk=4\r", "S", "k", "4"},
                      LookupCase{"KeyOfOtherSectionNotSeen", "[A]\nk=1\n[B]\n", "B", "k", std::nullopt},
                      LookupCase{"GarbageLinesSkipped", "\x01\x02garbage\n[S\n]]\n[S]\n===\nk=5", "S", "k", "5"},
                      LookupCase{"MissingSection", "[A]\nk=1\n", "Z", "k", std::nullopt},
                      LookupCase{"EmptyFile", "", "S", "k", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

struct EditCase {
    const char* name;
    const char* before;
    const char* section;
    const char* key;
    const char* value;
    const char* after;
};

class IniEdit : public ::testing::TestWithParam<EditCase> {};

TEST_P(IniEdit, ChangesOnlyTheAffectedLine) {
    const EditCase& c = GetParam();
    IniText text(c.before);
    text.setValue(c.section, c.key, c.value);
    EXPECT_EQ(text.bytes(), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, IniEdit,
    ::testing::Values(EditCase{"ReplaceKeepsOtherBytes", "; c\r\n[S]\r\n k = old \r\nx=1\n", "s", "K", "new",
                               "; c\r\n[S]\r\n k =new\r\nx=1\n"},
                      EditCase{"NewKeyAfterLastKeyOfSection", "[S]\r\na=1\r\n\r\n[T]\r\nb=2\r\n", "S", "c", "3",
                               "[S]\r\na=1\r\nc=3\r\n\r\n[T]\r\nb=2\r\n"},
                      EditCase{"NewKeyInSectionWithoutKeys", "[S]\r\n[T]\r\n", "S", "c", "3", "[S]\r\nc=3\r\n[T]\r\n"},
                      EditCase{"NewKeyAtEndWithoutLineEnd", "[S]\r\na=1", "S", "c", "3", "[S]\r\na=1\r\nc=3\r\n"},
                      EditCase{"NewSectionAtEnd", "[S]\r\na=1\r\n", "Reporter", "k", "v",
                               "[S]\r\na=1\r\n[Reporter]\r\nk=v\r\n"},
                      EditCase{"NewSectionAfterUnterminatedLine", "a", "S", "k", "v", "a\r\n[S]\r\nk=v\r\n"},
                      EditCase{"NewFile", "", "S", "k", "v", "[S]\r\nk=v\r\n"},
                      EditCase{"EmptyValueWritten", "[S]\nk=Yes\n", "S", "k", "", "[S]\nk=\n"}),
    [](const auto& info) { return std::string(info.param.name); });

class IniFileOnDisk : public ::testing::Test {
protected:
    void writeFile(const std::string& bytes) { testing::writeFile(path_, bytes); }
    std::string readFile() const { return testing::readFile(path_); }

    TempFolder temp_;
    const std::filesystem::path& folder_ = temp_.path();
    std::filesystem::path path_ = folder_ / "kestrin.ini";
};

TEST_F(IniFileOnDisk, MissingFileReadsDefaultsAndIsNotCreated) {
    IniFile ini(path_);
    EXPECT_TRUE(ini.readNumberFlag("Reporter", "AllRecords", true));
    EXPECT_EQ(ini.readInteger("Reporter", "LastDays", 180), 180);
    EXPECT_EQ(ini.readString("Reporter", "Template", "x"), "x");
    EXPECT_FALSE(std::filesystem::exists(path_));
}

TEST_F(IniFileOnDisk, EncodingsReadAsSettingsExpect) {
    writeFile("[Reporter]\r\nAllRecords=2\r\nCompactDisabled=abc\r\nLastDays=abc\r\nHex=0x1F\r\n"
              "Neg=-3\r\nFilterDateStart=07.03.2004\r\nFilterDateEnd=2004-03-07\r\n"
              "[Startup]\r\nHideSplash=yes\r\nHideToTray=Yes\r\nLoadWithWin=\r\n");
    IniFile ini(path_);
    EXPECT_TRUE(ini.readNumberFlag("Reporter", "AllRecords", false));
    EXPECT_FALSE(ini.readNumberFlag("Reporter", "CompactDisabled", false));
    EXPECT_EQ(ini.readInteger("Reporter", "LastDays", 180), 180);
    EXPECT_EQ(ini.readInteger("Reporter", "Hex", 0), 31);
    EXPECT_EQ(ini.readInteger("Reporter", "Neg", 0), -3);
    const LocaleFormats formats{"dd.MM.yyyy", "AM", "PM"};
    EXPECT_EQ(ini.readDate("Reporter", "FilterDateStart", 0, formats), makeDate(2004, 3, 7));
    EXPECT_EQ(ini.readDate("Reporter", "FilterDateEnd", 0, formats), 0);
    EXPECT_FALSE(ini.readWordFlag("Startup", "HideSplash", false));
    EXPECT_TRUE(ini.readWordFlag("Startup", "HideToTray", false));
    EXPECT_FALSE(ini.readWordFlag("Startup", "LoadWithWin", true));
    EXPECT_FALSE(ini.readWordFlag("Options", "DisableHistory", false));
}

TEST_F(IniFileOnDisk, WritesReachTheFileAndLeaveOtherSectionsByteForByte) {
    const std::string tracker = "[Hot keys]\r\nNewTask=Ctrl+Alt+N\r\n; keep me\r\njunk line\r\n";
    writeFile(tracker + "[Reporter]\r\nLastDays=10\r\n");
    IniFile ini(path_);
    ini.writeString("Reporter", "LastDays", "");
    ini.writeNumberFlag("Reporter", "AllRecords", false);
    ini.writeWordFlagOrEmpty("Startup", "HideSplash", false);
    ini.writeWordFlag("Options", "AutoSave", true);
    EXPECT_EQ(readFile(), tracker + "[Reporter]\r\nLastDays=\r\nAllRecords=0\r\n"
                                    "[Startup]\r\nHideSplash=\r\n[Options]\r\nAutoSave=Yes\r\n");
    EXPECT_EQ(ini.readInteger("Reporter", "LastDays", 180), 180);
}

TEST_F(IniFileOnDisk, WriteIntoReadOnlyFolderReportsSystemTextAndKeepsFile) {
    if (::geteuid() == 0) {
        // root ignores folder permissions; a missing folder fails the same way
        IniFile ini(folder_ / "missing" / "kestrin.ini");
        EXPECT_THROW(ini.writeString("S", "k", "v"), IniWriteError);
        return;
    }
    writeFile("[S]\r\nk=old\r\n");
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
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all);
    EXPECT_EQ(ini.readString("S", "k", ""), "old");
    EXPECT_FALSE(std::filesystem::exists(path_.string() + ".lock"));
}

TEST_F(IniFileOnDisk, AWriteProtectedSettingsFileIsKept) {
    writeFile("[S]\r\nk=old\r\n");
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

struct IntegerCase {
    const char* name;
    const char* text;
    std::optional<long long> expected;
};

class IniInteger : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(IniInteger, ReadsWhatFitsAndNothingElse) {
    EXPECT_EQ(parseIniInteger(GetParam().text), GetParam().expected);
}

constexpr long long kLargest = std::numeric_limits<long long>::max();
constexpr long long kSmallest = std::numeric_limits<long long>::min();

INSTANTIATE_TEST_SUITE_P(
    Texts, IniInteger,
    ::testing::Values(IntegerCase{"Blanks", " 42 ", 42}, IntegerCase{"Hex", "0x10", 16},
                      IntegerCase{"UpperHex", "0XfF", 255}, IntegerCase{"Negative", "-3", -3},
                      IntegerCase{"Plus", "+5", 5}, IntegerCase{"NegativeHex", "-0x10", -16},
                      IntegerCase{"NotHex", "0xZZ", std::nullopt}, IntegerCase{"Letters", "12a", std::nullopt},
                      IntegerCase{"Empty", "", std::nullopt}, IntegerCase{"PrefixOnly", "0x", std::nullopt},
                      IntegerCase{"SignOnly", "-", std::nullopt}, IntegerCase{"TwoSigns", "--5", std::nullopt},
                      IntegerCase{"SignAfterPrefix", "0x-1", std::nullopt},
                      IntegerCase{"LargestDecimal", "9223372036854775807", kLargest},
                      IntegerCase{"DecimalPastLargest", "9223372036854775808", std::nullopt},
                      IntegerCase{"SmallestDecimal", "-9223372036854775808", kSmallest},
                      IntegerCase{"DecimalPastSmallest", "-9223372036854775809", std::nullopt},
                      IntegerCase{"TwentyDigits", "99999999999999999999", std::nullopt},
                      IntegerCase{"LargestHex", "0x7FFFFFFFFFFFFFFF", kLargest},
                      IntegerCase{"HexPastLargest", "0x8000000000000000", std::nullopt},
                      IntegerCase{"AllOnesHex", "0xFFFFFFFFFFFFFFFF", std::nullopt},
                      IntegerCase{"SmallestHex", "-0x8000000000000000", kSmallest},
                      IntegerCase{"SeventeenHexDigits", "0x10000000000000000", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IniFileOnDisk, NumbersThatDoNotFitReadAsTheDefault) {
    writeFile("[Reporter]\r\nLastDays=0xFFFFFFFFFFFFFFFF\r\nCompactAfterDays=99999999999999999999\r\n"
              "AllRecords=0x10000000000000000\r\n");
    IniFile ini(path_);
    EXPECT_EQ(ini.readInteger("Reporter", "LastDays", 180), 180);
    EXPECT_EQ(ini.readInteger("Reporter", "CompactAfterDays", 30), 30);
    EXPECT_FALSE(ini.readNumberFlag("Reporter", "AllRecords", false));
}

// Something in the settings file's place that exists but cannot be read, also by root.
enum class Unreadable { Folder, Socket, Fifo };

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
            ASSERT_LT(path_.string().size(), sizeof address.sun_path);
            std::strcpy(address.sun_path, path_.c_str());
            ASSERT_EQ(::bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
            break;
        }
        case Unreadable::Fifo:
            ASSERT_EQ(::mkfifo(path_.c_str(), 0600), 0);
            break;
        }
    }
    std::filesystem::file_type type() const { return std::filesystem::symlink_status(path_).type(); }
    void TearDown() override {
        if (socket_ >= 0) {
            ::close(socket_);
        }
        IniFileOnDisk::TearDown();
    }

    int socket_ = -1;
};

TEST_P(UnreadableSettingsFile, ReadsAndWritesFailWithTheSystemsTextAndLeaveItInPlace) {
    makeUnreadable();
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

class LineBreakInWrite : public IniFileOnDisk, public ::testing::WithParamInterface<const char*> {};

TEST_P(LineBreakInWrite, IsRefusedAndTheFileStaysAsItWas) {
    const std::string before = "[Notes]\r\nServer=Local\r\n[Reporter]\r\nAllRecords=1\r\n";
    writeFile(before);
    IniFile ini(path_);
    EXPECT_THROW(ini.writeString("Notes", "Server", GetParam()), IniWriteError);
    EXPECT_THROW(ini.writeString("Notes", GetParam(), "x"), IniWriteError);
    EXPECT_THROW(ini.writeString(GetParam(), "Server", "x"), IniWriteError);
    EXPECT_EQ(readFile(), before);
    EXPECT_TRUE(ini.readNumberFlag("Reporter", "AllRecords", false));
}

INSTANTIATE_TEST_SUITE_P(Values, LineBreakInWrite,
                         ::testing::Values("notes01\r\n[Reporter]\r\nAllRecords=0", "a\nb", "a\rb", "\n"));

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
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    IniFile ini(path_);
    int lost = 0;
    for (const char* section : {"Reporter", "Hot keys"}) {
        for (int i = 0; i < kKeysPerProcess; ++i) {
            lost += ini.readValue(section, "Key" + std::to_string(i)) != std::to_string(i);
        }
    }
    EXPECT_EQ(lost, 0);
}

TEST_F(IniFileOnDisk, ALinkedSettingsFileStaysALink) {
    const auto realFolder = folder_ / "real";
    std::filesystem::create_directory(realFolder);
    std::ofstream(realFolder / "kestrin.ini", std::ios::binary) << "[Hot keys]\r\nNewTask=Ctrl+Alt+N\r\n";
    std::filesystem::create_symlink("real/kestrin.ini", path_);

    IniFile ini(path_);
    ini.writeString("Reporter", "LastDays", "10");

    EXPECT_TRUE(std::filesystem::is_symlink(path_));
    EXPECT_EQ(readFile(), "[Hot keys]\r\nNewTask=Ctrl+Alt+N\r\n[Reporter]\r\nLastDays=10\r\n");
    EXPECT_EQ(ini.readInteger("Reporter", "LastDays", 180), 10);
}

TEST_F(IniFileOnDisk, ANewSettingsFileTakesTheUmask) {
    const mode_t old = ::umask(027);
    IniFile(path_).writeString("Reporter", "LastDays", "10");
    ::umask(old);
    struct stat status {};
    ASSERT_EQ(::stat(path_.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
}

} // namespace
} // namespace kn::testing
