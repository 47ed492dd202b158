/*
 * Handles editing: append and edit put the table in a state holding editRow, values are written
 * straight into storage through MutableRowView, and TableState's post and cancelEdit end that
 * state. Edit keeps a backup of the stored values for cancel, while insert adds a null row at the
 * end of storage and remembers the cursor row to return to. Deletions mark rows deleted,
 * invalidate the view and leave the cursor row to find its place again.
 */
#include "toolkit/table/table.h"
#include "toolkit/table/table_error.h"
#include "toolkit/table/table_state.h"

namespace kn::table {

Table::EditState Table::state() const {
    return d_->editState;
}

MutableRowView Table::append() {
    d_->postIfEditing();
    d_->rowBeforeInsert = d_->cursorRow;
    // The null row goes into storage at once, so rowCount includes it until it is posted or
    // cancelled.
    d_->editRow = d_->storage.appendNullRow();
    d_->editState = EditState::Insert;
    return MutableRowView(d_->storage, d_->editRow);
}

MutableRowView Table::edit() {
    if (d_->editState != EditState::Browse) {
        // A second edit() while editing or inserting returns the same row instead of starting
        // over.
        return editing();
    }
    d_->ensurePosition();
    if (d_->cursorRow == kNoRow) {
        throw TableError("Cannot perform this operation on an empty dataset");
    }
    d_->editRow = d_->cursorRow;
    // Kept so post can tell whether the row stayed at its place and send rowChanged instead of a
    // reset.
    d_->editPosition = d_->position;
    d_->editBackup.clear();
    for (std::size_t f = 0; f < d_->storage.fields().size(); ++f) {
        // Calculated fields get an empty placeholder so backup indexes match field ids.
        d_->editBackup.push_back(d_->storage.fields()[f].isStored()
                                     ? d_->storage.storedValue(d_->editRow, static_cast<FieldId>(f))
                                     : Value());
    }
    d_->editState = EditState::Edit;
    return MutableRowView(d_->storage, d_->editRow);
}

MutableRowView Table::editing() {
    if (d_->editState == EditState::Browse) {
        throw TableError("Dataset not in edit or insert mode");
    }
    return MutableRowView(d_->storage, d_->editRow);
}

void Table::post() {
    d_->post();
}

void Table::cancel() {
    d_->cancelEdit();
}

void Table::deleteCurrent() {
    d_->postIfEditing();
    d_->ensurePosition();
    if (d_->position == npos) {
        throw TableError("Cannot perform this operation on an empty dataset");
    }
    const std::vector<RowId>& rows = *d_->viewRows;
    const std::size_t at = d_->position;
    const RowId doomed = rows[at];
    // Chosen before the delete: the next visible row, else the previous one, else none; deleting c
    // from visible rows a, b, c leaves the cursor on b.
    const RowId successor = at + 1 < d_->hi ? rows[at + 1] : (at > d_->lo ? rows[at - 1] : kNoRow);
    d_->storage.markDeleted(doomed);
    // Orders and lookups update for this one row before the view is invalidated.
    d_->rowTouched(doomed);
    d_->dataChanged();
    d_->cursorRow = successor;
    d_->bofFlag = d_->eofFlag = false;
    d_->notifyReset();
}

void Table::deleteRows(std::span<const RowId> rows) {
    d_->postIfEditing();
    bool any = false;
    for (const RowId row : rows) {
        if (row < d_->storage.slotCount() && !d_->storage.isDeleted(row)) {
            // All rows are marked first, so each order then drops them in one pass instead of once
            // per row.
            d_->storage.markDeleted(row);
            any = true;
        }
    }
    if (!any) {
        return;
    }
    d_->forEachOrder([&](detail::Order& o) { o.dropDeleted(d_->storage); });
    d_->dataChanged(); // the cursor's row, deleted or not, still marks its place in the order
    d_->bofFlag = d_->eofFlag = false;
    d_->notifyReset();
}

void Table::clear() {
    // The pending edit is dropped without restoring anything, since storage is emptied anyway.
    d_->editState = EditState::Browse;
    d_->editBackup.clear();
    d_->storage.clear();
    // Orders and lookups are invalidated to be rebuilt rather than updated row by row.
    d_->forEachOrder([](detail::Order& o) { o.invalidate(); });
    for (detail::RowLookup& l : d_->lookups) {
        l.invalidate();
    }
    d_->dataChanged();
    d_->cursorRow = kNoRow;
    d_->bofFlag = d_->eofFlag = false;
    d_->notifyReset();
}

void Table::reopen() {
    // Cancelling first pops a pending inserted row before compaction renumbers the rows.
    d_->cancelEdit();
    if (d_->storage.liveCount() != d_->storage.slotCount()) {
        // Compaction runs only when deleted rows exist; otherwise row numbers stay as they are.
        d_->storage.compact();
    }
    d_->forEachOrder([](detail::Order& o) { o.invalidate(); });
    for (detail::RowLookup& l : d_->lookups) {
        l.invalidate();
    }
    d_->dataChanged();
    d_->cursorRow = kNoRow;
    d_->bofFlag = true;
    d_->eofFlag = false;
    d_->notifyReset();
}

void Table::reserve(std::size_t rows) {
    d_->storage.reserve(rows);
}

void Table::setCalcHandler(CalcHandler handler) {
    d_->calcHandler = std::move(handler);
}

} // namespace kn::table
