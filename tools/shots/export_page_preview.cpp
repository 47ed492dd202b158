// Shows the export page alone for a look or a screenshot:
//   export_page_preview [scope|text|excel|template]
#include "reporter/export/export_page.h"
#include "reporter/logstore/record_store.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QTabWidget>

namespace {

// An ExportSources with no data: every table accessor returns the table of the same store, and no
// grid columns are offered.
class NoSources : public kn::ExportSources {
public:
    kn::table::Table& recordStore() override { return store.table(); }
    kn::table::Table& totals() override { return store.table(); }
    kn::table::Table& logGridData() override { return store.table(); }
    std::vector<kn::ExportColumn> logGridColumns() override { return {}; }
    std::vector<kn::ExportColumn> totalsGridColumns() override { return {}; }

    // Declared before store because store is built from it, and members are initialised in
    // declaration order.
    bool calculationSwitch = true;
    kn::LogRecords store{calculationSwitch};
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const QString state = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("scope");
    NoSources sources;
    // Stubbed services: nothing is opened, no spreadsheet program is reported, the file dialog
    // returns an empty path and warnings are dropped.
    kn::ExportPageServices services;
    services.programDir = QStringLiteral("/opt/kestrin");
    services.shellOpen = [](const QString&) {};
    services.spreadsheetRegistered = [] { return false; };
    services.askOpenFile = [](const kn::OpenFileRequest&) { return QString(); };
    services.showWarning = [](const QString&) {};
    kn::ExportPage page(sources, services);
    page.setWindowTitle(QStringLiteral("Data Export"));
    // Goes through click so the page reacts just as it would to a user's click on the button with
    // that object name.
    const auto click = [&](const char* name) { page.findChild<QAbstractButton*>(QString::fromLatin1(name))->click(); };
    // Every state except scope shows the second tab of the page control.
    if (state != QStringLiteral("scope")) {
        auto* pages = page.findChild<QTabWidget*>(QStringLiteral("ExportPageControl"));
        pages->setCurrentIndex(1);
    }
    if (state == QStringLiteral("excel") || state == QStringLiteral("template")) {
        // excel and template both select spreadsheet output; template then also picks the template
        // radio button.
        click("ExportMSExcelRadio");
    }
    if (state == QStringLiteral("template")) {
        click("RadioExcelTemplate");
    }
    // A fixed position and size, so repeated screenshots line up.
    page.move(0, 0);
    page.resize(560, 420);
    page.show();
    return application.exec();
}
