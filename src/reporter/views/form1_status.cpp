/*
 * Fills the status texts: the total time label, the record count and the scope or period line.
 * GetDataScopeStr also stores the scope's period in the period member, which later tree selections
 * use as their date range.
 */
#include "reporter/app/form1.h"
#include "reporter/logstore/record_store.h"
#include "reporter/views/data_tree_model.h"
#include "reporter/views/qt_values.h"
#include "reporter/views/view_helpers.h"
#include "platform/qt/ansi_text.h"

#include <QLabel>
#include <QTreeView>

#include <cmath>

namespace kn {

void TForm1::showTotalTime(std::optional<double> seconds) {
    // No value shows as zero, and seconds are rounded to the nearest whole one first, so 3599.6
    // becomes 3600.
    Label2->setText(QString::fromLatin1(HoursText(std::llround(seconds.value_or(0)))));
}

QString TForm1::GetDataScopeStr() {
    const std::vector<std::string> projects = toAnsiList(curFilter->projects);
    const std::vector<std::string> tasks = toAnsiList(curFilter->tasks);
    const DataScope scope = kn::GetDataScopeStr(ScopeInputs{customLogTreeModel->tree(),
                                                            customLogTreeModel->nodeAt(CustomLogTree->currentIndex()),
                                                            *displayLog, projects, tasks});
    // The stored period is kept when the scope gives none.
    if (scope.period) {
        period = *scope.period;
    }
    return fromAnsi(scope.text);
}

void TForm1::ShowStatusInfo() {
    const bool calendarDay = logViewMode == LogViewMode::CalendarDay;
    // Calendar mode counts the store's records; otherwise the display set's records are counted.
    const table::Table& shown = calendarDay ? recordStore().table() : displayLog->table();
    StatusPanel0->setText(QString::fromLatin1(RecordCountText(shown.recordCount())));
    // The panel holds one line; the scope text's line breaks show as blanks there.
    StatusPanel1->setText(calendarDay ? fromAnsi(PeriodText(period, localeFormats))
                                      : QStringLiteral(" ") + GetDataScopeStr().replace(QStringLiteral("\n\r"), QStringLiteral(" ")));
}

} // namespace kn
