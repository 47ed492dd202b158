#include "reporter/app/form1.h"

#include "reporter/app/startup_loading_observer.h"
#include "reporter/app/startup_window.h"
#include "reporter/logstore/ui/options_dialog.h"
#include "shared/shell_open_file.h"

#include <QCalendarWidget>
#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <chrono>
#include <cstdlib>

namespace kn {

TForm1::TForm1(TForm0& startupWindow, std::filesystem::path programDirectory, QWidget* parent)
    : QMainWindow(parent), startupWindow_(startupWindow), programDirectory_(std::move(programDirectory)) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Kestrin Reporter"));
    resize(723, 555);
    setMinimumSize(670, 555);

    createMenus();
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    createTopBar(central);
    Splitter1 = new QSplitter(Qt::Horizontal, central);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->addWidget(createLeftColumn(Splitter1));
    Splitter1->addWidget(createRightPages(Splitter1));
    Splitter1->setChildrenCollapsible(false);
    Splitter1->setStretchFactor(1, 1);
    layout->addWidget(Panel3);
    layout->addWidget(Splitter1, 1);
    setCentralWidget(central);
    createStatusBar();

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    FormCreate();
    Form7 = new TForm7(this);
}

TForm1::~TForm1() = default;

void TForm1::FormCreate() {
    keepPanelColours();
    settings_ = std::make_unique<IniFile>(programDirectory_ / "kestrin.ini");
    calculationSwitch = true;
    LogRecordsStore = std::make_unique<LogRecords>(calculationSwitch);
    loadingObserver_ = std::make_unique<StartupLoadingObserver>(startupWindow_, *this);
    loadingFeedback_ = std::make_unique<LoadingFeedback>(*loadingObserver_);
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet4), false);
    LogCalendar->setSelectedDate(QDate::currentDate());
    logViewMode = LogViewMode::CalendarDay;
    std::srand(static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count()));
    SortTree->expandAll();
    curFilter = std::make_unique<TCurFilter>();
    PageControl1->setCurrentWidget(TabSheet1);
    createAnalysisViews();
}

void TForm1::aExitExecute() { close(); }

void TForm1::Options1Click() { Form7->execute(settings()); }

void TForm1::Help1Click() {
    const QString folder = QString::fromStdString(programDirectory_.string());
    const QString helpFile = QDir(folder).filePath(QStringLiteral("Help/kestrin.chm"));
    if (QFileInfo::exists(helpFile)) {
        ShellOpenFile(helpFile, QString(), folder, 5);
    }
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (FormCloseQuery()) {
        FormClose();
        event->accept();
    } else {
        event->ignore();
    }
}

bool TForm1::FormCloseQuery() {
    // Loaded records are discarded; day files were written when records changed.
    LogRecordsStore->table().clear();
    return true;
}

void TForm1::FormClose() {
    // Every settings write reached the disk when it was made, so only the objects go.
    curFilter.reset();
    settings_.reset();
}

} // namespace kn
