#pragma once

#include "platform/clock.h"
#include "platform/ini_file.h"
#include "reporter/logstore/combined_log_source.h"
#include "reporter/logstore/loading_feedback.h"
#include "reporter/logstore/record_store.h"
#include "reporter/views/form1_views.h" // analysis views

#include <QMainWindow>

#include <memory>

class QAction;
class QCalendarWidget;
class QCheckBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QSplitter;
class QStatusBar;
class QTabWidget;
class QTableView;
class QTreeView;
class QTreeWidget;

namespace kn {

class TForm0;
class TForm7;

// The projects and tasks of the filter in force, named by the status line.
struct TCurFilter {
    QStringList projects;
    QStringList tasks;
};

enum class LogViewMode { CalendarDay, Tree };

// The main window. Its handlers are defined in one file per area; domain logic lives in
// plain classes of the folders below reporter/.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    TForm1(TForm0& startupWindow, std::filesystem::path programDirectory, QWidget* parent = nullptr);
    ~TForm1() override;

    // Loading step and restoring of the saved settings; returns the number of day log files loaded,
    // 0 when there was nothing to load and the program has been asked to end.
    int initForm1();

    // Asked when there is nothing to load: the program ends instead of entering its main loop.
    void requestTermination() { terminationRequested_ = true; }
    bool terminationRequested() const { return terminationRequested_; }

    const std::filesystem::path& programDirectory() const { return programDirectory_; }
    IniFile& settings() { return *settings_; }

    // The record store, created with the window and filled by the loading step.
    std::unique_ptr<LogRecords> LogRecordsStore;
    // The compaction age of the last consolidation; the record editor refuses the days it compacts.
    std::int64_t compactAfterDays = 30;
    // Runs the consolidation (start-up, and after every day file write); 0 when nothing was found.
    int consolidateLogs();

    TForm7* Form7 = nullptr; // the load and compaction options

    // Program-wide switches.
    bool calculationSwitch = false;
    bool initialBuildSwitch = false;
    LogViewMode logViewMode = LogViewMode::CalendarDay;
    std::unique_ptr<TCurFilter> curFilter;

    // Menu
    QMenu* File1 = nullptr;
    QAction* Options1 = nullptr;
    QAction* Savereporttemplate1 = nullptr;
    QAction* Openreporttemplate1 = nullptr;
    QAction* Exit1 = nullptr;
    QMenu* View1 = nullptr;
    QAction* Showtotalschart1 = nullptr;
    QAction* ShowllogGanntchart1 = nullptr;
    QAction* Help1 = nullptr;

    // Top bar
    QFrame* Panel3 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* DBText1 = nullptr;

    // Left column
    QSplitter* Splitter1 = nullptr;
    QFrame* Panel1 = nullptr;
    QFrame* Panel5 = nullptr;
    QCalendarWidget* LogCalendar = nullptr;
    QFrame* Panel2 = nullptr;
    QFrame* Panel6 = nullptr;
    QFrame* Panel13 = nullptr;
    QLabel* Panel12 = nullptr;
    QTabWidget* pcDataHandling = nullptr;
    QFrame* Panel11 = nullptr;
    QLabel* Panel10 = nullptr;
    QTreeView* CustomLogTree = nullptr; // a DataTreeView over the tree model
    QMenu* TreePopup = nullptr;

    // "Grouping order" tab
    QTreeWidget* SortTree = nullptr;
    QPushButton* SortUp = nullptr;
    QPushButton* SortDown = nullptr;
    QGroupBox* DateFormatGroup = nullptr;
    QRadioButton* RadioDateExpanded = nullptr;
    QRadioButton* RadioDateShort = nullptr;
    QPushButton* Button4 = nullptr;

    // "Filter settings" tab
    QCheckBox* CheckerFromTo = nullptr;
    QLabel* LabelFrom = nullptr;
    QLabel* LabelTo = nullptr;
    QDateEdit* FilterFrom = nullptr;
    QDateEdit* FilterTo = nullptr;
    QCheckBox* CheckerProjects = nullptr;
    QLabel* LabelProjects = nullptr;
    QLineEdit* FilterProjects = nullptr;
    QPushButton* Button2 = nullptr;
    QCheckBox* CheckerTasks = nullptr;
    QLabel* LabelTasks = nullptr;
    QLineEdit* FilterTasks = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* StartQueryButton = nullptr;

    // Right pages
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr; // "View Totals"
    QTableView* DBGrid2 = nullptr;
    QTabWidget* TabControl1 = nullptr;
    QFrame* DBChart1 = nullptr;
    QWidget* TabSheet2 = nullptr; // "View Log"
    QTableView* DBGrid1 = nullptr;
    QFrame* Panel4 = nullptr;
    QFrame* DBChart2 = nullptr;
    QScrollBar* ScrollBar1 = nullptr;
    QWidget* TabSheet4 = nullptr; // "Maket", its tab hidden
    QWidget* TabSheet3 = nullptr; // "Create Report"
    QWidget* TabSheet5 = nullptr; // "Data Export"

    // Bottom
    QStatusBar* StatusBar1 = nullptr;
    QLabel* StatusPanel0 = nullptr;
    QLabel* StatusPanel1 = nullptr;

public slots:
    void aExitExecute();
    void Help1Click();
    void Options1Click();

    // ==== Analysis views: display set, grouping order and filter, data tree, calendar and status
    // line. Bodies in reporter/views/form1_*.cpp; the logic they call lives in reporter/views.
public:
    // Makes the display set and the tree model and connects the left column's handlers.
    // Called once at creation, when the record store exists; a second call does nothing.
    void createAnalysisViews();
    // Start-up, after the loading: the filter dates from the records, "Creating indexes...",
    // today's calendar day, then the filter page, date format and grouping order from the
    // settings. Turns the initial-build switch on.
    void restoreViewSettings();
    // Start-up, last step: the first rebuild (the window opens in tree mode on the root), then
    // the initial-build switch goes off.
    void runFirstRebuild();

    std::unique_ptr<DisplayLog> displayLog;
    // The totals, log grid and Gantt chart as selections reach them (until those views exist,
    // a summary that keeps the period and the total time).
    std::unique_ptr<SelectionViews> selectionViews;
    // Set by the report: re-lays its grouping bands when the grouping key changes.
    std::function<void()> relayReportBands;
    Period period;
    QString headerText; // the full text last put into Label1
    LocaleFormats localeFormats;
    const Clock* clock = nullptr; // "today" for the calendar captions; the system clock unless set
    DataTreeModel* customLogTreeModel = nullptr;
    TForm5* Form5 = nullptr;

    // Grouping order and filter pages
    void StartQueryButtonClick();
    void SortUpClick();
    void SortDownClick();
    void SortTreeDragDrop(QTreeWidgetItem* target);
    void SortTreeCollapsing(QTreeWidgetItem* item);
    void RadioDateShortClick();
    void RadioDateExpandedClick();
    void CheckerFromToClick();
    void CheckerProjectsClick();
    void CheckerTasksClick();
    void Button2Click();
    void Button3Click();
    void FillProjects(QStringList& list);
    void FillTasks(QStringList& list, const QStringList& projects);
    void FillTasksOne(QStringList& list, const QString& project);
    // The display set's current record's text of grouping-key field `level` (1-based).
    QString KeyFieldText(int level) const;

    // Data tree, calendar, status line, left panels
    void CustomLogTreeChange();
    void CustomTreeSetRange();
    void CustomLogTreeEnter();
    void Expandall1Click();
    void Collapseall1Click();
    void LogCalendarClick();
    // Marks the days with records of the calendar's shown month and its neighbours in bold.
    void LogCalendarGetMonthInfo();
    void ShowStatusInfo();
    QString GetDataScopeStr();
    void Panel2Click();
    void Panel10Click();
    void Panel12Click();
    void Panel9MouseDown(QWidget* panel);
    void Panel9MouseUp(QWidget* panel);

private:
    LogRecords& recordStore();
    GroupingChain sortTreeChain() const;
    void setSortTreeChain(const GroupingChain& chain, int current);
    FilterSettings filterSettingsFromPage() const;
    void showProgress(const QString& text);
    void showTotalTime(std::optional<double> seconds);
    void connectAnalysisViews();
    // ==== end of analysis views

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    bool FormCloseQuery();
    void FormClose();

    void createMenus();
    void createTopBar(QWidget* parent);
    QWidget* createLeftColumn(QWidget* parent);
    QWidget* createGroupingOrderPage();
    QWidget* createFilterPage();
    QWidget* createRightPages(QWidget* parent);
    void createStatusBar();
    void keepPanelColours();

    TForm0& startupWindow_;
    std::filesystem::path programDirectory_;
    std::unique_ptr<IniFile> settings_;
    bool terminationRequested_ = false;
    std::unique_ptr<LoadingObserver> loadingObserver_;
    std::unique_ptr<LoadingFeedback> loadingFeedback_;
    std::vector<CombinedLogSource> combinedLogSources_;
    std::filesystem::path combinedLogPath_;
};

} // namespace kn
