// The settings file's rules and its reading and writing, on every system.
#include "ini_file_fixture.h"
#include "platform/ini_file.h"
#include "platform/ini_text.h"

#include <limits>
#include <optional>

namespace kn::testing {
namespace {

// One lookup case: a name for test output, the raw file text, the section and key asked for, and
// the value expected, or nullopt when absent.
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
    // Lookup runs on text alone, with no file involved.
    EXPECT_EQ(IniText(c.file).value(c.section, c.key), c.expected);
}

// Names match without regard to case. Blanks around names and values are trimmed, and one matching
// pair of quotes around a value is removed. The value runs from the first '=' to the line end.
// Only the first matching key counts, and only within the first matching section, so a later [S]
// is never searched. Lines starting with ';', lines without '=', and malformed lines are skipped.
// CR, LF or CRLF ends a line, and a last line without an ending still counts.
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

// One edit case: the bytes before, the section, key and value to set, and the exact bytes expected
// afterwards.
struct EditCase {
    const char* name;
    const char* before;
    const char* section;
    const char* key;
    const char* value;
    const char* after;
};

class IniEdit : public ::testing::TestWithParam<EditCase> {};

// The whole buffer is compared, so every byte outside the edited line must stay as it was.
TEST_P(IniEdit, ChangesOnlyTheAffectedLine) {
    const EditCase& c = GetParam();
    IniText text(c.before);
    text.setValue(c.section, c.key, c.value);
    EXPECT_EQ(text.bytes(), c.after);
}

// A replaced value keeps the key and blanks before '=' and the line's own ending, but drops the
// old value's blanks. Sections and keys match without regard to case. A new key goes after the
// section's last key, before any blank line. New lines and sections use CRLF, and a missing final
// line end is added before anything is appended.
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

// A missing file gives each default and is not created by reading.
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
    // Any nonzero number reads as true, as 2 does here. "abc" is not a number and reads false.
    EXPECT_TRUE(ini.readNumberFlag("Reporter", "AllRecords", false));
    EXPECT_FALSE(ini.readNumberFlag("Reporter", "CompactDisabled", false));
    // Text that is not a number gives the default, 180. A 0x prefix is read as hex, so 0x1F is 31,
    // and a minus sign is kept.
    EXPECT_EQ(ini.readInteger("Reporter", "LastDays", 180), 180);
    EXPECT_EQ(ini.readInteger("Reporter", "Hex", 0), 31);
    EXPECT_EQ(ini.readInteger("Reporter", "Neg", 0), -3);
    const LocaleFormats formats{"dd.MM.yyyy", "AM", "PM"};
    // The date must follow the given pattern. A year-first date does not, so it falls back to the
    // default 0.
    EXPECT_EQ(ini.readDate("Reporter", "FilterDateStart", 0, formats), makeDate(2004, 3, 7));
    EXPECT_EQ(ini.readDate("Reporter", "FilterDateEnd", 0, formats), 0);
    // Only "Yes" reads true here; lower-case "yes" does not. An empty value reads false even when
    // the default is true. A key that is absent, as in the missing Options section, gives the
    // default.
    EXPECT_FALSE(ini.readWordFlag("Startup", "HideSplash", false));
    EXPECT_TRUE(ini.readWordFlag("Startup", "HideToTray", false));
    EXPECT_FALSE(ini.readWordFlag("Startup", "LoadWithWin", true));
    EXPECT_FALSE(ini.readWordFlag("Options", "DisableHistory", false));
}

TEST_F(IniFileOnDisk, WritesReachTheFileAndLeaveOtherSectionsByteForByte) {
    // The comment line and the line without '=' are bytes the lookup ignores, but writes to other
    // sections must keep them.
    const std::string tracker = "[Hot keys]\r\nNewTask=Ctrl+Alt+N\r\n; keep me\r\njunk line\r\n";
    writeFile(tracker + "[Reporter]\r\nLastDays=10\r\n");
    IniFile ini(path_);
    ini.writeString("Reporter", "LastDays", "");
    ini.writeNumberFlag("Reporter", "AllRecords", false);
    // For false, writeWordFlagOrEmpty writes an empty value, while writeNumberFlag writes 0. For
    // true, writeWordFlag writes Yes.
    ini.writeWordFlagOrEmpty("Startup", "HideSplash", false);
    ini.writeWordFlag("Options", "AutoSave", true);
    EXPECT_EQ(readFile(), tracker + "[Reporter]\r\nLastDays=\r\nAllRecords=0\r\n"
                                    "[Startup]\r\nHideSplash=\r\n[Options]\r\nAutoSave=Yes\r\n");
    // The emptied LastDays is no number, so reading it gives the default.
    EXPECT_EQ(ini.readInteger("Reporter", "LastDays", 180), 180);
}

struct IntegerCase {
    const char* name;
    const char* text;
    std::optional<long long> expected;
};

class IniInteger : public ::testing::TestWithParam<IntegerCase> {};

// Accepted: blanks around the text, one optional sign, an optional 0x or 0X, then digits. Anything
// else, or any value outside long long, is nullopt.
TEST_P(IniInteger, ReadsWhatFitsAndNothingElse) {
    EXPECT_EQ(parseIniInteger(GetParam().text), GetParam().expected);
}

constexpr long long kLargest = std::numeric_limits<long long>::max();
constexpr long long kSmallest = std::numeric_limits<long long>::min();

// Limits apply to the signed value. 0x8000000000000000 is refused alone but accepted after a minus
// sign, where it gives the smallest value. 0xFFFFFFFFFFFFFFFF is refused rather than wrapping
// round. A sign after the prefix, a bare prefix, or a bare sign is refused.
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

// Values too large for 64 bits neither wrap nor clamp. readInteger and readNumberFlag fall back to
// their defaults.
TEST_F(IniFileOnDisk, NumbersThatDoNotFitReadAsTheDefault) {
    writeFile("[Reporter]\r\nLastDays=0xFFFFFFFFFFFFFFFF\r\nCompactAfterDays=99999999999999999999\r\n"
              "AllRecords=0x10000000000000000\r\n");
    IniFile ini(path_);
    EXPECT_EQ(ini.readInteger("Reporter", "LastDays", 180), 180);
    EXPECT_EQ(ini.readInteger("Reporter", "CompactAfterDays", 30), 30);
    EXPECT_FALSE(ini.readNumberFlag("Reporter", "AllRecords", false));
}

class LineBreakInWrite : public IniFileOnDisk, public ::testing::WithParamInterface<const char*> {};

// A line break in a value, key or section name would add lines to the file. The first parameter
// would plant a [Reporter] section ahead of the real one, and since the first section wins, it
// would turn AllRecords off. Each write is refused, and the bytes and the value stay unchanged.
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

// A lone LF, a lone CR, and a bare line break are refused just as CRLF is.
INSTANTIATE_TEST_SUITE_P(Values, LineBreakInWrite,
                         ::testing::Values("notes01\r\n[Reporter]\r\nAllRecords=0", "a\nb", "a\rb", "\n"));

} // namespace
} // namespace kn::testing
