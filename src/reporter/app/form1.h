#pragma once

#include "platform/ini_file.h"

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
class QTreeWidget;

namespace kn {

class TForm0;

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
    QTreeWidget* CustomLogTree = nullptr;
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
};

} // namespace kn
