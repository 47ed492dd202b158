/*
 * Gives the totals grid a context menu whose "Copy" submenu comes from a GridCopyMenu built with
 * the totals copy rules. A right-click refreshes the column items and opens the menu at the click.
 * The submenu's row and column choices come back through RowTotals1Click and CopyColTotals1Click,
 * which hand the copy to GridCopyMenu.
 */
#include "reporter/views/totals/qt/totals_popup.h"

#include "reporter/views/clipboard/qt/grid_copy_menu.h"
#include "reporter/views/totals/qt/totals_area.h"

#include <QMenu>
#include <QTableView>

namespace kn {

TotalsPopup::TotalsPopup(TotalsArea& totals, const LocaleFormats& formats)
    : QObject(&totals), TotalsPopup_(new QMenu(totals.totalsGrid())) {
    QTableView* grid = totals.totalsGrid();
    TotalsPopup_->setObjectName(QStringLiteral("TotalsPopup"));
    copy_ = new GridCopyMenu(*grid, totalsGridCopyRules(), formats, TotalsPopup_);
    TotalsPopup_->addMenu(copy_->copyMenu());
    connect(copy_, &GridCopyMenu::entireRowChosen, this, &TotalsPopup::RowTotals1Click);
    connect(copy_, &GridCopyMenu::columnChosen, this, &TotalsPopup::CopyColTotals1Click);
    // Column items are rebuilt before each opening, so they follow the columns visible at that
    // moment; the click point arrives in viewport coordinates and is mapped to the screen.
    connect(grid, &QWidget::customContextMenuRequested, this, [this, grid](const QPoint& at) {
        TotalsPopupPopup();
        TotalsPopup_->popup(grid->viewport()->mapToGlobal(at));
    });
}

void TotalsPopup::TotalsPopupPopup() {
    copy_->rebuildColumnItems();
}

void TotalsPopup::CopyColTotals1Click(std::size_t column) {
    copy_->copyColumn(column);
}

void TotalsPopup::RowTotals1Click() {
    copy_->copyRow();
}

} // namespace kn
