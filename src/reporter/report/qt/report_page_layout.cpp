/*
 * Builds the report page's controls: eight settings pages in a side page control, plus the
 * Generate, Save and Load buttons. Each page is laid out by a local grid helper as captions on the
 * left and controls on the right. Every control gets an object name through named(). Every format
 * sample is registered by name in samples_, which is how sample() and the popup menu find it. The
 * create functions fill the member control pointers, so createPages must run before any method
 * that reads or writes those controls.
 */
#include "platform/qt/named_widget.h"
#include "reporter/report/qt/format_sample_panel.h"
#include "reporter/report/qt/report_page.h"
#include "reporter/report/qt/side_tab_bar.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabBar>
#include <QTabWidget>

namespace kn {

namespace {

// A settings page laid out as a column of captions on the left and their controls on the right.
class PageGrid {
public:
    // The grid becomes the page's layout. Column 0 holds the captions, and columns 1–2 hold the
    // controls; only column 2 stretches, so extra width goes to the right of the controls and they
    // keep their own widths.
    explicit PageGrid(QWidget* page) : grid_(new QGridLayout(page)) {
        grid_->setContentsMargins(16, 14, 16, 14);
        grid_->setHorizontalSpacing(10);
        grid_->setVerticalSpacing(9);
        grid_->setColumnMinimumWidth(0, 170); // captions line up from page to page
        grid_->setColumnStretch(2, 1);
    }

    // A caption, its control and an optional unit after it.
    void add(const QString& caption, QWidget* control, const QString& unit = {}) {
        // The caption is parented to the control's page, not to the grid, so it is deleted with
        // the page; the buddy link ties the caption to that control for keyboard focus.
        auto* label = new QLabel(caption, control->parentWidget());
        label->setBuddy(control);
        // Controls taller than 60 px get a top-aligned caption, so it sits beside the control's
        // first line instead of its middle; the description memo, fixed at 130 px, is such a
        // control.
        const bool tall = control->minimumHeight() > 60;
        label->setAlignment(Qt::AlignRight | (tall ? Qt::AlignTop : Qt::AlignVCenter));
        grid_->addWidget(label, row_, 0, tall ? Qt::AlignRight | Qt::AlignTop : Qt::Alignment());
        if (unit.isEmpty()) {
            // Without a unit the control spans both control columns but stays left-aligned,
            // keeping its own fixed width.
            grid_->addWidget(control, row_, 1, 1, 2, Qt::AlignLeft);
        } else {
            // With a unit, a row of control, unit label and stretch keeps the unit right after the
            // control, e.g. "7" followed by "px".
            auto* field = new QHBoxLayout;
            field->addWidget(control);
            field->addWidget(new QLabel(unit, control->parentWidget()));
            field->addStretch();
            grid_->addLayout(field, row_, 1, 1, 2);
        }
        ++row_;
    }
    // A control on its own, under the controls' column.
    void add(QWidget* control) { grid_->addWidget(control, row_++, 1, 1, 2, Qt::AlignLeft); }
    // An empty row of the given minimum height separates groups of controls; it uses up a row
    // index.
    void gap(int pixels) { grid_->setRowMinimumHeight(row_++, pixels); }
    // Stretches the row after the last one, so all rows stay packed at the top of the page.
    void end() { grid_->setRowStretch(row_, 1); }

private:
    QGridLayout* grid_;
    int row_ = 0;
};

QCheckBox* checkBox(QWidget* page, const char* name, const QString& caption, bool checked) {
    auto* box = named(new QCheckBox(caption, page), name);
    box->setChecked(checked);
    return box;
}

QLineEdit* lineEdit(QWidget* page, const char* name, const QString& text) {
    auto* edit = named(new QLineEdit(text, page), name);
    // One fixed width for every text field, so they line up on all pages.
    edit->setFixedWidth(320);
    return edit;
}

// The page is created without a parent; addTab in createPages reparents it to the page control.
QWidget* newPage(const char* name) {
    return named(new QWidget, name);
}

} // namespace

// With the custom policy, a right-click on the panel emits customContextMenuRequested instead of
// opening a default menu. A second sample with the same name would replace the first in samples_;
// the names used here are all distinct.
FormatSamplePanel* ReportPage::addSample(const char* name, QWidget* parent) {
    auto* panel = new FormatSamplePanel(name, parent);
    panel->setContextMenuPolicy(Qt::CustomContextMenu);
    samples_[name] = panel;
    return panel;
}

// "Interval:", "Details shift:" and "Level shift:" take up to three digits and nothing else.
QLineEdit* ReportPage::numberField(const char* name, const QString& text, QWidget* parent) {
    // The validator accepts 0 to 3 digits, so the field holds 0–999 or is empty; code reading
    // these fields has to cope with empty text. The validator is parented to the edit and is
    // deleted with it.
    auto* edit = named(new QLineEdit(text, parent), name);
    edit->setMaxLength(3);
    edit->setFixedWidth(48);
    edit->setAlignment(Qt::AlignRight);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), edit));
    return edit;
}

void ReportPage::createPages() {
    // The tab order fixes the page indexes: 0 is "Basic" and 7 is "Grouping Levels". The header
    // and footer pages come from one builder, called with false and then true.
    ReportPageControl = named(new SidePageControl(QSize(110, 30), this), "ReportPageControl");
    ReportPageControl->addTab(createBasicPage(), QStringLiteral("Basic"));
    ReportPageControl->addTab(createDescriptionPage(), QStringLiteral("Description"));
    ReportPageControl->addTab(createHeaderPage(false), QStringLiteral("Page Header"));
    ReportPageControl->addTab(createHeaderPage(true), QStringLiteral("Page Footer"));
    ReportPageControl->addTab(createColumnsPage(), QStringLiteral("Columns"));
    ReportPageControl->addTab(createDetailsPage(), QStringLiteral("Details"));
    ReportPageControl->addTab(createSummaryPage(), QStringLiteral("Summary"));
    ReportPageControl->addTab(createLevelsPage(), QStringLiteral("Grouping Levels"));
    ReportPageControl->setCurrentIndex(0);

    // The buttons are children of the page itself, not of any settings page. "Save as default" and
    // "Load default" start hidden, so only "Generate" is visible at first.
    GenerateReport = named(new QPushButton(QStringLiteral("Generate"), this), "GenerateReport");
    GenerateReport->setFixedSize(100, 28);
    SaveReport = named(new QPushButton(QStringLiteral("Save as default"), this), "SaveReport");
    SaveReport->setFixedSize(110, 28);
    SaveReport->hide();
    LoadReport = named(new QPushButton(QStringLiteral("Load default"), this), "LoadReport");
    LoadReport->setFixedSize(110, 28);
    LoadReport->hide();
}

QWidget* ReportPage::createBasicPage() {
    QWidget* page = newPage("TabSheetBasic");
    // The default of 7 matches lastAppliedInterval_'s initial value.
    ReportInterval = numberField("ReportInterval", QStringLiteral("7"), page);
    CheckReportTitle = checkBox(page, "CheckReportTitle", QStringLiteral("Show title"), true);
    TextTitle = lineEdit(page, "TextTitle", QStringLiteral("HeaderText"));
    CheckShowInfo = checkBox(page, "CheckShowInfo", QStringLiteral("Show data scope information"), true);
    PageGrid grid(page);
    grid.add(QStringLiteral("Interval:"), ReportInterval, QStringLiteral("px"));
    grid.gap(4);
    grid.add(CheckReportTitle);
    grid.add(QStringLiteral("Title text:"), TextTitle);
    grid.add(QStringLiteral("Title format sample:"), addSample("PanelTitle", page));
    grid.gap(4);
    grid.add(CheckShowInfo);
    grid.add(QStringLiteral("Data scope format sample:"), addSample("PanelInfo", page));
    grid.end();
    return page;
}

QWidget* ReportPage::createDescriptionPage() {
    QWidget* page = newPage("TabSheetDescription");
    CheckShowDescription = checkBox(page, "CheckShowDescription", QStringLiteral("Show description"), true);
    // The memo's fixed 130 px height makes PageGrid treat it as tall and top-align its
    // "Description:" caption.
    DescriptionMemo = named(new QPlainTextEdit(QStringLiteral("DescriptionMemo"), page), "DescriptionMemo");
    DescriptionMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    DescriptionMemo->setFixedSize(420, 130);
    PageGrid grid(page);
    grid.add(CheckShowDescription);
    grid.add(QStringLiteral("Description:"), DescriptionMemo);
    grid.add(QStringLiteral("Format sample:"), addSample("PanelDescription", page));
    grid.end();
    return page;
}

// Header and footer pages share this builder. The controls are made in locals and laid out first;
// then the conditional assignments after the grid store them into the header or footer member
// pointers, according to `footer`.
QWidget* ReportPage::createHeaderPage(bool footer) {
    QWidget* page = newPage(footer ? "TabSheetFooter" : "TabSheetHeader");
    QCheckBox* shown = checkBox(page, footer ? "CheckPageFooter" : "CheckPageHeader",
                                footer ? QStringLiteral("Show page footer") : QStringLiteral("Show page header"), true);
    QLineEdit* text = lineEdit(page, footer ? "TextFooter" : "TextHeader",
                               footer ? QStringLiteral("HeaderText") : QStringLiteral("TextHeader"));
    QCheckBox* pageNumber =
        checkBox(page, footer ? "FooterCheckPage" : "HeaderCheckPage", QStringLiteral("+ Page Number"), false);
    QCheckBox* date =
        checkBox(page, footer ? "FooterCheckDate" : "HeaderCheckDate", QStringLiteral("+ Current Date"), false);
    QCheckBox* time =
        checkBox(page, footer ? "FooterCheckTime" : "HeaderCheckTime", QStringLiteral("+ Current Time"), false);
    FormatSamplePanel* sample = addSample(footer ? "PanelFooter" : "PanelHeader", page);
    PageGrid grid(page);
    grid.add(shown);
    grid.add(QStringLiteral("Text:"), text);
    grid.add(pageNumber);
    grid.add(date);
    grid.add(time);
    grid.add(QStringLiteral("Format sample:"), sample);
    grid.end();
    (footer ? CheckPageFooter : CheckPageHeader) = shown;
    (footer ? TextFooter : TextHeader) = text;
    (footer ? FooterCheckPage : HeaderCheckPage) = pageNumber;
    (footer ? FooterCheckDate : HeaderCheckDate) = date;
    (footer ? FooterCheckTime : HeaderCheckTime) = time;
    return page;
}

QWidget* ReportPage::createColumnsPage() {
    QWidget* page = newPage("TabSheetColumns");
    CheckShowTime = checkBox(page, "CheckShowTime", QStringLiteral("Show time column"), true);
    CheckShowRate = checkBox(page, "CheckShowRate", QStringLiteral("Show rate column"), true);
    CheckShowColummnHeader = checkBox(page, "CheckShowColummnHeader", QStringLiteral("Show headers:"), true);
    TextTimeHeader = lineEdit(page, "TextTimeHeader", QStringLiteral("HeaderText"));
    TextRateHeader = lineEdit(page, "TextRateHeader", QStringLiteral("HeaderText"));
    // The sample name is used exactly as spelled; sample() and the popup look samples up by this
    // string.
    FormatSamplePanel* sample = addSample("PanelColummns", page);
    PageGrid grid(page);
    grid.add(CheckShowTime);
    grid.add(CheckShowRate);
    grid.gap(4);
    grid.add(CheckShowColummnHeader);
    grid.add(QStringLiteral("Time header text:"), TextTimeHeader);
    grid.add(QStringLiteral("Rate header text:"), TextRateHeader);
    grid.add(QStringLiteral("Format sample:"), sample);
    grid.end();
    return page;
}

QWidget* ReportPage::createDetailsPage() {
    QWidget* page = newPage("TabSheetDetails");
    CheckShowDetails = checkBox(page, "CheckShowDetails", QStringLiteral("Show details"), true);
    DetailsShift = numberField("DetailsShift", QStringLiteral("0"), page);
    PageGrid grid(page);
    grid.add(CheckShowDetails);
    grid.add(QStringLiteral("Details shift:"), DetailsShift, QStringLiteral("px"));
    grid.gap(4);
    grid.add(QStringLiteral("Title format sample:"), addSample("PanelDetailsTitle", page));
    grid.add(QStringLiteral("Time format sample:"), addSample("PanelDetailsTime", page));
    grid.add(QStringLiteral("Rate format sample:"), addSample("PanelDetailsRate", page));
    grid.end();
    return page;
}

QWidget* ReportPage::createSummaryPage() {
    QWidget* page = newPage("TabSheetSummary");
    // Unlike the other pages' "show" boxes, the summary starts unchecked.
    CheckShowSummary = checkBox(page, "CheckShowSummary", QStringLiteral("Show summary"), false);
    PageGrid grid(page);
    grid.add(CheckShowSummary);
    grid.gap(4);
    grid.add(QStringLiteral("Format sample:"), addSample("PanelSummary", page));
    grid.add(QStringLiteral("Time format sample:"), addSample("PanelSummaryTime", page));
    grid.add(QStringLiteral("Rate format sample:"), addSample("PanelSummaryRate", page));
    grid.end();
    return page;
}

QWidget* ReportPage::createLevelsPage() {
    QWidget* page = newPage("TabSheetLevels");
    // One set of level controls serves every grouping level. The tab bar below picks which level
    // they stand for, and the level samples' fonts and alignments are copied into that level's
    // settings.
    auto* settings = new QWidget(page);
    CheckDataBands = checkBox(settings, "CheckDataBands", QStringLiteral("Show this grouping level"), true);
    CheckDataTotalOnly =
        checkBox(settings, "CheckDataTotalOnly", QStringLiteral("Show subtotal only for this grouping level"), false);
    ReportDataLevelShift = numberField("ReportDataLevelShift", QStringLiteral("0"), settings);
    PageGrid grid(settings);
    grid.add(CheckDataBands);
    grid.add(CheckDataTotalOnly);
    grid.add(QStringLiteral("Level shift:"), ReportDataLevelShift, QStringLiteral("px"));
    grid.gap(4);
    grid.add(QStringLiteral("Title format sample:"), addSample("PanelDataTitle", settings));
    grid.add(QStringLiteral("Subtotal format sample:"), addSample("PanelDataTotal", settings));
    grid.add(QStringLiteral("Time format sample:"), addSample("PanelDataTime", settings));
    grid.add(QStringLiteral("Rate format sample:"), addSample("PanelDataRate", settings));
    grid.end();

    // The tabs sit under the settings with bold captions, at their natural width; scroll buttons
    // appear when the tabs outnumber the space.
    ReportDataTabs = named(new QTabBar(page), "ReportDataTabs");
    ReportDataTabs->setShape(QTabBar::RoundedSouth);
    ReportDataTabs->setExpanding(false);
    ReportDataTabs->setUsesScrollButtons(true);
    QFont bold = ReportDataTabs->font();
    bold.setBold(true);
    ReportDataTabs->setFont(bold);
    // One tab per grouping level (kLevelCount); every tab starts with the same caption.
    for (int tab = 0; tab < QuickRep1::kLevelCount; ++tab) {
        ReportDataTabs->addTab(QStringLiteral("Level 1: Year"));
    }
    // The settings take all spare height, and the tab bar stays pinned at the bottom.
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(settings, 1);
    column->addWidget(ReportDataTabs);
    return page;
}

} // namespace kn
