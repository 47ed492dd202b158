#pragma once

#include "platform/locale_formats.h"
#include "reporter/views/clipboard/grid_copy_text.h"

#include <QObject>
#include <cstddef>

class QAction;
class QMenu;
class QTableView;
class QWidget;

namespace kn {

namespace table {
class TableModel;
}

// The "Copy" sub-menu of a grid's pop-up: "Entire row", a separator, then one item per visible
// column, rebuilt whenever the pop-up opens. A chosen item is reported to the grid's owner, whose
// handler copies from the current record of the table behind the grid's model (a
// table::TableModel, directly or under proxy models).
class GridCopyMenu : public QObject {
    Q_OBJECT

public:
    GridCopyMenu(QTableView& grid, GridCopyRules rules, const LocaleFormats& formats, QWidget* menuParent);

    QMenu* copyMenu() const { return copyMenu_; }
    QAction* entireRowAction() const { return entireRow_; }

    // Replaces the column items by one per visible column, left to right, captioned with its title.
    void rebuildColumnItems();
    // The value of column `column` (an index into the model's columns) of the current record.
    void copyColumn(std::size_t column);
    // Every visible column's value of the current record, each ended by a tab.
    void copyRow();

    // The table model behind the grid; none while the grid has no such model.
    table::TableModel* tableModel() const;

signals:
    void entireRowChosen();
    // `column` is an index into the model's columns.
    void columnChosen(std::size_t column);

private:
    QTableView& grid_;
    GridCopyRules rules_;
    const LocaleFormats& formats_;
    QMenu* copyMenu_;
    QAction* entireRow_;
    QAction* separator_;
};

// Puts the text on the system clipboard.
void putOnClipboard(const std::string& ansiText);

} // namespace kn
