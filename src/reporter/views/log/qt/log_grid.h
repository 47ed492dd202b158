#pragma once

#include "platform/locale_formats.h"
#include "reporter/views/state/selection_views.h"

#include <QTableView>
#include <cstddef>
#include <memory>

class QAction;
class QMenu;
class QStyleOptionViewItem;

namespace kn {

class DisplayLog;
class GridCopyMenu;
class LogGridModel;
class LogRecords;

namespace table {
class Table;
class TableModel;
} // namespace table

// The cell drawing of the log grid: compacted records in purple, light pink while drawn selected.
void DBGrid1DrawColumnCell(QStyleOptionViewItem& option, bool compacted);

// The log grid `DBGrid1`: the records of the record store or the display set in their current
// order and range, read-only, whole rows selected, the grid's row following the table's cursor and
// back. Its pop-up `DBGridPopup` copies values; "Edit", "Insert" and "Delete" (and a double-click,
// which edits) are only announced, for the record editor to connect.
class LogGrid : public QTableView {
    Q_OBJECT

public:
    LogGrid(LogRecords& store, DisplayLog& display, const LocaleFormats& formats, QWidget* parent = nullptr);
    ~LogGrid() override;

    // The grid shows this data set from now on.
    void bindLogViews(LogViewSource source);
    LogViewSource source() const { return source_; }
    table::Table& shownTable() const;
    // Selects the shown table's current record.
    void refreshLogGrid();

    QMenu* DBGridPopup = nullptr;
    QAction* Copy1 = nullptr;
    QAction* Edit1 = nullptr;
    QAction* Insert1 = nullptr;
    QAction* Delete1 = nullptr;
    QAction* Undo1 = nullptr; // Ctrl+Z while the grid has the focus

    // The pop-up opens: column items rebuilt, items enabled by the record store's records.
    void DBGridPopupPopup();
    void ColCopy1Click(std::size_t column);
    void Row1Click();
    GridCopyMenu& copyMenu() const { return *copyMenu_; }

signals:
    void editRequested();
    void insertRequested();
    void deleteRequested();
    void undoRequested();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void applyColumnWidths();
    void followTableCursor(int row);
    void moveTableCursor(const QModelIndex& current);

    LogRecords& store_;
    std::unique_ptr<table::TableModel> storeModel_;
    std::unique_ptr<table::TableModel> displayModel_;
    LogGridModel* gridModel_;
    GridCopyMenu* copyMenu_;
    LogViewSource source_ = LogViewSource::RecordStore;
    QMetaObject::Connection cursorConnection_;
};

} // namespace kn
