#include "loading_test_support.h"
#include "reporter/logstore/load_settings.h"

#include <gtest/gtest.h>

namespace kn {
namespace {

class LoadSettingsTest : public ::testing::Test {
protected:
    testing::TempFolder folder;
    std::filesystem::path file = folder.path() / "kestrin.ini";
    IniFile settings{file};
};

TEST_F(LoadSettingsTest, AMissingFileGivesTheDefaults) {
    const LoadSettings read = readLoadSettings(settings);
    EXPECT_TRUE(read.allRecords);
    EXPECT_EQ(read.lastDays, 180);
    EXPECT_FALSE(read.compactDisabled);
    EXPECT_EQ(read.compactAfterDays, 30);
    const LoadSettingsTexts texts = readLoadSettingsTexts(settings);
    EXPECT_EQ(texts.lastDays, "180");
    EXPECT_EQ(texts.compactAfterDays, "30");
}

TEST_F(LoadSettingsTest, ValuesThatAreNoNumbersReadAsDefaultsButShowAsTyped) {
    testing::writeBytes(
        file, "[Reporter]\r\nAllRecords=2\r\nLastDays=abc\r\nCompactDisabled=x\r\nCompactAfterDays=\r\n");
    const LoadSettings read = readLoadSettings(settings);
    EXPECT_TRUE(read.allRecords);
    EXPECT_EQ(read.lastDays, 180);
    EXPECT_FALSE(read.compactDisabled);
    EXPECT_EQ(read.compactAfterDays, 30);
    const LoadSettingsTexts texts = readLoadSettingsTexts(settings);
    EXPECT_EQ(texts.lastDays, "abc");
    EXPECT_EQ(texts.compactAfterDays, "");
}

TEST_F(LoadSettingsTest, DayCountsBeyondAnyDateAreBounded) {
    testing::writeBytes(
        file, "[Reporter]\r\nLastDays=999999999999999999\r\nCompactAfterDays=-999999999999999999\r\n");
    const LoadSettings read = readLoadSettings(settings);
    EXPECT_GT(read.lastDays, 3'000'000);
    EXPECT_LT(read.compactAfterDays, -3'000'000);
    EXPECT_LT(read.lastDays, std::int64_t{1} << 40);
    EXPECT_GT(read.compactAfterDays, -(std::int64_t{1} << 40));
}

TEST_F(LoadSettingsTest, WritesTheFourKeysAsTypedAndLeavesOtherSectionsAlone) {
    testing::writeBytes(file, "[Storage]\r\nTarget=Log\r\n");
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
} // namespace kn
