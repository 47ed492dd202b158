/*
 * Builds the export page fixture. FakeExportSources fills a log store with three records on two
 * days and a totals set with two rows. It then narrows the store to 13 March 2004 under the
 * tasks-by-project index, so one record is visible until an export widens it. ExportPageTest hands
 * the page services that record opened files, warnings and open-file requests instead of reaching
 * the desktop, all rooted in a temporary folder. click and setText reach controls by object name.
 */
#include "export_page_fixture.h"

#include <QAbstractButton>
#include <QFile>
#include <QLineEdit>

namespace kn::testing {

FakeExportSources::FakeExportSources() {
    // Records are added out of start-time order (day 13 first, then 10:00 before 08:00 on day 12),
    // so an export sorted by start time visibly reorders them.
    store.append(logRecord(13, hms(9, 0, 0), 60, "Late day", 3600, 1));
    store.append(logRecord(12, hms(10, 0, 0), 60, "Second", 3600, 2));
    store.append(logRecord(12, hms(8, 0, 0), 60, "First", 3600, 3));
    appendTotal(*totalsSet, "Clients\\Acme", "Design", hms(1, 30, 0), 7);
    // 25 hours is more than a day and 1234.567 needs rounding to two places; the default export
    // test expects 25:00:00 and 1234.57.
    appendTotal(*totalsSet, "Internal", "Mail", hms(25, 0, 0), 1234.567);
    store.table().selectIndex(LogRecords::kTasksByProject);
    const std::vector<std::string> day = {"2004", "3", "13"};
    // The same day at both ends of the range leaves only the day-13 record in view.
    store.table().setRange(day, day);
}

ExportPageTest::ExportPageTest() {
    ExportPageServices services;
    services.programDir = QFile::decodeName(folder.path().c_str());
    services.workbookFolder = folder.path();
    services.shellOpen = [this](const QString& file) { opened << file; };
    // registered is read on each call, so a test can change it between exports.
    services.spreadsheetRegistered = [this] { return registered; };
    services.askOpenFile = [this](const OpenFileRequest& request) {
        requests.push_back(request);
        // An empty nextChosenFile is what a cancelled dialog returns, and the page must then keep
        // the field's text.
        return nextChosenFile;
    };
    services.showWarning = [this](const QString& text) { warnings << text; };
    services.progressDelayMs = 0; // the progress dialog shows at once, and a test can cancel it
    page = std::make_unique<ExportPage>(sources, std::move(services));
}

void ExportPageTest::click(const char* name) {
    child<QAbstractButton>(*page, name)->click();
}

void ExportPageTest::setText(const char* name, const QString& text) {
    child<QLineEdit>(*page, name)->setText(text);
}

} // namespace kn::testing
