/*
 * Drives the report settings page through its widgets over a report fixture holding one record,
 * and checks what the page reads from the report design, writes back to it and shows in its
 * samples. The fixture's services replace the font, colour and frame dialogs with answers each
 * test sets beforehand, and replace the preview with a counter of calls and rows. Most tests
 * change widgets, then call the page's apply or set step or click a popup command on a sample, and
 * read back the report design or the per-level settings. Members are built in declaration order:
 * clock and fixture before the view state, and the view state before the page that uses it.
 */
#include "report_fixture.h"
#include "reporter/report/qt/format_sample_panel.h"
#include "reporter/report/qt/frame_properties.h"
#include "reporter/report/qt/report_page.h"
#include "reporter/report/sample_targets.h"
#include "reporter/views/state/qt/view_state.h"
#include "support/find_child.h"
#include "support/fixed_clock.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace kn::testing {
namespace {

const Rec kWebDesign{2004, 5, 9, 9 * 60, 90, "Clients\\Acme\\Web", "Design", 4000};

// The page over a display set, read once as a rebuild leaves it.
class ReportPageTest : public ::testing::Test {
protected:
    // The grouping chain is a parameter so a derived fixture can build the same page over a
    // shorter chain.
    explicit ReportPageTest(const GroupingChain& chain = defaultGroupingChain())
        : fixture_({kWebDesign}, chain),
          state_(fixture_.store, fixture_.display, clock_, fixture_.display.table().localeFormats()),
          page_(state_, fixture_.report, services()) {
        // Sized before the bands are read so the tests see the layout the page gets at this size.
        page_.resize(760, 520);
        page_.SetReportBands();
    }

    // In order: a callback that does nothing, the caption used for InfoLabel, the preview
    // callback, the font, colour and frame dialog replacements, and an empty path.
    ReportPageServices services() {
        return {[] {},
                [] { return QStringLiteral("All records"); },
                [this](report::ReportDesign&, report::ReportDataSource& source, report::RunInfo) {
                    // Counts previews and records the row count of the source handed over, so a
                    // test can check that a Generate click reached the preview.
                    ++previews_;
                    previewRows_ = source.rowCount();
                },
                {[this](QWidget*, const report::Font&) { return fontAnswer_; },
                 [this](QWidget*, report::Color) { return colorAnswer_; },
                 [this](TFrameProperties& dialog) { return frameAnswer_(dialog); }},
                std::filesystem::path()};
    }

    // Opens the popup menu on a sample of the settings page at `pageIndex`.
    void popUpOn(int pageIndex, const char* sampleName) {
        // Shows the page on the chosen tab and lets pending events run, so the sample has its
        // geometry before its centre is mapped to screen coordinates.
        find<QTabWidget>("ReportPageControl")->setCurrentIndex(pageIndex);
        page_.show();
        QApplication::processEvents();
        FormatSamplePanel* panel = page_.sample(sampleName);
        page_.reportPopup().ReportPopupPopup(panel->mapToGlobal(panel->rect().center()));
        // The popup must have taken the sample as its target for the menu commands called after it
        // to act on anything.
        ASSERT_NE(page_.reportPopup().target(), nullptr);
    }

    template <typename W> W* find(const char* name) { return child<W>(page_, name); }
    // Levels are numbered from 1 as on the tabs; the settings array is 0-based.
    TLevelSettings& level(int n) { return page_.levelSettings()[static_cast<std::size_t>(n - 1)]; }

    // A fixed clock keeps date-dependent text the same on every run.
    FixedClock clock_ = clockAt(2004, 5, 10);
    ReportFixture fixture_;
    ViewState state_;
    ReportPage page_;
    std::optional<report::Font> fontAnswer_;
    std::optional<report::Color> colorAnswer_;
    // Reports a cancelled dialog by default, so opening the frame dialog without setting an answer
    // changes nothing.
    std::function<bool(TFrameProperties&)> frameAnswer_ = [](TFrameProperties&) { return false; };
    int previews_ = 0;
    std::size_t previewRows_ = 0;
};

TEST_F(ReportPageTest, EightPagesOpeningOnBasicWithHiddenDefaultButtons) {
    auto* pages = find<QTabWidget>("ReportPageControl");
    QStringList captions;
    for (int i = 0; i < pages->count(); ++i) {
        captions << pages->tabText(i);
    }
    EXPECT_EQ(captions, QStringLiteral("Basic,Description,Page Header,Page Footer,Columns,Details,Summary,"
                                       "Grouping Levels")
                            .split(u','));
    EXPECT_EQ(pages->currentIndex(), 0);
    // Each page tab is 110 by 30 pixels.
    EXPECT_EQ(pages->tabBar()->tabRect(0).size(), QSize(110, 30));
    EXPECT_TRUE(find<QPushButton>("SaveReport")->isHidden());
    EXPECT_TRUE(find<QPushButton>("LoadReport")->isHidden());
    EXPECT_EQ(find<QPushButton>("GenerateReport")->text(), QStringLiteral("Generate"));
    // The design as read: its title band 31 px over a 21 px title, the header "+Date".
    EXPECT_EQ(find<QLineEdit>("ReportInterval")->text(), QStringLiteral("10"));
    EXPECT_EQ(find<QLineEdit>("TextTitle")->text(), QStringLiteral("Kestrin Report"));
    EXPECT_EQ(find<QLineEdit>("TextHeader")->text(), QString());
    EXPECT_TRUE(find<QCheckBox>("HeaderCheckDate")->isChecked());
    EXPECT_FALSE(find<QCheckBox>("HeaderCheckPage")->isChecked());
    EXPECT_TRUE(find<QCheckBox>("FooterCheckPage")->isChecked());
    EXPECT_EQ(find<QLabel>("PanelTitleLabel")->font().pointSizeF(), 16);
    EXPECT_TRUE(find<QLabel>("PanelTitleLabel")->font().bold());
    EXPECT_EQ(find<QLabel>("PanelTitleLabel")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

TEST_F(ReportPageTest, LevelTabsFollowTheGroupingKey) {
    auto* tabs = find<QTabBar>("ReportDataTabs");
    // The default chain gives ten levels, each tab labelled with its 1-based number and the
    // level's name.
    ASSERT_EQ(tabs->count(), 10);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("1: Year"));
    EXPECT_EQ(tabs->tabText(4), QStringLiteral("5: Sub1"));
    EXPECT_EQ(tabs->tabText(9), QStringLiteral("10: Task"));
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_TRUE(tabs->font().bold());
    EXPECT_EQ(page_.selectedLevel(), 1);
}

TEST_F(ReportPageTest, TabChangeStoresTheLevelShift) {
    auto* tabs = find<QTabBar>("ReportDataTabs");
    auto* shift = find<QLineEdit>("ReportDataLevelShift");
    level(2).TitleShift = 5;
    // The text is typed before the switch: leaving level 1 stores 20 into both its title and
    // subtotal shifts, and arriving at level 2 loads its 5.
    shift->setText(QStringLiteral("20"));
    tabs->setCurrentIndex(1);
    EXPECT_EQ(level(1).TitleShift, 20);
    EXPECT_EQ(level(1).SubtotalShift, 20);
    EXPECT_EQ(shift->text(), QStringLiteral("5"));
    tabs->setCurrentIndex(0);
    EXPECT_EQ(shift->text(), QStringLiteral("20"));
    EXPECT_EQ(level(2).TitleShift, 5);
    // The level samples show the selected level's elements.
    tabs->setCurrentIndex(9);
    EXPECT_TRUE(page_.sample("PanelDataTitle")->sample().font.underline);
    tabs->setCurrentIndex(0);
    // Going back to level 1 reloads its 14 pt title sample.
    EXPECT_EQ(page_.sample("PanelDataTitle")->sample().font.pointSize, 14);
}

TEST_F(ReportPageTest, UncheckingTheLevelClearsSubtotalOnly) {
    auto* shown = find<QCheckBox>("CheckDataBands");
    auto* totalOnly = find<QCheckBox>("CheckDataTotalOnly");
    QTest::mouseClick(totalOnly, Qt::LeftButton);
    EXPECT_TRUE(level(1).SubtotalOnly);
    // Clearing Shown also clears SubtotalOnly, in the widget and in the level.
    QTest::mouseClick(shown, Qt::LeftButton);
    EXPECT_FALSE(shown->isChecked());
    EXPECT_FALSE(totalOnly->isChecked());
    EXPECT_FALSE(level(1).Shown);
    EXPECT_FALSE(level(1).SubtotalOnly);
    // Switching subtotal only on does not switch the level on.
    QTest::mouseClick(totalOnly, Qt::LeftButton);
    EXPECT_TRUE(level(1).SubtotalOnly);
    EXPECT_FALSE(level(1).Shown);
    // Programmatic settings on a tab change store nothing of their own.
    find<QTabBar>("ReportDataTabs")->setCurrentIndex(1);
    EXPECT_TRUE(level(2).Shown);
    EXPECT_TRUE(level(1).SubtotalOnly);
}

TEST_F(ReportPageTest, NumberFieldsTakeThreeDigitsOnly) {
    auto* interval = find<QLineEdit>("ReportInterval");
    interval->clear();
    QTest::keyClicks(interval, QStringLiteral("1a2-b34"));
    // The field keeps only digits and at most three of them: "1a2-b34" loses the letters and the
    // dash, then the 4 as a fourth digit.
    EXPECT_EQ(interval->text(), QStringLiteral("123"));
    auto* shift = find<QLineEdit>("ReportDataLevelShift");
    shift->clear();
    QTest::keyClicks(shift, QStringLiteral("x"));
    EXPECT_EQ(shift->text(), QString());
    // Leaving an empty shift field writes 0 into it.
    page_.ReportDataLevelShiftExit();
    EXPECT_EQ(shift->text(), QStringLiteral("0"));
    auto* details = find<QLineEdit>("DetailsShift");
    details->clear();
    page_.DetailsShiftExit();
    EXPECT_EQ(details->text(), QStringLiteral("0"));
}

TEST_F(ReportPageTest, EmptyIntervalGeneratesWithZero) {
    find<QLineEdit>("ReportInterval")->clear();
    QTest::mouseClick(find<QPushButton>("GenerateReport"), Qt::LeftButton);
    EXPECT_EQ(previews_, 1);
    // One preview, over the fixture's one record.
    EXPECT_EQ(previewRows_, 1U);
    EXPECT_EQ(find<QLineEdit>("ReportInterval")->text(), QStringLiteral("0"));
    // An empty interval is taken as 0, so the title band is just its 21 px title, against 31 px
    // for the interval of 10 read at start.
    EXPECT_EQ(fixture_.report.band("TitleBand1").height, 21);
}

TEST_F(ReportPageTest, PageReadsBackWhatItApplied) {
    find<QLineEdit>("ReportInterval")->setText(QStringLiteral("7"));
    find<QCheckBox>("CheckShowTime")->setChecked(false);
    find<QLineEdit>("TextHeader")->setText(QStringLiteral("Bob's week"));
    find<QCheckBox>("HeaderCheckTime")->setChecked(true);
    page_.ApplyReportPage();
    // 21 px of title plus an interval of 7 gives 28.
    EXPECT_EQ(fixture_.report.band("TitleBand1").height, 28);
    EXPECT_EQ(fixture_.report.element("InfoLabel").caption(), "All records");
    find<QLineEdit>("ReportInterval")->setText(QStringLiteral("99"));
    find<QCheckBox>("CheckShowTime")->setChecked(true);
    // The widgets were changed after applying, so reading the design back must restore what was
    // applied.
    page_.SetReportPage();
    EXPECT_EQ(find<QLineEdit>("ReportInterval")->text(), QStringLiteral("7"));
    EXPECT_FALSE(find<QCheckBox>("CheckShowTime")->isChecked());
    EXPECT_EQ(find<QLineEdit>("TextHeader")->text(), QStringLiteral("Bob's week"));
    EXPECT_TRUE(find<QCheckBox>("HeaderCheckTime")->isChecked());
    // The date check was never touched, and applying the header text and time left it on.
    EXPECT_TRUE(find<QCheckBox>("HeaderCheckDate")->isChecked());
}

TEST_F(ReportPageTest, HiddenTitleShowsTheIntervalLastApplied) {
    find<QLineEdit>("ReportInterval")->setText(QStringLiteral("9"));
    find<QCheckBox>("CheckReportTitle")->setChecked(false);
    page_.ApplyReportPage();
    page_.SetReportPage();
    // With the title hidden the interval is still kept and read back.
    EXPECT_EQ(find<QLineEdit>("ReportInterval")->text(), QStringLiteral("9"));
    EXPECT_FALSE(find<QCheckBox>("CheckReportTitle")->isChecked());
}

TEST_F(ReportPageTest, ButtonsBelowThePagesCentred) {
    page_.resize(800, 500);
    page_.TabSheet3Resize();
    const QRect generate = find<QPushButton>("GenerateReport")->geometry();
    // QRect::center() rounds down, so a button of even width centred on x = 400 reports 399.
    EXPECT_EQ(generate.center().x(), 400 - (generate.width() % 2 == 0 ? 1 : 0));
    // right() is the last pixel inside the button, hence + 1 before the 20 px gap.
    EXPECT_EQ(find<QPushButton>("SaveReport")->geometry().right() + 1 + 20, generate.left());
    EXPECT_EQ(find<QPushButton>("LoadReport")->geometry().left(), generate.right() + 1 + 20);
    EXPECT_LE(find<QTabWidget>("ReportPageControl")->geometry().bottom(), generate.top());
}

// Tab indexes count from 0: Details is the sixth caption, Summary the seventh, Grouping Levels the
// eighth.
constexpr int kDetailsPage = 5;
constexpr int kSummaryPage = 6;
constexpr int kLevelsPage = 7;

TEST_F(ReportPageTest, ColouringADetailSampleColoursTheWholeGroupAndBand) {
    popUpOn(kDetailsPage, "PanelDetailsTime");
    // The answer is set before the command so the colour dialog replacement returns it.
    colorAnswer_ = 0xFFE0E0;
    page_.reportPopup().Setbackgroundcolor1Click();
    for (const char* name : {"PanelDetailsTitle", "PanelDetailsTime", "PanelDetailsRate"}) {
        EXPECT_EQ(page_.sample(name)->sample().color, 0xFFE0E0U) << name;
    }
    EXPECT_EQ(fixture_.report.band("Details").color, 0xFFE0E0U);
    // Samples on other pages keep white.
    EXPECT_EQ(page_.sample("PanelSummary")->sample().color, report::kWhite);
}

TEST_F(ReportPageTest, ColouringALevelSampleSetsTheLevelsSubtotalColour) {
    // Tab index 3 selects level 4.
    find<QTabBar>("ReportDataTabs")->setCurrentIndex(3);
    popUpOn(kLevelsPage, "PanelDataRate");
    colorAnswer_ = 0xDDEEFF;
    page_.reportPopup().Setbackgroundcolor1Click();
    for (const char* name : {"PanelDataTotal", "PanelDataTime", "PanelDataRate"}) {
        EXPECT_EQ(page_.sample(name)->sample().color, 0xDDEEFFU) << name;
    }
    EXPECT_EQ(level(4).SubtotalColor, 0xDDEEFFU);
    EXPECT_EQ(fixture_.report.band("GroupTotallevel4").color, 0xDDEEFFU);
    // Only the subtotal colour changes; level 4's title colour and level 3's total band stay
    // white.
    EXPECT_EQ(level(4).TitleColor, report::kWhite);
    EXPECT_EQ(fixture_.report.band("GroupTotalLevel3").color, report::kWhite);
}

TEST_F(ReportPageTest, FontOfASummarySampleChangesOnlyItsElement) {
    // Copied before the change, to show that a summary font edit does not reach the level
    // settings.
    const report::Font levelTitle = *level(1).TitleFont;
    popUpOn(kSummaryPage, "PanelSummaryTime");
    report::Font chosen = page_.sample("PanelSummaryTime")->sample().font;
    chosen.family = "Courier New";
    chosen.pointSize = 9;
    fontAnswer_ = chosen;
    page_.reportPopup().Settext1Click();
    EXPECT_EQ(fixture_.report.element("SummaryTime").font, chosen);
    EXPECT_NE(fixture_.report.element("SummaryRate").font, chosen);
    EXPECT_EQ(*level(1).TitleFont, levelTitle);
    // A cancelled dialog changes nothing.
    fontAnswer_.reset();
    popUpOn(kSummaryPage, "PanelSummaryRate");
    page_.reportPopup().Settext1Click();
    EXPECT_NE(fixture_.report.element("SummaryRate").font, chosen);
}

TEST_F(ReportPageTest, FontOfALevelSampleIsTheElementsOwn) {
    popUpOn(kLevelsPage, "PanelDataTotal");
    report::Font chosen = page_.sample("PanelDataTotal")->sample().font;
    chosen.pointSize = 15;
    fontAnswer_ = chosen;
    page_.reportPopup().Settext1Click();
    EXPECT_EQ(fixture_.report.level(1).subtotalTitle->font.pointSize, 15);
    // The level settings point at the report element's own font, so the two cannot differ.
    EXPECT_EQ(level(1).SubtotalFont, &fixture_.report.level(1).subtotalTitle->font);
    EXPECT_EQ(fixture_.report.level(1).subtotal->height, 20 + 10);
}

TEST_F(ReportPageTest, AlignmentMarksAndCommands) {
    popUpOn(0, "PanelTitle");
    // The alignment items are checkable actions found by object name in the popup's menu.
    auto* center = page_.reportPopup().menu().findChild<QAction*>(QStringLiteral("Center1"));
    ASSERT_NE(center, nullptr);
    // The title sample is centred, so Center1 carries the mark.
    EXPECT_TRUE(center->isChecked());
    popUpOn(kLevelsPage, "PanelDataTitle");
    EXPECT_TRUE(page_.reportPopup().menu().findChild<QAction*>(QStringLiteral("Left1"))->isChecked());
    // One command updates the level settings, the report's level title element and the sample
    // label together.
    page_.reportPopup().Right1Click();
    EXPECT_TRUE(page_.reportPopup().menu().findChild<QAction*>(QStringLiteral("Right1"))->isChecked());
    EXPECT_EQ(level(1).TitleAlignment, report::Alignment::Right);
    EXPECT_EQ(fixture_.report.level(1).title->alignment, report::Alignment::Right);
    EXPECT_EQ(find<QLabel>("PanelDataTitleLabel")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

TEST_F(ReportPageTest, FrameEditWithoutTheTopSide) {
    popUpOn(kLevelsPage, "PanelDataTitle");
    bool shownAsDesigned = false;
    // Runs the dialog as the page would: FormShow loads the band's frame, the test clears the top
    // side, Button1Click commits, and true reports acceptance.
    frameAnswer_ = [&](TFrameProperties& dialog) {
        dialog.FormShow();
        shownAsDesigned = child<QCheckBox>(dialog, "cbGLFrameTop")->isChecked() &&
                          dialog.previewPen().style() == Qt::DotLine && child<QWidget>(dialog, "sTop")->isHidden();
        child<QCheckBox>(dialog, "cbGLFrameTop")->setChecked(false);
        EXPECT_FALSE(child<QWidget>(dialog, "sTop")->isHidden());
        EXPECT_TRUE(child<QWidget>(dialog, "sLeft")->isHidden());
        dialog.Button1Click();
        return true;
    };
    page_.reportPopup().Setframe1Click();
    EXPECT_TRUE(shownAsDesigned);
    const report::Frame frame = fixture_.report.band("GroupLevel1").frame;
    EXPECT_FALSE(frame.top);
    EXPECT_TRUE(frame.left && frame.right && frame.bottom);
    EXPECT_EQ(frame.style, report::FrameStyle::Dot);
    EXPECT_EQ(frame.width, 1);
    // Cancel leaves the band's frame alone.
    frameAnswer_ = [](TFrameProperties& dialog) {
        dialog.frame().left = false;
        return false;
    };
    page_.reportPopup().Setframe1Click();
    EXPECT_EQ(fixture_.report.band("GroupLevel1").frame, frame);
}

TEST(FramePropertiesTest, WidthFieldAndMasks) {
    TFrameProperties dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Frame properties"));
    EXPECT_EQ(dialog.size(), QSize(371, 216));
    EXPECT_TRUE(child<QWidget>(dialog, "FTypeCombo")->isHidden());
    auto* width = child<QLineEdit>(dialog, "eFWidth");
    EXPECT_EQ(width->text(), QStringLiteral("1"));
    QTest::keyClicks(width, QStringLiteral("2x34"));
    // The width field starts at 1 and appends keys: "2x34" adds 2 and 3, drops the x, and drops
    // the 4 as a fourth digit, giving 123.
    EXPECT_EQ(width->text(), QStringLiteral("123"));
    width->setText(QStringLiteral("4"));
    EXPECT_EQ(dialog.previewPen().width(), 4);
    // A width of 4 makes the right and bottom preview sides 4 px thick.
    EXPECT_EQ(child<QWidget>(dialog, "sRight")->geometry(), QRect(77, 32, 4, 65));
    EXPECT_EQ(child<QWidget>(dialog, "sBottom")->geometry(), QRect(16, 93, 65, 4));
    width->clear();
    // An empty width falls back to a 1 px pen.
    EXPECT_EQ(dialog.previewPen().width(), 1);
    // Width 0 and the InsideFrame style must survive a load and commit unchanged.
    dialog.frame() = {true, false, false, true, report::FrameStyle::InsideFrame, 0x00FF00, 0};
    dialog.FormShow();
    dialog.Button1Click();
    EXPECT_EQ(dialog.frame(), (report::Frame{true, false, false, true, report::FrameStyle::InsideFrame, 0x00FF00, 0}));
    report::Frame copy;
    CopyFrame(dialog.frame(), copy);
    EXPECT_EQ(copy, dialog.frame());
}

class ShortDateReportPageTest : public ReportPageTest {
protected:
    // The default chain switched to short dates, which gives fewer levels.
    static GroupingChain shortChain() {
        GroupingChain chain = defaultGroupingChain();
        toShortDateFormat(chain);
        return chain;
    }
    ShortDateReportPageTest() : ReportPageTest(shortChain()) {}
};

TEST_F(ShortDateReportPageTest, TabsEndAtTaskAndLevelsNineAndTenStayHidden) {
    auto* tabs = find<QTabBar>("ReportDataTabs");
    ASSERT_EQ(tabs->count(), 8);
    // The first level becomes Date and the chain ends at level 8, Task.
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("1: Date"));
    EXPECT_EQ(tabs->tabText(7), QStringLiteral("8: Task"));
    page_.ApplyReportPage();
    // Levels beyond the chain are applied with zero-height bands.
    EXPECT_EQ(fixture_.report.level(9).header->height, 0);
    EXPECT_EQ(fixture_.report.level(10).subtotal->height, 0);
}

} // namespace
} // namespace kn::testing
