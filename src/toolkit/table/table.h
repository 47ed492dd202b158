#pragma once

#include "platform/locale_formats.h"
#include "toolkit/table/aggregate_def.h"
#include "toolkit/table/field_def.h"
#include "toolkit/table/index_def.h"
#include "toolkit/table/row_view.h"
#include "toolkit/table/table_observer.h"
#include "toolkit/table/value.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kn::table {

namespace detail {
struct TableState;
}

// Memory the table holds, in bytes (capacities, so growth slack counts).
struct MemoryUsage {
    std::size_t rows = 0;           // live rows
    std::size_t rowBytes = 0;       // columns, null flags, deleted flags
    std::size_t textBytes = 0;      // characters of the pooled texts
    std::size_t textIndexBytes = 0; // pool offsets, hash slots and ranks
    std::size_t orderBytes = 0;     // permutations of the built indexes, row lookups by value
    std::size_t viewBytes = 0;      // filtered order, group boundaries, cached group sums

    std::size_t total() const { return rowBytes + textBytes + textIndexBytes + orderBytes + viewBytes; }
    // Everything but the pooled characters, per live row.
    double bytesPerRowWithoutText() const;
};

// An in-memory table: typed nullable fields, rows stored once column by column, named orders
// with grouping levels and group sums, a key range, a filter, a cursor over the visible rows,
// editing with a calculation handler, and views that can be suspended.
//
// Visible rows are the rows of the current order that pass the filter (while filtering is on)
// and lie in the range. Group states and group sums follow the visible rows. Orders, the
// filtered order, group boundaries and sums are built when first needed after a change.
// Texts are byte strings (Windows-1252 in this program) compared in their field's collation:
// byte order, or the path collation for backslash-separated paths.
class Table {
public:
    using RowPredicate = std::function<bool(const RowView&)>;
    using CalcHandler = std::function<void(MutableRowView&)>;
    enum class EditState { Browse, Edit, Insert };
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    explicit Table(std::vector<FieldDef> fields);
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    // --- Fields
    std::size_t fieldCount() const;
    const FieldDef& field(FieldId field) const;
    FieldId fieldId(std::string_view name) const; // throws TableError for an unknown name
    std::optional<FieldId> findField(std::string_view name) const;
    // Dates are shown and range keys read in this short date format.
    void setLocaleFormats(LocaleFormats formats);
    const LocaleFormats& localeFormats() const;

    // --- Indexes. The row order (no index) has the name "" and no grouping levels.
    void addIndex(IndexDef def);
    // Changes an index's fields at run time; its aggregates stay and follow the new fields.
    void setIndexFields(std::string_view name, std::vector<FieldId> fields, int groupingLevel);
    const IndexDef& index(std::string_view name) const;
    std::vector<std::string> indexNames() const;
    // Makes the index the current order and drops the range (also when it was current already).
    // The cursor stays on its row when the row is still visible.
    void selectIndex(std::string_view name);
    const IndexDef& currentIndex() const;

    // --- Range on the leading fields of the current index
    // Keys as texts, converted to the fields' types (see parseFieldText). A key with fewer values
    // than the index has fields bounds only the leading fields; low and high may differ in length,
    // and an empty key leaves its end open. The cursor goes to the range's first row.
    void setRange(std::span<const std::string> low, std::span<const std::string> high);
    void setRangeValues(std::vector<Value> low, std::vector<Value> high);
    void cancelRange();
    bool hasRange() const;

    // --- Where the table stands: current index, range, filtering and current row.
    struct Selection {
        std::string index;
        std::optional<std::pair<std::vector<Value>, std::vector<Value>>> range;
        bool filtered = false;
        RowId row = kNoRow;
    };
    Selection selection() const;
    // Index, range and filtering as they were; the cursor goes back to the row while it is
    // visible, else to the first visible row.
    void restoreSelection(const Selection& selection);

    // --- Filter. The text is kept for the owner (it is what the predicate means); the predicate
    // decides while filtering is on.
    void setFilter(std::string text, RowPredicate predicate);
    const std::string& filterText() const;
    void setFiltered(bool on);
    bool isFiltered() const;

    // --- Cursor over the visible rows
    std::size_t recordCount() const;
    bool isEmpty() const { return recordCount() == 0; }
    std::size_t rowCount() const; // every live row, ignoring range and filter
    void first();
    void last();
    void next();
    void prior();
    // bof() after first() or prior() on the first row; eof() after last() or next() on the last
    // row; both when nothing is visible.
    bool bof() const;
    bool eof() const;
    std::size_t position() const; // 0-based among the visible rows; npos when none
    bool moveTo(std::size_t position);
    RowId currentRow() const; // kNoRow when none
    // The current row; while editing or inserting, the row being edited. Throws when none.
    RowView current() const;
    bool gotoRow(RowId row); // false (cursor unchanged) when the row is not visible
    // Moves to the first visible row, in the current order, whose field equals the value.
    bool locate(FieldId field, const Value& value);
    bool locateText(FieldId field, std::string_view text); // text converted like range keys
    // The first live row (lowest row number) whose stored field equals the value, whatever the
    // range, filter and order; kNoRow when none. The first call for a field builds a hashed
    // lookup that edits keep up to date, so later calls read only the rows of one hash.
    RowId findRow(FieldId field, const Value& value) const;
    RowId visibleRow(std::size_t position) const;
    RowView row(RowId row) const;

    // --- Group states of the current index (level 0 .. its grouping level)
    bool isFirstInGroup(int level) const;
    bool isLastInGroup(int level) const;
    bool isFirstInGroupAt(std::size_t position, int level) const;
    bool isLastInGroupAt(std::size_t position, int level) const;

    // --- Group sums
    void addAggregate(AggregateDef def);
    std::size_t aggregateId(std::string_view name) const; // throws TableError for an unknown name
    // The sum for the current row's group; nullopt while aggregates are off, while the
    // aggregate's index is not current, when nothing is visible, or when every value is null.
    std::optional<double> aggregate(std::string_view name) const;
    std::optional<double> aggregate(std::size_t aggregateId) const;
    std::optional<double> aggregateAt(std::size_t aggregateId, std::size_t position) const;
    // Switching aggregates on again recomputes every sum.
    void setAggregatesActive(bool on);
    bool aggregatesActive() const;

    // --- Editing. Moving the cursor, changing order, range or filter posts a pending edit.
    EditState state() const;
    MutableRowView append();
    MutableRowView edit();    // the current row
    MutableRowView editing(); // the row being appended or edited
    // Runs the calculation handler on the row, then stores it; the cursor goes to the row.
    void post();
    void cancel();
    // The cursor goes to the next visible row, else the previous one.
    void deleteCurrent();
    // Deletes the rows as one change: each order drops them in one pass. Deleted or unknown rows
    // are ignored. The cursor goes to the first visible survivor at or after its row's place.
    void deleteRows(std::span<const RowId> rows);
    // Removes every row; definitions, filter, range and current index stay.
    void clear();
    // Close and open: drops deleted rows (row numbers change), rebuilds orders and sums, a
    // pending edit is cancelled, and the cursor goes to the first visible row.
    void reopen();
    void reserve(std::size_t rows);
    // Called with the row on every post; the owner's calculation switch lives in the handler.
    void setCalcHandler(CalcHandler handler);

    // --- Views
    void addObserver(TableObserver* observer);
    void removeObserver(TableObserver* observer);
    // Nestable; observers hear nothing until the last resume, which sends one reset.
    void suspendViews();
    void resumeViews();
    bool viewsSuspended() const;

    MemoryUsage memoryUsage() const;

private:
    std::unique_ptr<detail::TableState> d_;
};

// Suspends the table's views for its lifetime, also when the scope ends by an exception.
class ViewSuspension {
public:
    explicit ViewSuspension(Table& table) : table_(table) { table_.suspendViews(); }
    ~ViewSuspension() { table_.resumeViews(); }
    ViewSuspension(const ViewSuspension&) = delete;
    ViewSuspension& operator=(const ViewSuspension&) = delete;

private:
    Table& table_;
};

} // namespace kn::table
