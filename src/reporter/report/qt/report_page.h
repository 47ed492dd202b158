#pragma once

#include "reporter/report/grouping_levels.h"
#include "reporter/report/qt/report_popup.h"
#include "reporter/report/quick_rep.h"
#include "reporter/report/report_page_values.h"
#include "toolkit/report/data_source.h"
#include "toolkit/report/paginator.h"

#include <QString>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabBar;
class QTabWidget;

namespace kn {

class FormatSamplePanel;
struct ViewState;

// What the page needs from the rest of the window for "Generate".
struct ReportPageServices {
    // Restricts the display set to the data tree's selected node (CustomTreeSetRange).
    std::function<void()> setTreeRange;
    // The data-scope text of the title's child band (GetDataScopeStr).
    std::function<QString()> dataScope;
    // Shows the report modally; the engine's preview in the program.
    std::function<void(report::ReportDesign&, report::ReportDataSource&, report::RunInfo)> showPreview;
    // The font, colour and frame dialogs of the formatting commands.
    FormatDialogs formatDialogs;
    // The template "Save as default" writes and "Load default" reads ("report.knr" in the program's
    // folder).
    std::filesystem::path defaultTemplate;
};

// The "Create Report" page: a two-way view of the report design. SetReportPage reads the design
// into the controls, ApplyReportPage writes them back; the grouping levels go through the level
// settings table, one level at a time by the level tabs.
class ReportPage : public QWidget {
    Q_OBJECT
public:
    ReportPage(ViewState& state, QuickRep1& report, ReportPageServices services, QWidget* parent = nullptr);

    // Re-lays the grouping levels from the display set's key, then reads the page.
    void SetReportBands();
    void SetReportPage();
    void ApplyReportPage();
    void ReadLevelSettings(int level);
    // Runs before the level tab changes to `newTab`, while the old one is still selected.
    void ReportDataTabsChange(int newTab);
    void GenerateReportClick();
    // "Save as default": the page applied, the design written to the default template.
    void SaveReportClick();
    // "Load default": the default template read, when there is one.
    void LoadReportClick();
    // Reads a template into the design and re-lays the grouping levels, which reads the page
    // again; the display set is left on its index "ByTimeStart". A template that cannot be read
    // throws and leaves the design and the page as they were.
    void loadTemplate(const std::filesystem::path& file);
    void CheckDataBandsClick();
    void CheckDataTotalOnlyClick();
    void ReportDataLevelShiftExit();
    void DetailsShiftExit();
    void TabSheet3Resize();

    QuickRep1& report() { return report_; }
    LevelSettingsTable& levelSettings() { return levels_; }
    // The grouping level of the selected level tab (1-based); 0 when none is selected.
    int selectedLevel() const { return selectedTab_ + 1; }
    // A format sample by its name ("PanelTitle", "PanelDataRate", ...).
    FormatSamplePanel* sample(const std::string& name) const;
    // The settings page shown in the page control.
    QWidget* currentSettingsPage() const;
    // The format samples' popup menu.
    ReportPopup& reportPopup() { return *popup_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void createPages();
    QWidget* createBasicPage();
    QWidget* createDescriptionPage();
    QWidget* createHeaderPage(bool footer);
    QWidget* createColumnsPage();
    QWidget* createDetailsPage();
    QWidget* createSummaryPage();
    QWidget* createLevelsPage();
    FormatSamplePanel* addSample(const char* name, QWidget* parent);
    QLineEdit* numberField(const char* name, const QString& text, QWidget* parent);
    void setGuarded(QCheckBox* box, bool checked);
    void showPage(const ReportPageValues& page);
    ReportPageValues pageValues() const;
    void rebuildLevelTabs();
    void storeLevelShift();

    ViewState& state_;
    QuickRep1& report_;
    ReportPageServices services_;
    LevelSettingsTable levels_;
    int selectedTab_ = -1;
    int lastAppliedInterval_ = 7;
    std::map<std::string, FormatSamplePanel*> samples_;
    ReportPopup* popup_ = nullptr;

    QTabWidget* ReportPageControl = nullptr;
    QPushButton* GenerateReport = nullptr;
    QPushButton* SaveReport = nullptr;
    QPushButton* LoadReport = nullptr;
    // "Basic"
    QLineEdit* ReportInterval = nullptr;
    QCheckBox* CheckReportTitle = nullptr;
    QLineEdit* TextTitle = nullptr;
    QCheckBox* CheckShowInfo = nullptr;
    // "Description"
    QCheckBox* CheckShowDescription = nullptr;
    QPlainTextEdit* DescriptionMemo = nullptr;
    // "Page Header", "Page Footer"
    QCheckBox* CheckPageHeader = nullptr;
    QLineEdit* TextHeader = nullptr;
    QCheckBox* HeaderCheckPage = nullptr;
    QCheckBox* HeaderCheckDate = nullptr;
    QCheckBox* HeaderCheckTime = nullptr;
    QCheckBox* CheckPageFooter = nullptr;
    QLineEdit* TextFooter = nullptr;
    QCheckBox* FooterCheckPage = nullptr;
    QCheckBox* FooterCheckDate = nullptr;
    QCheckBox* FooterCheckTime = nullptr;
    // "Columns"
    QCheckBox* CheckShowTime = nullptr;
    QCheckBox* CheckShowRate = nullptr;
    QCheckBox* CheckShowColummnHeader = nullptr;
    QLineEdit* TextRateHeader = nullptr;
    QLineEdit* TextTimeHeader = nullptr;
    // "Details"
    QCheckBox* CheckShowDetails = nullptr;
    QLineEdit* DetailsShift = nullptr;
    // "Summary"
    QCheckBox* CheckShowSummary = nullptr;
    // "Grouping Levels"
    QCheckBox* CheckDataBands = nullptr;
    QCheckBox* CheckDataTotalOnly = nullptr;
    QLineEdit* ReportDataLevelShift = nullptr;
    QTabBar* ReportDataTabs = nullptr;
};

} // namespace kn
