#pragma once

#include "platform/locale_formats.h"
#include "reporter/export/export_source.h"
#include "toolkit/table/table.h"

#include <QString>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <vector>

namespace kn {

// What the export page takes from the main window: the three data sets and the two grids'
// columns (titles as Windows-1252 bytes).
class ExportSources {
public:
    virtual ~ExportSources() = default;
    virtual table::Table& recordStore() = 0;                   // LogRecords
    virtual table::Table& totals() = 0;                        // TasksTotal
    virtual table::Table& logGridData() = 0;                   // the data set DBGrid1 shows now
    virtual std::vector<ExportColumn> logGridColumns() = 0;    // DBGrid1
    virtual std::vector<ExportColumn> totalsGridColumns() = 0; // DBGrid2
};

// A question to the main window's shared open-file dialog.
struct OpenFileRequest {
    QStringList filters; // the first one is selected
    QString defaultSuffix;
    QString folder; // empty: the folder the dialog was left in
    bool mustExist = false;
};

// The services the page uses, each replaceable by tests.
struct ExportPageServices {
    LocaleFormats locale;
    QString programDir;
    std::filesystem::path workbookFolder;               // where workbooks are written for opening
    std::function<void(const QString& file)> shellOpen; // ShellOpenFile(file, "", "", 1)
    std::function<bool()> spreadsheetRegistered;
    std::function<QString(const OpenFileRequest&)> askOpenFile; // empty when cancelled
    std::function<void(const QString& text)> showWarning;
    int progressDelayMs = 500; // how long an export runs before its progress dialog shows
};

} // namespace kn
