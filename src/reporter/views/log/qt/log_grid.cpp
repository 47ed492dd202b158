/*
 * Shows log records in a table view that switches between two table models, one over the record
 * store and one over the display set, both behind a LogGridModel proxy. The grid's current row and
 * the table's cursor follow each other, with checks on each side that stop the echo. The context
 * menu mostly emits signals for the owner to act on. Compacted rows get their own text colours
 * through the delegate.
 */
#include "reporter/views/log/qt/log_grid.h"

#include "reporter/logstore/record_store.h"
#include "reporter/views/clipboard/qt/grid_copy_menu.h"
#include "reporter/views/display/display_log.h"
#include "reporter/views/log/qt/log_grid_model.h"
#include "toolkit/table/qt/table_model.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeySequence>
#include <QMenu>
#include <QStyledItemDelegate>
#include <algorithm>

namespace kn {

namespace {

class LogGridDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Runs after the base has filled the option, so the compacted colours override the style's
    // palette.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        DBGrid1DrawColumnCell(*option, index.data(LogGridModel::CompactedRole).toBool());
    }
};

} // namespace

void DBGrid1DrawColumnCell(QStyleOptionViewItem& option, bool compacted) {
    if (!compacted) {
        return;
    }
    const QColor text =
        windowsColour(option.state.testFlag(QStyle::State_Selected) ? kCompactedSelectedText : kCompactedText);
    option.palette.setColor(QPalette::Text, text);
    option.palette.setColor(QPalette::HighlightedText, text);
}

LogGrid::LogGrid(LogRecords& store, DisplayLog& display, const LocaleFormats& formats, QWidget* parent)
    : QTableView(parent), store_(store), storeModel_(std::make_unique<table::TableModel>(store.table())),
      displayModel_(std::make_unique<table::TableModel>(display.table())), gridModel_(new LogGridModel(this)),
      copyMenu_(nullptr) {
    setObjectName(QStringLiteral("DBGrid1"));
    storeModel_->setColumns(logGridColumns(store.table()));
    displayModel_->setColumns(logGridColumns(display.table()));

    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemDelegate(new LogGridDelegate(this));
    setWordWrap(false);
    setCornerButtonEnabled(false);
    verticalHeader()->hide();
    // Fixed row heights keep a million rows as cheap as a hundred.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // The proxy starts on the store model. bindLogViews at the end of the constructor then adds
    // the cursor connection.
    gridModel_->setTableModel(storeModel_.get());
    setModel(gridModel_);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { moveTableCursor(current); });
    // After any proxy reset, the column widths are reapplied and the selection moves to the
    // table's current row.
    connect(gridModel_, &QAbstractItemModel::modelReset, this, [this] {
        applyColumnWidths();
        refreshLogGrid();
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this] { emit editRequested(); });

    DBGridPopup = new QMenu(this);
    DBGridPopup->setObjectName(QStringLiteral("DBGridPopup"));
    copyMenu_ = new GridCopyMenu(*this, logGridCopyRules(), formats, DBGridPopup);
    Copy1 = DBGridPopup->addMenu(copyMenu_->copyMenu());
    connect(copyMenu_, &GridCopyMenu::entireRowChosen, this, &LogGrid::Row1Click);
    connect(copyMenu_, &GridCopyMenu::columnChosen, this, &LogGrid::ColCopy1Click);
    Edit1 = DBGridPopup->addAction(QStringLiteral("Edit"));
    Insert1 = DBGridPopup->addAction(QStringLiteral("Insert"));
    Delete1 = DBGridPopup->addAction(QStringLiteral("Delete"));
    connect(Edit1, &QAction::triggered, this, &LogGrid::editRequested);
    connect(Insert1, &QAction::triggered, this, &LogGrid::insertRequested);
    connect(Delete1, &QAction::triggered, this, &LogGrid::deleteRequested);
    DBGridPopup->addSeparator();
    Undo1 = DBGridPopup->addAction(QStringLiteral("Undo"));
    Undo1->setShortcut(QKeySequence::Undo);
    // Adding the action to the grid keeps the undo shortcut live while the grid or a child has
    // focus, not only inside the menu.
    Undo1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(Undo1);
    connect(Undo1, &QAction::triggered, this, &LogGrid::undoRequested);

    bindLogViews(LogViewSource::RecordStore);
}

LogGrid::~LogGrid() {
    // The proxy must let go of the table models before they go, without telling this grid.
    disconnect(gridModel_, nullptr, this, nullptr);
    setModel(nullptr);
    gridModel_->setSourceModel(nullptr);
}

table::Table& LogGrid::shownTable() const {
    return gridModel_->tableModel()->table();
}

void LogGrid::bindLogViews(LogViewSource source) {
    table::TableModel* model = source == LogViewSource::RecordStore ? storeModel_.get() : displayModel_.get();
    source_ = source;
    // Returns early only when this model is bound and already connected, so the constructor's call
    // still connects even though the proxy holds the store model.
    if (gridModel_->tableModel() == model && cursorConnection_) {
        return;
    }
    disconnect(cursorConnection_);
    gridModel_->setTableModel(model);
    cursorConnection_ = connect(model, &table::TableModel::currentChanged, this, &LogGrid::followTableCursor);
}

void LogGrid::refreshLogGrid() {
    followTableCursor(gridModel_->tableModel()->currentModelRow());
}

void LogGrid::followTableCursor(int row) {
    // A row outside the grid, such as -1, clears the selection.
    if (row < 0 || row >= model()->rowCount()) {
        clearSelection();
        return;
    }
    // Selects again only when the row differs or lost its selection. The current column is kept,
    // or column 0 when there is none.
    if (currentIndex().row() != row || !selectionModel()->isRowSelected(row, {})) {
        const int column = std::max(0, currentIndex().column());
        selectionModel()->setCurrentIndex(model()->index(row, column),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // Scrolls even when nothing changed, so refreshLogGrid brings the current row into view.
    scrollTo(currentIndex());
}

void LogGrid::moveTableCursor(const QModelIndex& current) {
    table::Table& table = shownTable();
    if (!current.isValid() || table.viewsSuspended()) {
        return;
    }
    const auto row = static_cast<std::size_t>(current.row());
    if (table.position() != row) {
        table.moveTo(row);
    }
}

void LogGrid::applyColumnWidths() {
    const std::vector<table::GridColumn>& columns = gridModel_->tableModel()->columns();
    const QFontMetrics metrics = horizontalHeader()->fontMetrics();
    for (int section = 0; section < model()->columnCount(); ++section) {
        // Each section's column entry is found through columnAt.
        const table::GridColumn& column = columns[gridModel_->tableModel()->columnAt(section)];
        // A width of -1 takes the header default. For example, Name at 300 stays 300 unless its
        // title is wider than 280 pixels.
        const int width = column.width >= 0 ? column.width : horizontalHeader()->defaultSectionSize();
        // Room for the title, which the system font draws wider than the design's.
        horizontalHeader()->resizeSection(section, std::max(width, metrics.horizontalAdvance(column.title) + 20));
    }
}

void LogGrid::DBGridPopupPopup() {
    copyMenu_->rebuildColumnItems();
    table::Table& records = store_.table();
    if (source_ == LogViewSource::DisplaySet) {
        // In display-set mode the store's range is cancelled before emptiness is read, because the
        // menu items look at the store, not the shown table.
        records.cancelRange();
    }
    const bool hasRecords = !records.isEmpty();
    Edit1->setEnabled(hasRecords);
    Delete1->setEnabled(hasRecords);
    Copy1->setEnabled(hasRecords);
    Insert1->setEnabled(true);
}

void LogGrid::ColCopy1Click(std::size_t column) {
    copyMenu_->copyColumn(column);
}

void LogGrid::Row1Click() {
    copyMenu_->copyRow();
}

void LogGrid::contextMenuEvent(QContextMenuEvent* event) {
    // The menu state is set before showing it. popup returns at once, and the actions run later
    // from the menu's signals.
    DBGridPopupPopup();
    DBGridPopup->popup(event->globalPos());
    event->accept();
}

} // namespace kn
