/*
 * Presents a Table as a flat Qt grid. Model rows are the table's visible positions, and model
 * columns are the visible entries of a GridColumn list, mapped through shown_. The model registers
 * as the table's observer when it is built and deregisters when it is destroyed. It turns table
 * resets, row changes and current-row moves into Qt resets, dataChanged and currentChanged. Column
 * edits rebuild shown_ inside a model reset.
 */
#include "toolkit/table/qt/table_model.h"

#include "platform/qt/ansi_text.h"

#include <QSize>
#include <algorithm>
#include <limits>

namespace kn::table {

namespace {

int clampedRowCount(std::size_t count) {
    // Qt row counts are int, so a larger count is clamped to the int maximum.
    return static_cast<int>(std::min<std::size_t>(count, std::numeric_limits<int>::max()));
}

} // namespace

TableModel::TableModel(Table& table, QObject* parent) : QAbstractTableModel(parent), table_(table) {
    for (std::size_t f = 0; f < table.fieldCount(); ++f) {
        const FieldDef& def = table.field(static_cast<FieldId>(f));
        columns_.push_back({static_cast<FieldId>(f), kn::fromAnsi(def.displayLabel()), -1, true});
    }
    updateShownColumns();
    rows_ = clampedRowCount(table_.recordCount());
    table_.addObserver(this);
}

TableModel::~TableModel() {
    table_.removeObserver(this);
}

void TableModel::setColumns(std::vector<GridColumn> columns) {
    // Every field is checked before the reset begins, so a bad list throws and leaves the model
    // unchanged.
    for (const GridColumn& c : columns) {
        table_.field(c.field); // throws for a field the table does not have
    }
    beginResetModel();
    columns_ = std::move(columns);
    updateShownColumns();
    endResetModel();
}

void TableModel::setColumnVisible(std::size_t column, bool visible) {
    // at() throws for a bad index; an unchanged flag skips the reset.
    if (columns_.at(column).visible == visible) {
        return;
    }
    beginResetModel();
    columns_[column].visible = visible;
    updateShownColumns();
    endResetModel();
}

void TableModel::setColumnTitle(std::size_t column, const QString& title) {
    columns_.at(column).title = title;
    // A hidden column has no model column, so its title changes without any signal.
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        if (shown_[i] == column) {
            emit headerDataChanged(Qt::Horizontal, static_cast<int>(i), static_cast<int>(i));
        }
    }
}

std::size_t TableModel::columnAt(int modelColumn) const {
    return shown_.at(static_cast<std::size_t>(modelColumn));
}

int TableModel::currentModelRow() const {
    const std::size_t position = table_.position();
    return position == Table::npos ? -1 : static_cast<int>(position);
}

int TableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int TableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

QVariant TableModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) ||
        table_.viewsSuspended() || static_cast<std::size_t>(index.row()) >= table_.recordCount()) {
        return {};
    }
    const RowId row = table_.visibleRow(static_cast<std::size_t>(index.row()));
    const FieldId field = columns_[shown_[static_cast<std::size_t>(index.column())]].field;
    switch (role) {
    case Qt::DisplayRole:
        return kn::fromAnsi(table_.row(row).displayText(field));
    case Qt::TextAlignmentRole: {
        const FieldType type = table_.field(field).type;
        // Int32 and Double align right; every other type, Date and Time included, aligns left.
        const bool numeric = type == FieldType::Int32 || type == FieldType::Double;
        return QVariant::fromValue(
            Qt::Alignment(numeric ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter));
    }
    case RowIdRole:
        return QVariant::fromValue(row);
    default:
        return {};
    }
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || static_cast<std::size_t>(section) >= shown_.size()) {
        // Vertical headers and sections outside the shown columns fall back to the base class.
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    const GridColumn& column = columns_[shown_[static_cast<std::size_t>(section)]];
    if (role == Qt::DisplayRole) {
        return column.title;
    }
    // A width of -1 leaves the size to the view.
    if (role == Qt::SizeHintRole && column.width >= 0) {
        return QSize(column.width, 0);
    }
    return {};
}

void TableModel::tableReset() {
    resetAll();
}

void TableModel::rowChanged(std::size_t position) {
    // With no shown columns the last index would be column -1, so nothing is signalled; positions
    // at or past rows_ are not yet in the model.
    if (shown_.empty() || position >= static_cast<std::size_t>(rows_)) {
        return;
    }
    const int row = static_cast<int>(position);
    emit dataChanged(index(row, 0), index(row, static_cast<int>(shown_.size()) - 1));
}

void TableModel::currentRowChanged() {
    emit currentChanged(currentModelRow());
}

void TableModel::resetAll() {
    beginResetModel();
    // rows_ is re-read between begin and end, so views keep the old count until the reset.
    rows_ = clampedRowCount(table_.recordCount());
    endResetModel();
}

void TableModel::updateShownColumns() {
    shown_.clear();
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (columns_[i].visible) {
            shown_.push_back(i);
        }
    }
}

} // namespace kn::table
