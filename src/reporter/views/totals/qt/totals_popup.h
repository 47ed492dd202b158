#pragma once

#include "platform/locale_formats.h"

#include <QObject>
#include <cstddef>

class QMenu;

namespace kn {

class GridCopyMenu;
class TotalsArea;

// The totals grid's pop-up `TotalsPopup`: "Copy" with "Entire row", a separator and one item per
// visible column, copying from the totals set's current row.
class TotalsPopup : public QObject {
    Q_OBJECT

public:
    // The formats belong to the main window and outlive the pop-up.
    TotalsPopup(TotalsArea& totals, const LocaleFormats& formats);

    QMenu* menu() const { return TotalsPopup_; }

    // The menu opens: one column item per visible column, left to right.
    void TotalsPopupPopup();
    // A column item: `column` is the column's number among the grid's columns.
    void CopyColTotals1Click(std::size_t column);
    // "Entire row".
    void RowTotals1Click();

private:
    QMenu* TotalsPopup_;
    GridCopyMenu* copy_;
};

} // namespace kn
