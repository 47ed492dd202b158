#pragma once

#include "toolkit/table/qt/table_model.h"

#include <QColor>
#include <QIdentityProxyModel>
#include <vector>

namespace kn {

// Windows colour numbers of the log grid (0xBBGGRR).
QColor windowsColour(int bgr);
inline constexpr int kLogGridLightBlue = 16768978;
inline constexpr int kCompactedText = 8388736;          // purple
inline constexpr int kCompactedSelectedText = 16499197; // light pink

// The log grid's columns over a table holding log records (the record store or the display set):
// Date, Start time, End time, Spent time, Task, Project, Rate, titled with the fields' labels.
std::vector<table::GridColumn> logGridColumns(const table::Table& table);

// The log grid's look over a table model: columns in alternating light blue and white, and the
// text of compacted records in purple. CompactedRole tells the cell drawing which rows they are.
class LogGridModel : public QIdentityProxyModel {
    Q_OBJECT

public:
    static constexpr int CompactedRole = Qt::UserRole + 2;

    explicit LogGridModel(QObject* parent = nullptr);

    // The model must show a table with the field "Compacted".
    void setTableModel(table::TableModel* model);
    table::TableModel* tableModel() const { return tableModel_; }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    bool isCompacted(const QModelIndex& index) const;

    table::TableModel* tableModel_ = nullptr;
    table::FieldId compacted_ = 0;
};

} // namespace kn
