#pragma once

#include "reporter/views/totals/tasks_total.h"
#include "reporter/views/totals/totals_columns.h"
#include "toolkit/table/qt/table_model.h"

namespace kn {

// The totals grid's model (DBGrid2): the totals set through the nine columns, showing only
// those the last fill made visible, spent times right-aligned in green and money in maroon.
// columns() describes what each shown column holds, for copies and exports.
class TotalsGridModel final : public table::TableModel {
    Q_OBJECT

public:
    TotalsGridModel(TasksTotal& totals, const TotalsColumns& layout, QObject* parent = nullptr);

    // Takes the layout's visibility and titles again, after a fill.
    void applyLayout();
    const TotalsColumns& layout() const { return layout_; }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    const TotalsColumns& layout_;
};

} // namespace kn
