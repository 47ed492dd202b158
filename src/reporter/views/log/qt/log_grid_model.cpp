/*
 * Supplies the log grid's column list and a proxy model that colours the cells. Colours are given
 * as Windows BGR numbers, and each row's "Compacted" field decides its text colour. setTableModel
 * must run before any data() call.
 */
#include "reporter/views/log/qt/log_grid_model.h"

#include "platform/qt/ansi_text.h"
#include "reporter/views/log/log_grid_fields.h"

namespace kn {

// The low byte is red. For example, kCompactedText 8388736 is 0x800080, which gives red 0x80,
// green 0 and blue 0x80.
QColor windowsColour(int bgr) {
    return QColor(bgr & 0xff, (bgr >> 8) & 0xff, (bgr >> 16) & 0xff);
}

std::vector<table::GridColumn> logGridColumns(const table::Table& table) {
    std::vector<table::GridColumn> columns;
    for (const LogGridField& spec : kLogGridFields) {
        const table::FieldId field = table.fieldId(spec.field);
        columns.push_back({field, fromAnsi(table.field(field).displayLabel()), spec.width, true});
    }
    return columns;
}

LogGridModel::LogGridModel(QObject* parent) : QIdentityProxyModel(parent) {}

void LogGridModel::setTableModel(table::TableModel* model) {
    // The field id is looked up before setSourceModel, so the data() calls that follow the model
    // reset already use it.
    compacted_ = model->table().fieldId("Compacted");
    tableModel_ = model;
    setSourceModel(model);
}

bool LogGridModel::isCompacted(const QModelIndex& index) const {
    // The row id comes from the source model's RowIdRole; a row without one counts as not
    // compacted.
    const QVariant row = QIdentityProxyModel::data(index, table::TableModel::RowIdRole);
    return row.isValid() && tableModel_->table().row(row.value<table::RowId>()).asBool(compacted_);
}

QVariant LogGridModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return {};
    }
    switch (role) {
    case Qt::BackgroundRole: {
        const std::size_t column = tableModel_->columnAt(index.column());
        // The stripe is chosen from columnAt's result for the shown column: even values are light
        // blue, odd ones white.
        return column % 2 == 0 ? windowsColour(kLogGridLightBlue) : QColor(Qt::white);
    }
    case Qt::ForegroundRole:
        return isCompacted(index) ? windowsColour(kCompactedText) : QColor(Qt::black);
    case CompactedRole:
        return isCompacted(index);
    default:
        return QIdentityProxyModel::data(index, role);
    }
}

} // namespace kn
