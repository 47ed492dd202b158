/*
 * Builds and serves a grid's Copy sub-menu. The constructor makes the menu with "Entire row" and a
 * separator. rebuildColumnItems replaces everything after the separator with the visible columns
 * of the TableModel found under any proxies. Chosen items are only emitted as signals. The owner
 * then calls copyColumn or copyRow, which read the table's current record and set the clipboard,
 * to empty text when there is no record. The object is parented to the grid, so it goes when the
 * grid does.
 */
#include "reporter/views/clipboard/qt/grid_copy_menu.h"

#include "platform/qt/ansi_text.h"
#include "toolkit/table/qt/table_model.h"

#include <QAbstractProxyModel>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QTableView>
#include <vector>

namespace kn {

namespace {

// The table under the model when it has a current record to copy from.
const table::Table* copySource(const table::TableModel* model) {
    // Nothing to copy while views are suspended or there is no current row; callers then put empty
    // text on the clipboard.
    if (model == nullptr || model->table().viewsSuspended() || model->table().currentRow() == table::kNoRow) {
        return nullptr;
    }
    return &model->table();
}

} // namespace

GridCopyMenu::GridCopyMenu(QTableView& grid, GridCopyRules rules, const LocaleFormats& formats, QWidget* menuParent)
    : QObject(&grid), grid_(grid), rules_(std::move(rules)), formats_(formats),
      copyMenu_(new QMenu(QStringLiteral("Copy"), menuParent)) {
    entireRow_ = copyMenu_->addAction(QStringLiteral("Entire row"));
    separator_ = copyMenu_->addSeparator();
    connect(entireRow_, &QAction::triggered, this, &GridCopyMenu::entireRowChosen);
}

table::TableModel* GridCopyMenu::tableModel() const {
    QAbstractItemModel* model = grid_.model();
    while (auto* proxy = qobject_cast<QAbstractProxyModel*>(model)) {
        model = proxy->sourceModel();
    }
    return qobject_cast<table::TableModel*>(model);
}

void GridCopyMenu::rebuildColumnItems() {
    const QList<QAction*> actions = copyMenu_->actions();
    // Items after the separator are removed, leaving "Entire row" and the separator. deleteLater
    // defers each deletion to the event loop.
    for (qsizetype i = actions.indexOf(separator_) + 1; i < actions.size(); ++i) {
        copyMenu_->removeAction(actions[i]);
        actions[i]->deleteLater();
    }
    const table::TableModel* model = tableModel();
    if (model == nullptr) {
        return;
    }
    const std::vector<table::GridColumn>& columns = model->columns();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].visible) {
            QAction* item = copyMenu_->addAction(columns[i].title);
            // i indexes the model's full column list, not the visible ones, so copyColumn's at()
            // reads the same column. at() throws if the columns have since shrunk below i.
            connect(item, &QAction::triggered, this, [this, i] { emit columnChosen(i); });
        }
    }
}

void GridCopyMenu::copyColumn(std::size_t column) {
    const table::TableModel* model = tableModel();
    const table::Table* source = copySource(model);
    if (source == nullptr) {
        // Empty text replaces whatever the clipboard held before.
        putOnClipboard({});
        return;
    }
    const table::GridColumn& gridColumn = model->columns().at(column);
    const table::RowView row = source->current();
    // The title is converted to ANSI so the rule compares it in the same form copyRow gives its
    // captions.
    const std::string caption = toAnsiReplacing(gridColumn.title);
    const bool asTime = rules_.column.matches(row.field(gridColumn.field).name, caption);
    putOnClipboard(copyValueText(row, gridColumn.field, asTime, formats_));
}

void GridCopyMenu::copyRow() {
    const table::TableModel* model = tableModel();
    const table::Table* source = copySource(model);
    if (source == nullptr) {
        putOnClipboard({});
        return;
    }
    std::vector<CopyColumn> shown;
    for (const table::GridColumn& column : model->columns()) {
        if (column.visible) {
            shown.push_back({column.field, toAnsiReplacing(column.title)});
        }
    }
    putOnClipboard(copyRowText(source->current(), shown, rules_.row, formats_));
}

void putOnClipboard(const std::string& ansiText) {
    QGuiApplication::clipboard()->setText(fromAnsi(ansiText));
}

} // namespace kn
