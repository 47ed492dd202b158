#pragma once

#include "toolkit/table/table.h"

#include <QAbstractTableModel>
#include <QString>
#include <cstddef>
#include <vector>

namespace kn::table {

// One column of a grid over a table, in display order.
struct GridColumn {
    FieldId field = 0;
    QString title;
    int width = -1; // pixels; -1 = the view's default
    bool visible = true;
};

// A read-only grid model over the visible rows of a table in its current order. Hidden
// columns are not shown. While the table's views are suspended the model keeps its last row
// count and shows no values; the resume resets it once. The table must outlive the model.
class TableModel : public QAbstractTableModel, private TableObserver {
    Q_OBJECT

public:
    static constexpr int RowIdRole = Qt::UserRole + 1; // the table row behind a model row

    // Starts with one visible column per field, titled with the field's display label.
    explicit TableModel(Table& table, QObject* parent = nullptr);
    ~TableModel() override;

    Table& table() const { return table_; }
    const std::vector<GridColumn>& columns() const { return columns_; }
    void setColumns(std::vector<GridColumn> columns);
    void setColumnVisible(std::size_t column, bool visible);
    void setColumnTitle(std::size_t column, const QString& title);
    // The index into columns() of a model column.
    std::size_t columnAt(int modelColumn) const;
    // The model row of the table's current row; -1 when none.
    int currentModelRow() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    void currentChanged(int row);

private:
    void tableReset() override;
    void rowChanged(std::size_t position) override;
    void currentRowChanged() override;
    void resetAll();
    void updateShownColumns();

    Table& table_;
    std::vector<GridColumn> columns_;
    std::vector<std::size_t> shown_; // model column -> index into columns_
    int rows_ = 0;
};

} // namespace kn::table
