/*
 * The report settings page. Report-wide values reach the controls through readReportPage and
 * showPage, and return through pageValues to applyReportPage. levels_ holds one TLevelSettings for
 * each grouping level, edited through the level tabs, the two level check boxes, the shift field
 * and the data sample panels. selectedTab_ ties each edit to the level on show. setGuarded marks
 * check-box changes made by the code, so their handlers do not store them into levels_. The
 * buttons apply the page and then preview, save or load the template through the given services.
 */
#include "reporter/report/qt/report_page.h"

#include "platform/qt/guarded_action.h"
#include "platform/qt/named_widget.h"
#include "reporter/report/display_log_source.h"
#include "reporter/report/qt/format_sample_panel.h"
#include "reporter/report/report_template.h"
#include "reporter/views/state/qt/view_state.h"
#include "toolkit/table/scoped_selection.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

namespace kn {

namespace {

std::string utf8(const QString& text) {
    return text.toStdString();
}

QString fromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

// True only while setGuarded is setting the box.
bool isGuarded(const QCheckBox* box) {
    return box->property("tag").toInt() == 1;
}

// The data set stays attached to the design for one run of the preview.
class AttachedDataSet {
public:
    // Attaches the data set on construction and detaches it on destruction, including when the
    // preview exits by an exception.
    AttachedDataSet(QuickRep1& report, const report::ReportDataSource& source) : report_(report) {
        report_.setDataSet(&source);
    }
    ~AttachedDataSet() { report_.setDataSet(nullptr); }
    AttachedDataSet(const AttachedDataSet&) = delete;
    AttachedDataSet& operator=(const AttachedDataSet&) = delete;

private:
    QuickRep1& report_;
};

} // namespace

ReportPage::ReportPage(ViewState& state, QuickRep1& report, ReportPageServices services, QWidget* parent)
    : QWidget(parent), state_(state), report_(report), services_(std::move(services)) {
    named(this, "TabSheet3");
    createPages();
    // services_ was moved in above; its format dialogs now move on into the popup.
    popup_ = new ReportPopup(*this, std::move(services_.formatDialogs));
    for (const auto& [name, panel] : samples_) {
        // A right-click on any sample panel prepares the popup with the global point and then
        // opens its menu there.
        connect(panel, &QWidget::customContextMenuRequested, this, [this, panel](QPoint point) {
            const QPoint global = panel->mapToGlobal(point);
            popup_->ReportPopupPopup(global);
            popup_->menu().popup(global);
        });
    }
    // Fills levels_ from the design before any tab change, which dereferences the level fonts.
    for (int level = 1; level <= QuickRep1::kLevelCount; ++level) {
        ReadLevelSettings(level);
    }
    connect(GenerateReport, &QPushButton::clicked, this, guarded(this, &ReportPage::GenerateReportClick));
    connect(SaveReport, &QPushButton::clicked, this, guarded(this, &ReportPage::SaveReportClick));
    connect(LoadReport, &QPushButton::clicked, this, guarded(this, &ReportPage::LoadReportClick));
    connect(CheckDataBands, &QCheckBox::toggled, this, [this] { CheckDataBandsClick(); });
    connect(CheckDataTotalOnly, &QCheckBox::toggled, this, [this] { CheckDataTotalOnlyClick(); });
    connect(ReportDataLevelShift, &QLineEdit::editingFinished, this, [this] { ReportDataLevelShiftExit(); });
    connect(DetailsShift, &QLineEdit::editingFinished, this, [this] { DetailsShiftExit(); });
    // Runs the change only for a tab other than the one already selected; rebuildLevelTabs blocks
    // this signal and makes its own calls.
    connect(ReportDataTabs, &QTabBar::currentChanged, this, [this](int tab) {
        if (tab != selectedTab_) {
            runGuarded(this, [this, tab] { ReportDataTabsChange(tab); });
        }
    });
}

// Returns nullptr for an unknown name; showPage, pageValues and the tab change use the result
// without a check.
FormatSamplePanel* ReportPage::sample(const std::string& name) const {
    const auto found = samples_.find(name);
    return found == samples_.end() ? nullptr : found->second;
}

QWidget* ReportPage::currentSettingsPage() const {
    return ReportPageControl->currentWidget();
}

void ReportPage::SetReportBands() {
    kn::SetReportBands(report_, state_.display.keyFieldNames(), state_.display.groupingDepth());
    SetReportPage();
}

void ReportPage::ReadLevelSettings(int level) {
    levels_[static_cast<std::size_t>(level - 1)] = kn::ReadLevelSettings(report_, level);
}

void ReportPage::SetReportPage() {
    // The levels are re-read after the page is shown and before the tabs are rebuilt, so the first
    // tab shows the design's current settings.
    showPage(readReportPage(report_, lastAppliedInterval_));
    for (int level = 1; level <= QuickRep1::kLevelCount; ++level) {
        ReadLevelSettings(level);
    }
    rebuildLevelTabs();
}

// The tabs are made anew with none selected; selecting the first runs the tab change, which
// then runs once more for it.
void ReportPage::rebuildLevelTabs() {
    {
        const QSignalBlocker quiet(ReportDataTabs);
        // With no tab selected, the next tab change stores no shift, so the old field text is not
        // written onto a rebuilt level.
        selectedTab_ = -1;
        while (ReportDataTabs->count() > 0) {
            ReportDataTabs->removeTab(0);
        }
        for (const std::string& caption :
             levelTabCaptions(state_.display.keyFieldNames(), state_.display.groupingDepth())) {
            ReportDataTabs->addTab(fromUtf8(caption));
        }
        ReportDataTabs->setCurrentIndex(0);
    }
    if (ReportDataTabs->count() > 0) {
        // The second call stores the shift that the first one displayed, which makes the first
        // level's subtotal shift equal its title shift.
        ReportDataTabsChange(0);
        ReportDataTabsChange(0);
    }
}

void ReportPage::showPage(const ReportPageValues& page) {
    ReportInterval->setText(fromUtf8(page.interval));
    CheckShowTime->setChecked(page.showTime);
    CheckShowRate->setChecked(page.showRate);
    CheckShowColummnHeader->setChecked(page.showColumnHeader);
    TextTimeHeader->setText(fromUtf8(page.timeHeader));
    TextRateHeader->setText(fromUtf8(page.rateHeader));
    sample("PanelColummns")->setSample(page.columns);
    CheckReportTitle->setChecked(page.showTitle);
    TextTitle->setText(fromUtf8(page.titleText));
    sample("PanelTitle")->setSample(page.title);
    CheckShowInfo->setChecked(page.showInfo);
    sample("PanelInfo")->setSample(page.info);
    CheckShowDescription->setChecked(page.showDescription);
    DescriptionMemo->setPlainText(fromUtf8(page.description));
    sample("PanelDescription")->setSample(page.descriptionSample);
    CheckShowSummary->setChecked(page.showSummary);
    sample("PanelSummary")->setSample(page.summary);
    sample("PanelSummaryTime")->setSample(page.summaryTime);
    sample("PanelSummaryRate")->setSample(page.summaryRate);
    CheckPageHeader->setChecked(page.showPageHeader);
    TextHeader->setText(fromUtf8(page.header.text));
    HeaderCheckPage->setChecked(page.header.page);
    HeaderCheckDate->setChecked(page.header.date);
    HeaderCheckTime->setChecked(page.header.time);
    sample("PanelHeader")->setSample(page.headerSample);
    CheckPageFooter->setChecked(page.showPageFooter);
    TextFooter->setText(fromUtf8(page.footer.text));
    FooterCheckPage->setChecked(page.footer.page);
    FooterCheckDate->setChecked(page.footer.date);
    FooterCheckTime->setChecked(page.footer.time);
    sample("PanelFooter")->setSample(page.footerSample);
    CheckShowDetails->setChecked(page.showDetails);
    DetailsShift->setText(fromUtf8(page.detailsShift));
    sample("PanelDetailsTitle")->setSample(page.detailsTitle);
    sample("PanelDetailsTime")->setSample(page.detailsTime);
    sample("PanelDetailsRate")->setSample(page.detailsRate);
}

ReportPageValues ReportPage::pageValues() const {
    ReportPageValues page;
    page.interval = utf8(ReportInterval->text());
    page.showTitle = CheckReportTitle->isChecked();
    page.titleText = utf8(TextTitle->text());
    page.title = sample("PanelTitle")->sample();
    page.showInfo = CheckShowInfo->isChecked();
    page.info = sample("PanelInfo")->sample();
    page.showDescription = CheckShowDescription->isChecked();
    page.description = utf8(DescriptionMemo->toPlainText());
    page.descriptionSample = sample("PanelDescription")->sample();
    page.showPageHeader = CheckPageHeader->isChecked();
    page.header = {utf8(TextHeader->text()), HeaderCheckPage->isChecked(), HeaderCheckDate->isChecked(),
                   HeaderCheckTime->isChecked()};
    page.headerSample = sample("PanelHeader")->sample();
    page.showPageFooter = CheckPageFooter->isChecked();
    page.footer = {utf8(TextFooter->text()), FooterCheckPage->isChecked(), FooterCheckDate->isChecked(),
                   FooterCheckTime->isChecked()};
    page.footerSample = sample("PanelFooter")->sample();
    page.showTime = CheckShowTime->isChecked();
    page.showRate = CheckShowRate->isChecked();
    page.showColumnHeader = CheckShowColummnHeader->isChecked();
    page.timeHeader = utf8(TextTimeHeader->text());
    page.rateHeader = utf8(TextRateHeader->text());
    page.columns = sample("PanelColummns")->sample();
    page.showDetails = CheckShowDetails->isChecked();
    page.detailsShift = utf8(DetailsShift->text());
    page.detailsTitle = sample("PanelDetailsTitle")->sample();
    page.detailsTime = sample("PanelDetailsTime")->sample();
    page.detailsRate = sample("PanelDetailsRate")->sample();
    page.showSummary = CheckShowSummary->isChecked();
    page.summary = sample("PanelSummary")->sample();
    page.summaryTime = sample("PanelSummaryTime")->sample();
    page.summaryRate = sample("PanelSummaryRate")->sample();
    return page;
}

void ReportPage::ApplyReportPage() {
    // An emptied interval repairs itself like the other number fields.
    if (ReportInterval->text().isEmpty()) {
        // Written into the field before pageValues reads it.
        ReportInterval->setText(QStringLiteral("0"));
    }
    // With no dataScope service, the scope is empty.
    const std::string scope = services_.dataScope ? utf8(services_.dataScope()) : std::string();
    // The number of level tabs is passed as the count of levels in use. The returned interval is
    // kept for SetReportPage to read the page back with.
    lastAppliedInterval_ = applyReportPage(report_, pageValues(), levels_, ReportDataTabs->count(), scope);
}

void ReportPage::storeLevelShift() {
    // Nothing is stored while no level is selected, as after a tab rebuild.
    if (selectedTab_ < 0 || selectedTab_ >= QuickRep1::kLevelCount) {
        return;
    }
    TLevelSettings& level = levels_[static_cast<std::size_t>(selectedTab_)];
    // Both shifts take the same value, which keeps the subtotal caption's width rule in
    // ApplyLevelSettings consistent.
    level.TitleShift = numberFieldValue(utf8(ReportDataLevelShift->text()));
    level.SubtotalShift = level.TitleShift;
}

// The shift typed for the level being left is kept; the new level's settings are shown. The new
// tab counts as selected while its check boxes are set, so what their handlers store belongs to
// the level they show.
void ReportPage::ReportDataTabsChange(int newTab) {
    storeLevelShift();
    if (newTab < 0 || newTab >= QuickRep1::kLevelCount) {
        selectedTab_ = -1;
        return;
    }
    selectedTab_ = newTab;
    const TLevelSettings& level = levels_[static_cast<std::size_t>(newTab)];
    FormatSamplePanel* title = sample("PanelDataTitle");
    FormatSamplePanel* total = sample("PanelDataTotal");
    // Dereferences the font pointers, so every levels_ entry must come from ReadLevelSettings; a
    // default TLevelSettings has null fonts. The time and rate samples take the subtotal colour as
    // background.
    title->setSample({*level.TitleFont, level.TitleAlignment, level.TitleColor});
    total->setSample({*level.SubtotalFont, level.SubtotalAlignment, level.SubtotalColor});
    sample("PanelDataTime")->setSample({*level.TimeFont, level.TimeAlignment, total->sample().color});
    sample("PanelDataRate")->setSample({*level.RateFont, level.RateAlignment, total->sample().color});
    // Set before CheckDataBands: if the level is not shown, unchecking CheckDataBands clears
    // CheckDataTotalOnly without a guard, so the level's SubtotalOnly ends up stored as false.
    setGuarded(CheckDataTotalOnly, level.SubtotalOnly);
    setGuarded(CheckDataBands, level.Shown);
    ReportDataLevelShift->setText(QString::number(level.TitleShift));
}

// toggled runs its handler during setChecked, while the tag is 1, and only when the state actually
// changes.
void ReportPage::setGuarded(QCheckBox* box, bool checked) {
    box->setProperty("tag", 1);
    box->setChecked(checked);
    box->setProperty("tag", 0);
}

void ReportPage::CheckDataBandsClick() {
    // Only a user's click is stored. Turning the bands off always turns subtotal-only off as well.
    if (!isGuarded(CheckDataBands) && selectedTab_ >= 0) {
        levels_[static_cast<std::size_t>(selectedTab_)].Shown = CheckDataBands->isChecked();
    }
    if (!CheckDataBands->isChecked()) {
        CheckDataTotalOnly->setChecked(false);
    }
}

void ReportPage::CheckDataTotalOnlyClick() {
    if (!isGuarded(CheckDataTotalOnly) && selectedTab_ >= 0) {
        levels_[static_cast<std::size_t>(selectedTab_)].SubtotalOnly = CheckDataTotalOnly->isChecked();
    }
}

void ReportPage::ReportDataLevelShiftExit() {
    // An empty shift becomes 0, and the value is then stored for the selected level.
    if (ReportDataLevelShift->text().isEmpty()) {
        ReportDataLevelShift->setText(QStringLiteral("0"));
    }
    storeLevelShift();
}

// Only repaired here; pageValues reads the value.
void ReportPage::DetailsShiftExit() {
    if (DetailsShift->text().isEmpty()) {
        DetailsShift->setText(QStringLiteral("0"));
    }
}

// The preview of the records under the data tree's selected node. The display set's index,
// range and current row come back when the preview closes.
void ReportPage::GenerateReportClick() {
    // The page is applied first so that the preview uses it. Locals are destroyed in reverse
    // order: the data set is detached before the source is destroyed, and the selection is
    // restored last.
    ApplyReportPage();
    table::Table& table = state_.display.table();
    const table::ScopedSelection keep(table);
    // The custom index is selected before the tree range is set through the service.
    table.selectIndex(DisplayLog::kCustom);
    if (services_.setTreeRange) {
        services_.setTreeRange();
    }
    DisplayLogSource source(state_.display);
    const AttachedDataSet attached(report_, source);
    if (services_.showPreview) {
        services_.showPreview(report_.design(), source, report::runInfoAt(state_.clock.now(), state_.localeFormats));
    }
}

void ReportPage::SaveReportClick() {
    ApplyReportPage();
    // Applied first so that the template holds what the page shows.
    WriteReportTemplate(report_, services_.defaultTemplate);
}

void ReportPage::LoadReportClick() {
    // A missing default template makes the button do nothing.
    if (QFileInfo::exists(QFile::decodeName(services_.defaultTemplate.string().c_str()))) {
        loadTemplate(services_.defaultTemplate);
    }
}

void ReportPage::loadTemplate(const std::filesystem::path& file) {
    ReadReportTemplate(report_, file);
    table::Table& table = state_.display.table();
    // The bands are rebuilt under the custom index, and the index by start time is left selected
    // afterwards.
    table.selectIndex(DisplayLog::kCustom);
    SetReportBands();
    table.selectIndex(DisplayLog::kByTimeStart);
}

void ReportPage::TabSheet3Resize() {
    // Keeps a 48-pixel strip at the bottom for the buttons; the settings tabs fill the rest and
    // never get a negative height.
    const int buttonsHeight = 48;
    ReportPageControl->setGeometry(0, 0, width(), std::max(0, height() - buttonsHeight));
    // Generate is centred, with Save 20 px to its left and Load 20 px to its right. With a width
    // of 600 and 100-px buttons, they sit at 250, 130 and 370.
    const int top = height() - buttonsHeight + (buttonsHeight - GenerateReport->height()) / 2;
    const int left = (width() - GenerateReport->width()) / 2;
    GenerateReport->move(left, top);
    SaveReport->move(left - 20 - SaveReport->width(), top);
    LoadReport->move(left + GenerateReport->width() + 20, top);
}

void ReportPage::resizeEvent(QResizeEvent* event) {
    // The base handler runs first, then the controls are placed for the new size.
    QWidget::resizeEvent(event);
    TabSheet3Resize();
}

} // namespace kn
