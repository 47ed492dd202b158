/*
 * Tests the report expression language by parsing texts, binding their fields to a one-row
 * in-memory data set and printing the results. evaluate is the shared path: it builds an
 * Expression, binds its fields, sizes its sum slots and evaluates with a fixed page number, date
 * and time. Parameterized suites cover values, number texts under several C library locales, error
 * markers and time totals. The remaining tests feed sums row by row and check what parsing keeps.
 */
#include "support/scoped_locale.h"
#include "time_text.h"
#include "toolkit/report/expression.h"
#include "toolkit/report/memory_data_source.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kn::testing {

using namespace report;
namespace {

using testing::kTimeText;

// One table row: name becomes the test's name, expression is the text to evaluate, and expected is
// the printed result or, in the error suite, the marker's reason; expression may be null.
struct Case {
    const char* name;
    const char* expression;
    const char* expected;
};

// gtest calls this to print a parameter, and a null expression falls back to the name.
void PrintTo(const Case& c, std::ostream* out) {
    *out << (c.expression != nullptr ? c.expression : c.name);
}

// One row of a display set: project Clients\Acme\Web, task Design, 9 May 2004.
MemoryDataSource sampleSource() {
    // ProjectLevel2 holds 12, the length of Clients\Acme, so Copy(Project,1,ProjectLevel2) yields
    // the first two levels of the project.
    MemoryDataSource source("DisplayLog", {"Year", "Name", "Project", "ProjectLevel2", "Seconds", "dRate"});
    source.addRow({ReportValue::number(2004), ReportValue::text("Design"), ReportValue::text("Clients\\Acme\\Web"),
                   ReportValue::number(12), ReportValue::number(5400), ReportValue::number(37.5)});
    return source;
}

// Given sums fill the first slots, and resize pads the rest with zeros or drops extras, so the
// count matches sumCount. The context fixes page 3, date 09.05.2004 and time 14:05:09, which the
// PageNumber and DateAndTime cases print.
std::string evaluate(const std::string& text, std::vector<double> sums = {}) {
    const Expression expression(text);
    MemoryDataSource source = sampleSource();
    const std::vector<int> fields = expression.bindFields(source);
    sums.resize(expression.sumCount());
    const EvaluationContext context{&source, fields, sums, 3, "09.05.2004", "14:05:09"};
    return expression.evaluateText(context);
}

class ExpressionValueTest : public ::testing::TestWithParam<Case> {};

// Each case is evaluated against sampleSource with no sums given.
TEST_P(ExpressionValueTest, PrintsExpectedText) {
    EXPECT_EQ(evaluate(GetParam().expression), GetParam().expected);
}

// Copy counts from 1 and clips, so Copy('abc',0,2) starts as if at 1 and Copy('abc',3,10) stops at
// the end. Adding text and a number joins them in order: '0'+5 gives 05 and 5+'0' gives 50. A
// doubled quote inside text is one quote. FORMATNUMERIC sections are positive;negative;zero;
// -0.001 rounds to 0.00 and so takes the zero section, and an empty negative section falls back to
// the first with a minus sign. 0.125 is exact in binary, so 0.12 shows that ties round to even.
INSTANTIATE_TEST_SUITE_P(
    Language, ExpressionValueTest,
    ::testing::Values(
        Case{"Empty", "", ""}, Case{"Number", "42", "42"}, Case{"Fraction", "7/2", "3.5"},
        Case{"Text", "'It''s'", "It's"}, Case{"MultiplyBeforeAdd", "1+2*3", "7"}, Case{"Parentheses", "(1+2)*3", "9"},
        Case{"SubtractLeftToRight", "10-4-3", "3"}, Case{"DivideLeftToRight", "8/4/2", "1"},
        Case{"Mixed", "1+2*3-4/2", "5"}, Case{"UnaryMinus", "-3+5", "2"}, Case{"UnaryPlusOnText", "+'x'", "x"},
        Case{"AddBeforeCompare", "2+3>4", "True"}, Case{"CompareTexts", "'b'>'a'", "True"},
        Case{"OtherComparisons", "Str(1<2)+Str(2<=1)+Str(2>=2)+Str(1=1)+Str(1<>1)", "TrueFalseTrueTrueFalse"},
        Case{"TextJoinsText", "'ab'+'cd'", "abcd"}, Case{"TextJoinsNumber", "'0'+5", "05"},
        Case{"NumberJoinsText", "5+'0'", "50"}, Case{"TextJoinsFraction", "'x'+1.5", "x1.5"},
        Case{"IfTrue", "If(2>1,'yes','no')", "yes"}, Case{"IfFalseLowerCase", "if(1>2,'yes','no')", "no"},
        Case{"IfSkipsOtherBranch", "If(1>0,'ok',1/0)", "ok"}, Case{"IntCutsFraction", "Int(7.9)", "7"},
        Case{"IntTowardZero", "Int(-7.9)", "-7"}, Case{"StrOfNumber", "Str(42)+'!'", "42!"},
        Case{"DivWhole", "DIV(7,2)", "3"}, Case{"DivTowardZero", "DIV(-7,2)", "-3"},
        Case{"DivCutsArguments", "div(7.9,2.5)", "3"}, Case{"CopyStart", "Copy('Clients\\Acme\\Web',1,7)", "Clients"},
        Case{"CopyMiddle", "Copy('abcdef',3,2)", "cd"}, Case{"CopyBeforeStart", "Copy('abc',0,2)", "ab"},
        Case{"CopyPastEnd", "Copy('abc',3,10)", "c"}, Case{"CopyBeyond", "Copy('abc',5,1)", ""},
        Case{"CopyNothing", "Copy('abc',1,0)", ""}, Case{"CopyNumber", "Copy(12345,2,3)", "234"},
        Case{"CopyCountsCharacters",
             "Copy('Caf\xC3\xA9\\\xC3\x9C"
             "bersee',1,5)",
             "Caf\xC3\xA9\\"},
        Case{"CopyStartsAfterCharacters", "Copy('\xC3\xA9\xE2\x82\xAC!',2,1)", "\xE2\x82\xAC"},
        Case{"FormatTwoDecimals", "FORMATNUMERIC('0.00',60)", "60.00"},
        Case{"FormatRounds", "FORMATNUMERIC('0.00',12.346)", "12.35"},
        Case{"FormatThousands", "FORMATNUMERIC('#,##0.00',1234567.891)", "1,234,567.89"},
        Case{"FormatOptionalDecimals", "FORMATNUMERIC('0.##',2.5)", "2.5"},
        Case{"FormatNegative", "FORMATNUMERIC('0.00',-3.5)", "-3.50"},
        Case{"FormatNoNegativeZero", "FORMATNUMERIC('0.00',-0.001)", "0.00"},
        Case{"FormatKeepsText", "FORMATNUMERIC('Total: 0 EUR',7)", "Total: 7 EUR"},
        Case{"FormatOnlyDecimals", "FORMATNUMERIC('.00',0.5)", ".50"},
        Case{"FormatOnlyDecimalsOfAWhole", "FORMATNUMERIC('.00',1.5)", "1.50"},
        Case{"FormatNegativeSection", "FORMATNUMERIC('0.00;(0.00)',-1.5)", "(1.50)"},
        Case{"FormatPositiveSection", "FORMATNUMERIC('0.00;(0.00)',1.5)", "1.50"},
        Case{"FormatZeroSection", "FORMATNUMERIC('0.00;(0.00);nil',0)", "nil"},
        Case{"FormatRoundsToZeroSection", "FORMATNUMERIC('0.00;(0.00);nil',-0.001)", "nil"},
        Case{"FormatEmptyNegativeSection", "FORMATNUMERIC('0.00;;nil',-2)", "-2.00"},
        Case{"FormatHalfToEven", "FORMATNUMERIC('0.00',0.125)", "0.12"},
        Case{"PageNumber", "'Page: '+PAGENUMBER", "Page: 3"}, Case{"PageNumberCall", "pagenumber()", "3"},
        Case{"DateAndTime", "+' Report date: '+Date+' '+Time", " Report date: 09.05.2004 14:05:09"},
        Case{"QualifiedField", "DisplayLog.Year", "2004"}, Case{"BareField", "Year", "2004"},
        Case{"FieldNamesIgnoreCase", "displaylog.YEAR", "2004"},
        Case{"FieldJoinsText", "DisplayLog.Name+' subtotal:'", "Design subtotal:"},
        Case{"ProjectLevelCopy", "Copy(DisplayLog.Project,1,DisplayLog.ProjectLevel2)", "Clients\\Acme"},
        Case{"HeaderExpression", "'Weekly report'+' Page: '+PAGENUMBER+' Report date: '+Date+' '+Time",
             "Weekly report Page: 3 Report date: 09.05.2004 14:05:09"},
        Case{"BlanksAndLineBreaks", " 1 +\r\n 2 ", "3"}),
    [](const auto& info) { return std::string(info.param.name); });

// The report's number texts keep a point and commas under whatever C library locale the desktop
// session sets.
class NumbersUnderLocale : public ::testing::TestWithParam<const char*> {};

TEST_P(NumbersUnderLocale, KeepAPointAndCommas) {
    // The locale is put back when locale leaves scope at the end of the body, also after a skip.
    const ScopedLocale locale(GetParam());
    if (!locale.installed()) {
        GTEST_SKIP() << locale.missingNote();
    }
    // Each check prints a fraction or grouped thousands, which are the parts a decimal-comma
    // locale could change.
    EXPECT_EQ(evaluate("FORMATNUMERIC('#,##0.00',1234.5)"), "1,234.50");
    EXPECT_EQ(evaluate("FORMATNUMERIC('#,##0.##',2.5)"), "2.5");
    EXPECT_EQ(evaluate("FORMATNUMERIC('0.00',-0.001)"), "0.00");
    EXPECT_EQ(evaluate("'x'+1.5"), "x1.5");
    EXPECT_EQ(evaluate("7/2"), "3.5");
}

// Test names come from the locale names because gtest allows only letters, digits and underscores
// in them.
INSTANTIATE_TEST_SUITE_P(Locales, NumbersUnderLocale, ::testing::ValuesIn(kNumberTestLocales),
                         [](const auto& info) { return localeTestName(info.param); });

class ExpressionErrorTest : public ::testing::TestWithParam<Case> {};

// A bad expression prints a marker with its reason instead of a value, and never throws.
TEST_P(ExpressionErrorTest, PrintsMarker) {
    std::string text = GetParam().expression != nullptr ? GetParam().expression : "1";
    if (GetParam().expression == nullptr) { // a chain that nests without parentheses
        // The 5000 terms after the leading 1 must reach the nesting limit without a single
        // parenthesis.
        for (int i = 0; i < 5000; ++i) {
            text += "+1";
        }
    }
    // errorMarker wraps the expected reason, so the comparison checks the whole printed marker.
    EXPECT_EQ(evaluate(text), errorMarker(GetParam().expected));
}

// Positions count from 1. In '1+' the missing value is at 3, one past the end, and in '(1+2' the
// missing ')' is just past the end at 5. The twenty-digit number is too big for DIV, which works
// on whole numbers. Both nesting cases must end with the same reason, one through parentheses and
// one through a long flat chain.
INSTANTIATE_TEST_SUITE_P(
    Malformed, ExpressionErrorTest,
    ::testing::Values(Case{"MissingOperand", "1+", "Expected a value at position 3"},
                      Case{"OpenText", "'abc", "Text at position 1 has no closing quote"},
                      Case{"UnknownFunction", "Foo(1)", "Unknown function 'Foo'"},
                      Case{"TooFewArguments", "If(1>0,2)", "If needs 3 arguments"},
                      Case{"TooManyArguments", "Int(1,2)", "Int at position 1 needs 1 argument"},
                      Case{"MissingParenthesis", "(1+2", "Expected ')' at position 5"},
                      Case{"TwoValues", "1 2", "Unexpected text at position 3"},
                      Case{"StrangeCharacter", "1 # 2", "Unexpected character at position 3"},
                      Case{"DivisionByZero", "1/0", "Division by zero"},
                      Case{"WholeDivisionByZero", "DIV(5,0)", "Division by zero"},
                      Case{"TextTimesNumber", "'a'*2", "'*' needs a number"},
                      Case{"CompareTextWithNumber", "'a'>1", "Cannot compare a text with a number"},
                      Case{"TextCondition", "If('x',1,2)", "If needs a condition, not a text"},
                      Case{"UnknownField", "DisplayLog.Missing", "Unknown field 'DisplayLog.Missing'"},
                      Case{"OtherDataSet", "Other.Year", "Unknown field 'Other.Year'"},
                      Case{"HugeNumber", "DIV(99999999999999999999,1)", "DIV needs a smaller number"},
                      Case{"NestedTooDeeply",
                           "((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((("
                           "((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((("
                           "((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((("
                           "((((((((((((((1",
                           "Expression is nested too deeply"},
                      Case{"LongChain", nullptr, "Expression is nested too deeply"}),
    [](const auto& info) { return std::string(info.param.name); });

// seconds is the value placed in the first sum slot, and expected is the printed
// hours:minutes:seconds.
struct TimeCase {
    double seconds;
    const char* expected;
};

class TimeTextTest : public ::testing::TestWithParam<TimeCase> {};

TEST_P(TimeTextTest, PadsHoursMinutesAndSeconds) {
    // The seconds go in as the given sum, so kTimeText formats that total without reading any row.
    EXPECT_EQ(evaluate(kTimeText, {GetParam().seconds}), GetParam().expected);
}

// 5400 is 1 h 30 min and 3661 is 1 h 1 min 1 s. 360000 is 100 h, which shows that hours neither
// wrap at 24 nor stop at two digits.
INSTANTIATE_TEST_SUITE_P(Totals, TimeTextTest,
                         ::testing::Values(TimeCase{5400, "01:30:00"}, TimeCase{3661, "01:01:01"},
                                           TimeCase{59, "00:00:59"}, TimeCase{360000, "100:00:00"},
                                           TimeCase{0, "00:00:00"}, TimeCase{36000 + 600 + 10, "10:10:10"}));

TEST(ExpressionSumTest, CopiesOfOneSumShareOneTotal) {
    // kTimeText uses exactly one sum. In the second text the two Sum(Seconds) forms differ only in
    // blanks and share one slot, which gives 2.
    EXPECT_EQ(Expression(kTimeText).sumCount(), 1);
    EXPECT_EQ(Expression("Sum(Seconds)+Sum(dRate)+Sum( Seconds )").sumCount(), 2);
}

TEST(ExpressionSumTest, AccumulatesRowsUntilReset) {
    MemoryDataSource source("DisplayLog", {"Seconds", "Name"});
    // 3000 + 600 + 61 = 3661 seconds, printed as 01:01:01.
    for (const double seconds : {3000.0, 600.0, 61.0}) {
        source.addRow({ReportValue::number(seconds), ReportValue::text("x")});
    }
    const Expression expression(kTimeText);
    const std::vector<int> fields = expression.bindFields(source);
    std::vector<double> sums(expression.sumCount());
    const EvaluationContext context{&source, fields, sums, 1, {}, {}};
    for (std::size_t row = 0; row < source.rowCount(); ++row) {
        // Each row is made current before its value is added.
        source.setCurrentRow(row);
        expression.accumulate(context, sums);
    }
    EXPECT_EQ(expression.evaluateText(context), "01:01:01");
    // Zeroing the sums is the reset, so the next print shows 00:00:00.
    sums.assign(sums.size(), 0);
    EXPECT_EQ(expression.evaluateText(context), "00:00:00");
}

TEST(ExpressionSumTest, SumOfTextPrintsMarker) {
    MemoryDataSource source("DisplayLog", {"Name"});
    source.addRow({ReportValue::text("Design")});
    const Expression expression("Sum(Name)");
    const std::vector<int> fields = expression.bindFields(source);
    std::vector<double> sums(expression.sumCount());
    const EvaluationContext context{&source, fields, sums, 1, {}, {}};
    // Accumulating a text does not throw; the failure shows only when the total is printed.
    expression.accumulate(context, sums);
    EXPECT_EQ(expression.evaluateText(context), errorMarker("Sum needs numbers"));
}

TEST(ExpressionParseTest, KeepsTextAndReportsValidity) {
    const Expression good("DisplayLog.Year+1");
    EXPECT_TRUE(good.isValid());
    EXPECT_EQ(good.text(), "DisplayLog.Year+1");
    ASSERT_EQ(good.fields().size(), 1u);
    // A qualified name splits into its data set and its field.
    EXPECT_EQ(good.fields()[0].dataSet, "DisplayLog");
    EXPECT_EQ(good.fields()[0].field, "Year");

    const Expression bad("If(");
    EXPECT_FALSE(bad.isValid());
    EXPECT_FALSE(bad.error().empty());
    // Unlike evaluateText, which prints a marker, evaluate throws ExpressionError for an invalid
    // expression.
    EXPECT_THROW(bad.evaluate({}), ExpressionError);
}

} // namespace
} // namespace kn::testing
