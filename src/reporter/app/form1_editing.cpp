/*
 * Handles the main window's record editing: it builds the editor dialog and RecordEditing, wires
 * the grid's and the tree's menu signals, and runs edit, insert, delete, tree-node delete and
 * undo. Each handler first checks that the record has a linked store row and that its day may
 * change (not compacted, and not today while the tracker runs). It then makes the change inside
 * ViewSuspensions of both the store and display tables. Afterwards it refreshes either the data
 * tree in tree mode or the calendar day view, and selects a record again by task id. The
 * after-write hook reruns the consolidation and may end the program.
 */
#include "platform/qt/ansi_text.h"
#include "platform/qt/guarded_action.h"
#include "reporter/app/form1.h"
#include "reporter/logstore/record_editing.h"
#include "reporter/logstore/record_editor_rules.h"
#include "reporter/logstore/tracker_running.h"
#include "reporter/logstore/ui/record_editor_dialog.h"
#include "reporter/views/calendar/qt/calendar_area.h"
#include "reporter/views/filter/qt/filter_page.h"
#include "reporter/views/log/qt/log_grid_area.h"
#include "reporter/views/status/qt/status_line.h"
#include "reporter/views/tree/qt/data_tree_area.h"

#include <QMessageBox>

namespace kn {

namespace msg = editor_messages;

namespace {

// One hour in milliseconds, the unit of the editor's times.
constexpr TimeMs kOneHour = 3600 * 1000;

std::string taskIdOf(const table::Table& t, const table::RowView& row) {
    return std::string(row.asText(t.fieldId("TaskId")));
}

// An empty value counts as false.
bool isCompacted(const table::Table& t, const table::RowView& row) {
    const table::FieldId compacted = t.fieldId("Compacted");
    return !row.isNull(compacted) && row.asBool(compacted);
}

} // namespace

void TForm1::createRecordEditing() {
    const std::filesystem::path logFolder = programDirectory_ / "Log";
    // Day files go under Log, and Backup is handed over as well. The first hook puts "Saving to
    // XML..." on the status line; the second runs afterDayWrites.
    recordEditing_ = std::make_unique<RecordEditing>(
        *LogRecordsStore, displayLog->table(), logFolder, programDirectory_ / "Backup",
        RecordEditing::Hooks{[this] { statusLine_->showProgress(QStringLiteral("Saving to XML...")); },
                             [this] { afterDayWrites(); }});
    // The dialog gets the clock, the editable days, a tracker check, a task list per project from
    // the filter page, and a message box titled after its parent's window.
    Form3 =
        new TForm3(TForm3::Services{clock_, editableDays_, [] { return isTrackerRunning(); },
                                    [this](const QString& project) {
                                        QStringList tasks;
                                        filterPage_->FillTasksOne(tasks, project);
                                        return tasks;
                                    },
                                    [](QWidget* parent, const QString& text, bool warning) {
                                        QMessageBox box(warning ? QMessageBox::Warning : QMessageBox::Information,
                                                        parent->window()->windowTitle(), text, QMessageBox::Ok, parent);
                                        box.exec();
                                    }},
                   this);
}

void TForm1::connectRecordEditing() {
    // Each signal runs its handler through runGuarded with this window; undo has the same handler
    // from both the grid and the tree.
    connect(logGrid_, &LogGridArea::editRequested, this, [this] { runGuarded(this, [this] { Edit1Click(); }); });
    connect(logGrid_, &LogGridArea::insertRequested, this, [this] { runGuarded(this, [this] { Insert1Click(); }); });
    connect(logGrid_, &LogGridArea::deleteRequested, this, [this] { runGuarded(this, [this] { Delete1Click(); }); });
    connect(dataTree_, &DataTreeArea::deleteRequested, this, [this] { runGuarded(this, [this] { Delete2Click(); }); });
    connect(logGrid_, &LogGridArea::undoRequested, this, [this] { runGuarded(this, [this] { Undo1Click(); }); });
    connect(dataTree_, &DataTreeArea::undoRequested, this, [this] { runGuarded(this, [this] { Undo1Click(); }); });
}

// The combined log file follows the day files; what the status line shows is the record count again.
void TForm1::afterDayWrites() {
    // When the consolidation finds nothing, termination is requested and the window is closed, as
    // at start-up with nothing to load.
    if (consolidateLogs() == 0) {
        requestTermination();
        close();
        return;
    }
    statusLine_->ShowStatusInfo();
}

void TForm1::showEditorMessage(const char* text, bool warning) {
    QMessageBox box(warning ? QMessageBox::Warning : QMessageBox::Information, windowTitle(), QString::fromLatin1(text),
                    QMessageBox::Ok, this);
    box.exec();
}

void TForm1::selectTask(table::Table& shown, const std::string& taskId) {
    // For example, a delete that left no neighbour id passes an empty id here, and the grid goes
    // to its first row.
    const table::RowId row = taskId.empty() ? table::kNoRow : shown.findRow(shown.fieldId("TaskId"), taskId);
    if (row == table::kNoRow || !shown.gotoRow(row)) {
        shown.first();
    }
}

std::optional<TForm1::GridRecord> TForm1::currentGridRecord(const char* compactedMessage) {
    table::Table& grid = logGrid_->shownTable();
    if (grid.currentRow() == table::kNoRow) {
        return std::nullopt;
    }
    const table::RowView current = grid.current();
    if (isCompacted(grid, current)) {
        showEditorMessage(compactedMessage, false);
        return std::nullopt;
    }
    std::string id = taskIdOf(grid, current);
    const table::RowId storeRow = recordEditing_->storeRow(id);
    // storeRow may be kNoRow when the id has no store record, and each caller decides what that
    // means. treeMode is taken now, before any dialog runs.
    return GridRecord{std::move(id), storeRow, viewState_->logViewMode == LogViewMode::Tree};
}

bool TForm1::dayMayChange(table::RowId storeRow, const char* compactedMessage) {
    const Date day = LogRecordsStore->table().row(storeRow).asDate(LogRecordsStore->fields().RecordDate);
    if (editableDays_.isFromCompactedFile(day)) {
        showEditorMessage(compactedMessage, false);
        return false;
    }
    if (day == clock_.today() && isTrackerRunning()) {
        showEditorMessage(msg::kTrackerRunning, true);
        return false;
    }
    return true;
}

void TForm1::Edit1Click() {
    const std::optional<GridRecord> chosen = currentGridRecord(msg::kCompactedEdit);
    if (!chosen) {
        return;
    }
    const auto& [id, storeRow, treeMode] = *chosen;
    // storeRow is checked here because dayMayChange reads the store row.
    if (storeRow == table::kNoRow) {
        showEditorMessage(msg::kNoLinkedRecord, true);
        return;
    }
    if (!dayMayChange(storeRow, msg::kCompactedEdit)) {
        return;
    }
    const LogRecord record = LogRecordsStore->record(storeRow);
    const Date day = LogRecordsStore->table().row(storeRow).asDate(LogRecordsStore->fields().RecordDate);

    TForm3::Contents contents;
    contents.caption = QStringLiteral("Change record");
    contents.project = fromAnsi(record.project.value_or(""));
    contents.task = fromAnsi(record.name.value_or(""));
    contents.date = day;
    contents.timeStart = record.timeStart.value_or(0);
    contents.timeEnd = record.timeEnd.value_or(0);
    contents.timeDelta = record.timeDelta.value_or(0);
    contents.rate = QString::fromStdString(rateBoxText(record.rate));
    filterPage_->FillProjects(contents.projects);
    filterPage_->FillTasksOne(contents.tasks, contents.project);
    Form3->fill(contents);
    // In calendar mode the day view is refreshed before the dialog as well as after it.
    if (!treeMode) {
        calendar_->LogCalendarClick();
    }

    if (Form3->exec() == QDialog::Accepted) {
        // The id is looked up again after the modal dialog; if its store row is gone, nothing is
        // changed.
        if (recordEditing_->storeRow(id) == table::kNoRow) {
            showEditorMessage(msg::kNoLinkedRecordAgain, true);
            return;
        }
        {
            // Both tables' views stay suspended for the change only and resume when the block
            // ends, before the tree or calendar is refreshed.
            const table::ViewSuspension quietStore(LogRecordsStore->table());
            const table::ViewSuspension quietDisplay(displayLog->table());
            recordEditing_->change(id, Form3->values());
        }
        if (treeMode) {
            dataTree_->CustomLogTreeChange();
            // In tree mode the display table is also moved to the edited record.
            selectTask(displayLog->table(), id);
        }
    }
    if (!treeMode) {
        calendar_->LogCalendarClick();
    }
    // The grid reselects the edited record, or its first row if that record is no longer shown.
    selectTask(logGrid_->shownTable(), id);
}

void TForm1::Insert1Click() {
    table::Table& grid = logGrid_->shownTable();
    const bool treeMode = viewState_->logViewMode == LogViewMode::Tree;
    const bool gridHasRows = grid.currentRow() != table::kNoRow;
    const std::string gridId = gridHasRows ? taskIdOf(grid, grid.current()) : std::string();
    table::RowId storeRow = table::kNoRow;
    if (treeMode) {
        // In tree mode the default date must come from a linked store record, so an empty grid or
        // an unlinked id stops here.
        storeRow = gridId.empty() ? table::kNoRow : recordEditing_->storeRow(gridId);
        if (storeRow == table::kNoRow) {
            showEditorMessage(msg::kNoLinkedRecord, true);
            return;
        }
    } else if (gridHasRows) {
        // In calendar mode the grid's current row is used directly as the store row.
        storeRow = grid.currentRow();
    }

    TForm3::Contents contents;
    contents.caption = QStringLiteral("Insert record");
    // When there is no row, the calendar's selected day is the default date.
    contents.date = storeRow == table::kNoRow
                        ? calendar_->selectedDay()
                        : LogRecordsStore->table().row(storeRow).asDate(LogRecordsStore->fields().RecordDate);
    contents.rate = QStringLiteral("0.00");
    // The start is now, cut to whole seconds: 3723004 ms gives 3723000. The end is an hour later
    // modulo a day, so a start at 23:30 ends at 00:30.
    contents.timeStart = clock_.now().time / 1000 * 1000;
    contents.timeDelta = kOneHour;
    contents.timeEnd = (contents.timeStart + kOneHour) % (24 * kOneHour);
    filterPage_->FillProjects(contents.projects);
    // Project and task default to the first entry of their lists, or to empty when a list is
    // empty.
    contents.project = contents.projects.isEmpty() ? QString() : contents.projects.first();
    filterPage_->FillTasksOne(contents.tasks, contents.project);
    contents.task = contents.tasks.isEmpty() ? QString() : contents.tasks.first();
    Form3->fill(contents);
    if (!treeMode) {
        calendar_->LogCalendarClick();
    }

    std::string selected;
    if (Form3->exec() == QDialog::Accepted) {
        {
            const table::ViewSuspension quietStore(LogRecordsStore->table());
            const table::ViewSuspension quietDisplay(displayLog->table());
            // insert returns the new record's id, drawn with random_. The id stays empty when the
            // dialog is cancelled, so the grid goes to its first row.
            selected = recordEditing_->insert(Form3->values(), random_);
        }
        if (treeMode) {
            dataTree_->CustomLogTreeChange();
        }
    }
    if (!treeMode) {
        calendar_->LogCalendarClick();
    }
    selectTask(logGrid_->shownTable(), selected);
}

void TForm1::Delete1Click() {
    const std::optional<GridRecord> chosen = currentGridRecord(msg::kCompactedDelete);
    if (!chosen) {
        return;
    }
    const auto& [id, storeRow, treeMode] = *chosen;
    table::Table& grid = logGrid_->shownTable();
    // Tree mode needs a store record and calendar mode a display record; a missing one stops with
    // a warning.
    if (treeMode && storeRow == table::kNoRow) {
        showEditorMessage(msg::kNoLinkedRecordAgain, true);
        return;
    }
    if (!treeMode && recordEditing_->displayRow(id) == table::kNoRow) {
        showEditorMessage(msg::kNoDisplayRecord, true);
        return;
    }
    // The row after it is selected afterwards, or the one before when it is the last.
    const std::size_t at = grid.position();
    std::string next;
    // position is the current row's place among the visible rows. At 2 of 5 the next id is that of
    // row 3; at 4 of 5 it is again row 3's; a lone row leaves it empty.
    if (at + 1 < grid.recordCount()) {
        next = taskIdOf(grid, grid.row(grid.visibleRow(at + 1)));
    } else if (at > 0) {
        next = taskIdOf(grid, grid.row(grid.visibleRow(at - 1)));
    }
    if (!dayMayChange(storeRow, msg::kCompactedDelete)) {
        return;
    }
    {
        const table::ViewSuspension quietStore(LogRecordsStore->table());
        const table::ViewSuspension quietDisplay(displayLog->table());
        // remove takes a range of ids, so the single id goes in as a one-element array.
        const std::string ids[] = {id};
        recordEditing_->remove(ids);
    }
    if (treeMode) {
        dataTree_->CustomLogTreeChange();
    } else {
        calendar_->LogCalendarClick();
    }
    selectTask(logGrid_->shownTable(), next);
}

void TForm1::Delete2Click() {
    const DataTree::NodeId node = dataTree_->selectedNode();
    const QString question = fromAnsi(msg::deleteNodeQuestion(dataTree_->tree().node(node).caption));
    // Anything but Yes, including closing the box, cancels.
    if (QMessageBox::question(this, windowTitle(), question, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
        return;
    }
    bool keptToday = false;
    bool keptCompacted = false;
    bool stopped = false;
    const Date today = clock_.today();
    // Whether the tracker runs is read once, before the loop, so every record is judged alike.
    const bool running = isTrackerRunning();
    std::vector<std::string> doomed;
    {
        table::Table& display = displayLog->table();
        const table::ViewSuspension quietStore(LogRecordsStore->table());
        const table::ViewSuspension quietDisplay(display);
        display.selectIndex(DisplayLog::kCustom);
        dataTree_->CustomTreeSetRange();
        // The loop walks the display table's visible rows under its custom index and whatever
        // range CustomTreeSetRange sets. The store's filter and range are cleared before its rows
        // are read.
        LogRecordsStore->table().setFiltered(false);
        LogRecordsStore->table().cancelRange();
        const table::FieldId recordDate = LogRecordsStore->fields().RecordDate;
        for (std::size_t p = 0; p < display.recordCount(); ++p) {
            const table::RowView row = display.row(display.visibleRow(p));
            std::string id = taskIdOf(display, row);
            const table::RowId storeRow = recordEditing_->storeRow(id);
            // One unlinked record stops the loop with a warning; the records gathered before it
            // are still removed.
            if (storeRow == table::kNoRow) {
                showEditorMessage(msg::kNoLinkedRecord, true);
                stopped = true;
                break;
            }
            const Date day = LogRecordsStore->table().row(storeRow).asDate(recordDate);
            // Records compacted in the display, or loaded from a compacted day file, are kept, and
            // so is today's while the tracker runs. The rest are collected for one remove call.
            if (isCompacted(display, row) || editableDays_.isFromCompactedFile(day)) {
                keptCompacted = true;
            } else if (running && day == today) {
                keptToday = true;
            } else {
                doomed.push_back(std::move(id));
            }
        }
        recordEditing_->remove(doomed);
    }
    // The node goes from the tree unless today's records stayed in it; the root node is never
    // removed.
    if (node != DataTree::kRoot && !keptToday) {
        dataTree_->removeNode(node);
    }
    dataTree_->CustomLogTreeChange();
    // If the tracker stopped meanwhile, the kept-today note is dropped; the records themselves
    // stay kept.
    if (!isTrackerRunning()) {
        keptToday = false;
    }
    if (!stopped && (keptToday || keptCompacted)) {
        const std::string text = msg::keptRecordsMessage(keptToday, keptCompacted);
        showEditorMessage(text.c_str(), false);
    }
}

void TForm1::Undo1Click() {
    // Every day the undo would write is checked first. The first refusal shows its message, and
    // nothing is undone.
    if (!recordEditing_->canUndo()) {
        return;
    }
    const Date today = clock_.today();
    for (const Date day : recordEditing_->undoDays()) {
        switch (editableDays_.check(day, today)) {
        case DayRefusal::Compacted:
            showEditorMessage(msg::kCompactedDate, false);
            return;
        case DayRefusal::NotLoaded:
            showEditorMessage(msg::kNotLoadedDate, false);
            return;
        case DayRefusal::None:
            break;
        }
        if (day == today && isTrackerRunning()) {
            showEditorMessage(msg::kTrackerRunning, true);
            return;
        }
    }
    const table::Table& grid = logGrid_->shownTable();
    // The current grid record is remembered by id before the undo, so it can be selected again
    // afterwards, or the first row if it is gone.
    const std::string selected = grid.currentRow() == table::kNoRow ? std::string() : taskIdOf(grid, grid.current());
    {
        const table::ViewSuspension quietStore(LogRecordsStore->table());
        const table::ViewSuspension quietDisplay(displayLog->table());
        recordEditing_->undo();
    }
    if (viewState_->logViewMode == LogViewMode::Tree) {
        dataTree_->CustomLogTreeChange();
    } else {
        calendar_->LogCalendarClick();
    }
    selectTask(logGrid_->shownTable(), selected);
}

} // namespace kn
