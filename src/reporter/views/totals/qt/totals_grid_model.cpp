/*
 * Maps the totals set's table into the grid through the layout's nine columns, and colours and
 * aligns cells by each column's look. The constructor and applyLayout both build the column list
 * from the layout with gridColumns. applyLayout replaces the whole list only when a visibility
 * changed, and otherwise just retitles. data answers the foreground and alignment roles from the
 * layout entry behind the shown column and leaves every other role to TableModel.
 */
#include "reporter/views/totals/qt/totals_grid_model.h"

#include "platform/qt/ansi_text.h"

#include <QColor>

namespace kn {

namespace {

// The classic named colours green and maroon.
const QColor kGreen(0, 128, 0);
const QColor kMaroon(128, 0, 0);

// Each layout column becomes a grid column in layout order: the totals field found by the layout's
// field name, the title converted from ANSI text, and the layout's width and visibility.
std::vector<table::GridColumn> gridColumns(const table::Table& totals, const TotalsColumns& layout) {
    std::vector<table::GridColumn> columns;
    for (const TotalsColumn& column : layout.columns()) {
        columns.push_back({totals.fieldId(column.field), fromAnsi(column.title), column.width, column.visible});
    }
    return columns;
}

} // namespace

TotalsGridModel::TotalsGridModel(TasksTotal& totals, const TotalsColumns& layout, QObject* parent)
    : TableModel(totals.table(), parent), layout_(layout) {
    setColumns(gridColumns(table(), layout_));
}

void TotalsGridModel::applyLayout() {
    const std::vector<table::GridColumn> wanted = gridColumns(table(), layout_);
    const std::vector<table::GridColumn>& shown = columns();
    // A visibility change alters which columns are shown, so the whole column list is set again; a
    // change of titles alone is made in place, column by column.
    bool sameVisibility = true;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        sameVisibility = sameVisibility && wanted[i].visible == shown[i].visible;
    }
    if (!sameVisibility) {
        setColumns(wanted);
        return;
    }
    // Only titles that differ are set, so an unchanged layout leaves the columns untouched.
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        if (wanted[i].title != shown[i].title) {
            setColumnTitle(i, wanted[i].title);
        }
    }
}

QVariant TotalsGridModel::data(const QModelIndex& index, int role) const {
    // Roles other than colour and alignment, and indexes that are invalid or have a parent, go
    // straight to the base model.
    if ((role != Qt::ForegroundRole && role != Qt::TextAlignmentRole) ||
        !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return TableModel::data(index, role);
    }
    // columnAt turns the shown column into its layout column, and that column's look decides the
    // answer; for example a shown Rate column gives Money.
    const TotalsLook look = layout_[static_cast<int>(columnAt(index.column()))].look;
    // Money cells are maroon and spent-time cells green; Plain cells keep the base model's colour.
    if (role == Qt::ForegroundRole && look != TotalsLook::Plain) {
        return look == TotalsLook::Money ? kMaroon : kGreen;
    }
    if (role == Qt::TextAlignmentRole && look == TotalsLook::SpentTime) {
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    }
    return TableModel::data(index, role);
}

} // namespace kn
