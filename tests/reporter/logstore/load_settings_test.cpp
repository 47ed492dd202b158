/*
 * Tests the four Reporter keys that control loading. readLoadSettings turns them into numbers,
 * using the defaults true, 180, false and 30 when the file or a value is missing or not a number.
 * readLoadSettingsTexts returns the day counts as typed, for the options dialog.
 * writeLoadSettingsTexts stores the texts as given and leaves other sections unchanged.
 */
#include "loading_test_support.h"
#include "reporter/logstore/load_settings.h"

#include <gtest/gtest.h>

namespace kn::testing {
namespace {

class LoadSettingsTest : public ::testing::Test {
protected:
    testing::TempFolder folder;
    std::filesystem::path file = folder.path() / "kestrin.ini";
    IniFile settings{file};
};

struct ReadCase {
    const char* name;
    const char* fileBytes; // nullptr: no settings file at all
    LoadSettings read;
    const char* lastDaysText;
    const char* compactAfterDaysText;
    // Names the case in gtest output instead of dumping its fields.
    friend void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }
};

class LoadSettingsRead : public LoadSettingsTest, public ::testing::WithParamInterface<ReadCase> {};

// The days are used as numbers for loading and shown as typed in the options dialog.
TEST_P(LoadSettingsRead, NumbersForLoadingTextsForTheDialog) {
    const ReadCase& c = GetParam();
    // Without a file, every value comes from the defaults.
    if (c.fileBytes) {
        testing::writeFile(file, c.fileBytes);
    }
    const LoadSettings read = readLoadSettings(settings);
    EXPECT_EQ(read.allRecords, c.read.allRecords);
    EXPECT_EQ(read.lastDays, c.read.lastDays);
    EXPECT_EQ(read.compactDisabled, c.read.compactDisabled);
    EXPECT_EQ(read.compactAfterDays, c.read.compactAfterDays);
    const LoadSettingsTexts texts = readLoadSettingsTexts(settings);
    EXPECT_EQ(texts.lastDays, c.lastDaysText);
    EXPECT_EQ(texts.compactAfterDays, c.compactAfterDaysText);
}

// "2" and "x" are no flags, so AllRecords and CompactDisabled keep their defaults. "0x1E" is read
// as the hex number 30, while the texts keep "abc", "" and "0x1E" as written.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadSettingsRead,
    ::testing::Values(
        ReadCase{"MissingFileGivesTheDefaults", nullptr, LoadSettings{true, 180, false, 30}, "180", "30"},
        ReadCase{"ValuesThatAreNoNumbersReadAsDefaultsButShowAsTyped",
                 "[Reporter]\r\nAllRecords=2\r\nLastDays=abc\r\nCompactDisabled=x\r\nCompactAfterDays=\r\n",
                 LoadSettings{true, 180, false, 30}, "abc", ""},
        ReadCase{"StoredValuesAreUsed",
                 "[Reporter]\r\nAllRecords=0\r\nLastDays=7\r\nCompactDisabled=1\r\nCompactAfterDays=0x1E\r\n",
                 LoadSettings{false, 7, true, 30}, "7", "0x1E"}),
    [](const auto& info) { return std::string(info.param.name); });

// Out-of-range counts are clamped rather than read as their digits: beyond plus or minus 3,000,000
// days but within plus or minus 2^40.
TEST_F(LoadSettingsTest, DayCountsBeyondAnyDateAreBounded) {
    testing::writeFile(file, "[Reporter]\r\nLastDays=999999999999999999\r\nCompactAfterDays=-999999999999999999\r\n");
    const LoadSettings read = readLoadSettings(settings);
    EXPECT_GT(read.lastDays, 3'000'000);
    EXPECT_LT(read.compactAfterDays, -3'000'000);
    EXPECT_LT(read.lastDays, std::int64_t{1} << 40);
    EXPECT_GT(read.compactAfterDays, -(std::int64_t{1} << 40));
}

// The texts are stored exactly, the empty LastDays and the zero-padded "007" included. Read back
// as numbers, these become the default 180 and 7.
TEST_F(LoadSettingsTest, WritesTheFourKeysAsTypedAndLeavesOtherSectionsAlone) {
    testing::writeFile(file, "[Storage]\r\nTarget=Log\r\n");
    writeLoadSettingsTexts(settings, LoadSettingsTexts{false, "", true, "007"});
    EXPECT_EQ(settings.readValue("Reporter", "AllRecords"), "0");
    EXPECT_EQ(settings.readValue("Reporter", "LastDays"), "");
    EXPECT_EQ(settings.readValue("Reporter", "CompactDisabled"), "1");
    EXPECT_EQ(settings.readValue("Reporter", "CompactAfterDays"), "007");
    EXPECT_EQ(settings.readValue("Storage", "Target"), "Log");
    const LoadSettings read = readLoadSettings(settings);
    EXPECT_EQ(read.lastDays, 180);
    EXPECT_EQ(read.compactAfterDays, 7);
}

} // namespace
} // namespace kn::testing
