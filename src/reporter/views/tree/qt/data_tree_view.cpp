#include "reporter/views/tree/qt/data_tree_view.h"

#include <QMouseEvent>
#include <QPainter>

namespace kn {

DataTreeView::DataTreeView(QWidget* parent) : QTreeView(parent) {
    setHeaderHidden(true);
    setUniformRowHeights(true); // lets the view skip measuring rows it does not show
}

void DataTreeView::paintEvent(QPaintEvent* event) {
    QTreeView::paintEvent(event);
    if (model() == nullptr || model()->rowCount() == 0) {
        QPainter painter(viewport());
        painter.drawText(QRect(10, 10, viewport()->width() - 10, viewport()->height() - 10),
                         Qt::AlignLeft | Qt::AlignTop, QStringLiteral("No records found"));
    }
}

void DataTreeView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        const QModelIndex row = indexAt(QPoint(0, event->position().toPoint().y()));
        if (row.isValid()) {
            setCurrentIndex(row);
        }
        event->accept();
        return;
    }
    QTreeView::mousePressEvent(event);
}

void DataTreeView::focusInEvent(QFocusEvent* event) {
    QTreeView::focusInEvent(event);
    // Focus back from the tree's own pop-up menu or from another window is no visit from
    // another control: the selection already shows.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason) {
        emit entered();
    }
}

} // namespace kn
