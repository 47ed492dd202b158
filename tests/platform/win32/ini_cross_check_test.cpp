// Our settings file code against the system's own private-profile functions, on the same bytes.
#include "platform/ini_file.h"
#include "platform/ini_text.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>
#include <windows.h>

namespace kn::testing {
namespace {

// Passed as the default, so getting it back marks the key as absent rather than empty.
constexpr const char* kMissing = "\x01missing";

// What GetPrivateProfileStringA reads for the key; nothing when it gives back the default.
std::optional<std::string> systemValue(const std::filesystem::path& file, const std::string& section,
                                       const std::string& key) {
    // The system call cuts values longer than this buffer; every value in these files is far
    // shorter.
    std::vector<char> buffer(4096);
    const DWORD length = GetPrivateProfileStringA(section.c_str(), key.c_str(), kMissing, buffer.data(),
                                                  static_cast<DWORD>(buffer.size()), file.string().c_str());
    // The returned length excludes the terminating null, so the string is exactly the value read.
    const std::string value(buffer.data(), length);
    if (value == kMissing) {
        return std::nullopt;
    }
    return value;
}

struct Lookup {
    std::string section;
    std::string key;
};

// One file's raw bytes and the section/key pairs compared on it.
struct FileCase {
    const char* name;
    std::string bytes;
    std::vector<Lookup> lookups;
};

// Includes a pair in other letter case, an absent key, an absent section, and a key commented out
// in one file, so case, comments and absence are all compared.
const std::vector<Lookup> kUsualLookups = {
    {"Reporter", "LastDays"}, {"Reporter", "Empty"},   {"Reporter", "Spaced"}, {"reporter", "lastdays"},
    {"Reporter", "Missing"},  {"Options", "Quoted"},   {"Options", "Last"},    {"Missing", "LastDays"},
    {"Odd Name", "Key"},      {"Reporter", "Comment"},
};

class IniCrossCheck : public ::testing::TestWithParam<FileCase> {};

// For each lookup, IniFile's readValue must equal the system's result, with nullopt standing for
// absence on both sides.
TEST_P(IniCrossCheck, OurReaderAgreesWithTheSystemOnEveryKey) {
    const TempFolder folder;
    const auto file = folder.path() / (std::string(GetParam().name) + ".ini");
    writeFile(file, GetParam().bytes);
    for (const Lookup& lookup : GetParam().lookups) {
        EXPECT_EQ(IniFile(file).readValue(lookup.section, lookup.key), systemValue(file, lookup.section, lookup.key))
            << "[" << lookup.section << "] " << lookup.key;
    }
}

// Keys changed and added in each file, by our writer in one copy and the system's in another.
const std::vector<std::pair<Lookup, std::string>> kWrites = {
    {{"Reporter", "LastDays"}, "45"}, {{"reporter", "EMPTY"}, "now set"}, {{"Options", "New"}, ""},
    {{"Added Section", "Key"}, "v"},  {{"Odd Name", "Key"}, "changed"},
};

// Applies the same writes to two copies, one through IniFile and one through the system. Each copy
// must then be read by the other side exactly as the system reads its own copy.
TEST_P(IniCrossCheck, AfterEitherWriterBothReadTheSameOnEveryKey) {
    const TempFolder folder;
    const auto ours = folder.path() / "ours.ini";
    const auto system = folder.path() / "system.ini";
    writeFile(ours, GetParam().bytes);
    writeFile(system, GetParam().bytes);
    IniFile ourIni(ours);
    for (const auto& [lookup, value] : kWrites) {
        ourIni.writeString(lookup.section, lookup.key, value);
        ASSERT_TRUE(WritePrivateProfileStringA(lookup.section.c_str(), lookup.key.c_str(), value.c_str(),
                                               system.string().c_str()));
    }
    // Without this flush, the system copy might not yet hold the writes when IniFile and the
    // checks below read it as a file.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, system.string().c_str());

    // The written keys are added to the lookups, so new keys and the added section are compared
    // too.
    std::vector<Lookup> lookups = GetParam().lookups;
    for (const auto& write : kWrites) {
        lookups.push_back(write.first);
    }
    for (const Lookup& lookup : lookups) {
        const auto expected = systemValue(system, lookup.section, lookup.key);
        EXPECT_EQ(systemValue(ours, lookup.section, lookup.key), expected)
            << "written by us, read by the system: [" << lookup.section << "] " << lookup.key;
        EXPECT_EQ(IniFile(system).readValue(lookup.section, lookup.key), expected)
            << "written by the system, read by us: [" << lookup.section << "] " << lookup.key;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, IniCrossCheck,
    ::testing::Values(
        FileCase{"crlf",
                 "[Reporter]\r\nLastDays=30\r\nEmpty=\r\nSpaced =  two words  \r\n[Options]\r\nQuoted=\"x y\"\r\n"
                 "Last=1",
                 kUsualLookups},
        FileCase{"lf", "[Reporter]\nLastDays=30\nEmpty=\n[Options]\nLast=2\n", kUsualLookups},
        FileCase{"oddSpacing",
                 "  [ Reporter ]  \r\n   LastDays   =   7   \r\n\tEmpty\t=\t\r\n;Comment=no\r\n[Odd Name]\r\nKey=v\r\n",
                 kUsualLookups},
        FileCase{"noFinalLineBreak", "[Options]\r\nQuoted='single'\r\n[Reporter]\r\nLastDays=5", kUsualLookups},
        FileCase{"firstWins", "[Reporter]\r\nLastDays=1\r\nLastDays=2\r\n[Reporter]\r\nEmpty=x\r\n", kUsualLookups}),
    [](const auto& info) { return std::string(info.param.name); });

// Writes through IniFile into a file with a comment, a blank line and a spaced value. The system
// must then read each key as listed below.
TEST(IniCrossCheck, WhatWeWriteTheSystemReadsKeyByKey) {
    const TempFolder folder;
    const auto file = folder.path() / "ours.ini";
    writeFile(file, "; settings\r\n[Reporter]\r\nLastDays=30\r\n\r\n[Other]\r\nKept = as it was\r\n");
    IniFile ini(file);
    ini.writeString("Reporter", "LastDays", "45");
    ini.writeString("Reporter", "Path", "C:\\Program Files\\Kestrin");
    ini.writeString("Reporter", "Empty", "");
    ini.writeWordFlag("Options", "ShowSplash", true);
    ini.writeInteger("Options", "Colour", -1);
    ini.writeString("reporter", "lastdays", "46"); // the same key, in other letter case

    // LastDays expects 46: the lower-case write replaced the earlier 45 instead of adding a second
    // key. The true flag expects Yes, and -1 is kept signed.
    const std::vector<std::pair<Lookup, std::optional<std::string>>> expected = {
        {{"Reporter", "LastDays"}, "46"},
        {{"Reporter", "Path"}, "C:\\Program Files\\Kestrin"},
        {{"Reporter", "Empty"}, ""},
        {{"Options", "ShowSplash"}, "Yes"},
        {{"Options", "Colour"}, "-1"},
        {{"Other", "Kept"}, "as it was"},
        {{"Reporter", "Missing"}, std::nullopt},
    };
    for (const auto& [lookup, value] : expected) {
        EXPECT_EQ(systemValue(file, lookup.section, lookup.key), value) << "[" << lookup.section << "] " << lookup.key;
    }
}

TEST(IniCrossCheck, WhatTheSystemWritesWeRead) {
    const TempFolder folder;
    const auto file = folder.path() / "system.ini";
    const std::string path = file.string();
    const std::vector<std::pair<Lookup, std::string>> written = {
        {{"Reporter", "LastDays"}, "30"},       {{"Reporter", "Empty"}, ""},      {{"Reporter", "Spaces"}, "a  b"},
        {{"Lotus Notes", "Server"}, "srv/Org"}, {{"Reporter", "LastDays"}, "31"}, // a second write of one key
    };
    for (const auto& [lookup, value] : written) {
        ASSERT_TRUE(
            WritePrivateProfileStringA(lookup.section.c_str(), lookup.key.c_str(), value.c_str(), path.c_str()));
    }
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, path.c_str()); // flush the system's cache to the file

    const IniFile ini(file);
    // 31 is the later of the two writes to this key.
    EXPECT_EQ(ini.readValue("Reporter", "LastDays"), "31");
    EXPECT_EQ(ini.readValue("Reporter", "Empty"), "");
    EXPECT_EQ(ini.readValue("Reporter", "Spaces"), "a  b");
    // Section and key are spelled in other letter case than when written, and must still match.
    EXPECT_EQ(ini.readValue("lotus notes", "SERVER"), "srv/Org");
    EXPECT_EQ(ini.readValue("Reporter", "Missing"), std::nullopt);
}

TEST(IniFileOnWindows, ANameBeyondAsciiIsWrittenAndReadBack) {
    const TempFolder folder;
    // A folder name beyond ASCII; the file is created by the first write and holds CRLF line
    // breaks with no spaces around the equals sign.
    const std::filesystem::path file = folder.path() / std::filesystem::path(u8"Zürich €") / "kestrin.ini";
    std::filesystem::create_directories(file.parent_path());
    IniFile ini(file);
    ini.writeString("Reporter", "LastDays", "12");
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(ini.readValue("Reporter", "LastDays"), "12");
    EXPECT_EQ(readFile(file), "[Reporter]\r\nLastDays=12\r\n");
}

} // namespace
} // namespace kn::testing
