#include "reporter/app/form1.h"
#include "reporter/app/startup_loading_observer.h"
#include "reporter/app/startup_window.h"
#include "reporter/export/export_services.h"
#include "reporter/logstore/load_settings.h"
#include "reporter/logstore/record_editing.h"
#include "reporter/logstore/ui/options_dialog.h"
#include "reporter/report/quick_rep.h"
#include "reporter/views/status/qt/status_line.h"
#include "shared/shell_open_file.h"

#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>

namespace kn {

TForm1::TForm1(TForm0& startupWindow, std::filesystem::path programDirectory, const Clock& clock,
               const LocaleFormats& localeFormats, QWidget* parent)
    : QMainWindow(parent), startupWindow_(startupWindow), programDirectory_(std::move(programDirectory)),
      clock_(clock) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Kestrin Reporter"));
    resize(723, 555);
    setMinimumSize(670, 555);
    FormCreate();
    viewState_ = std::make_unique<ViewState>(*LogRecordsStore, *displayLog, clock_, localeFormats);
    LogRecordsStore->table().setLocaleFormats(localeFormats);
    displayLog->table().setLocaleFormats(localeFormats);

    createAreas();
    createMenus();
    createRecordEditing();
    connectRecordEditing();
    keepPanelColours();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    Form7 = new TForm7(this);
}

// The areas' models observe the record store and the display set, so the areas go before them.
TForm1::~TForm1() {
    delete takeCentralWidget();
}

void TForm1::FormCreate() {
    settings_ = std::make_unique<IniFile>(settingsFilePath(programDirectory_));
    calculationSwitch = true;
    LogRecordsStore = std::make_unique<LogRecords>(calculationSwitch);
    displayLog = std::make_unique<DisplayLog>(calculationSwitch);
    loadingObserver_ = std::make_unique<StartupLoadingObserver>(startupWindow_, *this);
    loadingFeedback_ = std::make_unique<LoadingFeedback>(*loadingObserver_);
}

void TForm1::aExitExecute() {
    close();
}

void TForm1::Options1Click() {
    Form7->execute(settings());
}

void TForm1::Help1Click() {
    const QString folder = QString::fromStdString(programDirectory_.string());
    const QString helpFile = QDir(folder).filePath(QStringLiteral("Help/kestrin.chm"));
    if (QFileInfo::exists(helpFile)) {
        ShellOpenFile(helpFile, QString(), folder, 5);
    }
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (statusLine_ != nullptr) { // the constructor sizes the window before the header exists
        statusLine_->FormResize();
    }
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    statusLine_->FormResize(); // the header got its width only now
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
    settings_.reset();
}

} // namespace kn
