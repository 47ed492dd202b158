/*
 * Watches the tree's viewport ahead of the view, accepting every drag and turning a drop into a
 * callback with the item under the cursor instead of a view-side move.
 */
#include "reporter/views/grouping/qt/sort_tree_drop_filter.h"

#include <QDropEvent>
#include <QTreeWidget>

namespace kn {

SortTreeDropFilter::SortTreeDropFilter(QTreeWidget* tree, std::function<void(QTreeWidgetItem*)> dropped)
    : QObject(tree), tree_(tree), dropped_(std::move(dropped)) {
    // Drag and drop events arrive at the viewport, not at the tree itself, so the filter is
    // installed there.
    tree->viewport()->installEventFilter(this);
}

bool SortTreeDropFilter::eventFilter(QObject* watched, QEvent* event) {
    if (watched != tree_->viewport()) {
        return false;
    }
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
        static_cast<QDragMoveEvent*>(event)->acceptProposedAction();
        return true;
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        // A copy action tells the dragging view that nothing moved, so it removes no item.
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        dropped_(tree_->itemAt(drop->position().toPoint()));
        return true;
    }
    default:
        return false;
    }
}

} // namespace kn
