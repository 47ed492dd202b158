#pragma once

#include "platform/clock.h"
#include "platform/ini_file.h"
#include "platform/locale_formats.h"
#include "reporter/logstore/combined_log_source.h"
#include "reporter/logstore/editable_days.h"
#include "reporter/logstore/loading_feedback.h"
#include "reporter/logstore/record_store.h"
#include "reporter/views/display/display_log.h"
#include "reporter/views/state/qt/view_state.h"
#include "reporter/views/state/selection_views.h"

#include <QMainWindow>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

class QAction;
class QFileDialog;
class QMenu;

namespace kn {

class CalendarArea;
class DataTreeArea;
class ExportPage;
class ExportSources;
class FilterPage;
class GroupingOrderPage;
class LeftPanels;
class LogGridArea;
class QuickRep1;
class ReportPage;
class RecordEditing;
class StatusLine;
class TForm0;
class TForm3;
class TForm7;
class TotalsArea;
class TotalsPopup;

// The main window: a shell that creates the areas (header and status line, left column with
// calendar, grouping and filter pages and data tree, the pages on the right), owns the record
// store and the display set, and wires the areas to each other.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // The clock gives "today"; the locale formats are the user's short date and AM/PM texts.
    TForm1(TForm0& startupWindow, std::filesystem::path programDirectory, const Clock& clock,
           const LocaleFormats& localeFormats, QWidget* parent = nullptr);
    ~TForm1() override;

    // Loading step and restoring of the saved settings; returns the number of day log files loaded,
    // 0 when there was nothing to load and the program has been asked to end.
    int initForm1();
    // Start-up, after the loading: the filter dates from the records, "Creating indexes...",
    // today's calendar day, then the filter page, date format and grouping order from the
    // settings. Turns the initial-build switch on.
    void restoreViewSettings();
    // Start-up, last step: the first rebuild (the window opens in tree mode on the root), then
    // the initial-build switch goes off.
    void runFirstRebuild();

    // Asked when there is nothing to load: the program ends instead of entering its main loop.
    void requestTermination() { terminationRequested_ = true; }
    bool terminationRequested() const { return terminationRequested_; }

    const std::filesystem::path& programDirectory() const { return programDirectory_; }
    IniFile& settings() { return *settings_; }

    // The record store, created with the window and filled by the loading step.
    std::unique_ptr<LogRecords> LogRecordsStore;
    // The records the data tree groups: the record store's copy through the filter in force.
    std::unique_ptr<DisplayLog> displayLog;
    // The compaction age of the last consolidation; the record editor refuses the days it compacts.
    std::int64_t compactAfterDays = 30;
    // Runs the consolidation (start-up, and after every day file write); 0 when nothing was found.
    int consolidateLogs();

    TForm7* Form7 = nullptr; // the load and compaction options
    TForm3* Form3 = nullptr; // the record editor
    bool calculationSwitch = false;

    // What the areas share: mode, period, filter in force, switches.
    ViewState& viewState() { return *viewState_; }
    StatusLine& statusLine() { return *statusLine_; }
    CalendarArea& calendar() { return *calendar_; }
    GroupingOrderPage& groupingPage() { return *groupingPage_; }
    FilterPage& filterPage() { return *filterPage_; }
    DataTreeArea& dataTree() { return *dataTree_; }
    LeftPanels& leftPanels() { return *leftPanels_; }
    TotalsArea& totals() { return *totals_; }
    TotalsPopup& totalsPopup() { return *totalsPopup_; }
    LogGridArea& logGrid() { return *logGrid_; }
    ExportPage& exportPage() { return *exportPage_; }
    // The report design, whose grouping levels follow every rebuild, and its "Create Report" page.
    QuickRep1& report() { return *quickRep1_; }
    ReportPage& reportPage() { return *reportPage_; }
    // The open-file dialog the export page's and the report templates' browse buttons share; it
    // starts in the program directory and keeps the folder its last user left.
    QFileDialog& openFileDialog() { return *openFileDialog_; }
    // The report template save dialog: "Report templates", extension "knr", asks before it
    // overwrites; it starts in the folder of the template named in the settings, with its name.
    QFileDialog& templateSaveDialog() { return *templateSaveDialog_; }

    // Start-up, before the first rebuild: the template the settings name ("Templates/default.knr"
    // when none) is read into the report; a missing file is skipped, a damaged one is reported and
    // the report kept.
    void loadStartupTemplate();
    // "Open report template...": a template chosen with the shared open dialog is read and becomes
    // the one loaded at start.
    void Openreporttemplate1Click();
    // "Save report template...": the page applied, the report written to a file chosen with the
    // template save dialog, which becomes the one loaded at start.
    void Savereporttemplate1Click();

    // Record editing: the log grid's "Edit" (and double click), "Insert", "Delete", the data
    // tree's "Delete". Each change reaches both sets, its day log files and the combined log file.
    void Edit1Click();
    void Insert1Click();
    void Delete1Click();
    void Delete2Click();
    // "Undo" in both menus: the last record operation, reverted through the same checks and writes.
    void Undo1Click();

public slots:
    void aExitExecute();
    void Help1Click();
    void Options1Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    // FormResize: the header fits its text to the new width.
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    bool FormCloseQuery();
    void FormClose();

    void createMenus();
    void createAreas();
    QWidget* createRightPages(QWidget* parent);
    void keepPanelColours();
    // A chart that comes back into view in calendar-day mode is filled by the calendar click.
    void fillShownChart();

    void createTemplateSaveDialog();
    void rememberTemplate(const QString& file);

    void createRecordEditing();
    void connectRecordEditing();
    void afterDayWrites();
    void showEditorMessage(const char* text, bool warning);
    // The log grid's current record, unless there is none or it is compacted (then compactedMessage
    // is shown).
    struct GridRecord {
        std::string id;
        table::RowId storeRow;
        bool treeMode;
    };
    std::optional<GridRecord> currentGridRecord(const char* compactedMessage);
    // Whether the day's file may be written now: not loaded from its compacted file (else
    // compactedMessage), and not today while the tracker runs (else M6).
    bool dayMayChange(table::RowId storeRow, const char* compactedMessage);
    // The grid's data set goes to the record with the id, or to its first row.
    static void selectTask(table::Table& shown, const std::string& taskId);

    TForm0& startupWindow_;
    std::filesystem::path programDirectory_;
    const Clock& clock_;
    std::unique_ptr<IniFile> settings_;
    bool terminationRequested_ = false;
    std::unique_ptr<LoadingObserver> loadingObserver_;
    std::unique_ptr<LoadingFeedback> loadingFeedback_;
    std::vector<CombinedLogSource> combinedLogSources_;
    std::filesystem::path combinedLogPath_;
    // The days the editor may write: of the consolidation the store was loaded from.
    EditableDays editableDays_;
    LoadRange lastLoadRange_;
    std::vector<Date> lastCompactedDays_;
    std::unique_ptr<RecordEditing> recordEditing_;
    std::mt19937 random_{std::random_device{}()}; // seeded at start-up, for new task-instance ids

    // The totals, log grid and Gantt chart as selections reach them.
    std::unique_ptr<SelectionViews> selectionViews_;
    std::unique_ptr<ViewState> viewState_;
    StatusLine* statusLine_ = nullptr;
    CalendarArea* calendar_ = nullptr;
    GroupingOrderPage* groupingPage_ = nullptr;
    FilterPage* filterPage_ = nullptr;
    DataTreeArea* dataTree_ = nullptr;
    LeftPanels* leftPanels_ = nullptr;
    TotalsArea* totals_ = nullptr;
    TotalsPopup* totalsPopup_ = nullptr;
    LogGridArea* logGrid_ = nullptr;
    std::unique_ptr<ExportSources> exportSources_;
    QFileDialog* openFileDialog_ = nullptr;
    QFileDialog* templateSaveDialog_ = nullptr;
    ExportPage* exportPage_ = nullptr;
    std::unique_ptr<QuickRep1> quickRep1_;
    ReportPage* reportPage_ = nullptr;
};

} // namespace kn
