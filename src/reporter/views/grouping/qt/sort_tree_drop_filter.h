#pragma once

#include <QObject>
#include <functional>

class QTreeWidget;
class QTreeWidgetItem;

namespace kn {

// Drops onto the grouping-order list: every drag over it is accepted; a drop calls `dropped`
// with the item under the drop point (or none) and never lets the view move items itself, so
// the list stays a chain.
class SortTreeDropFilter : public QObject {
    Q_OBJECT

public:
    SortTreeDropFilter(QTreeWidget* tree, std::function<void(QTreeWidgetItem*)> dropped);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTreeWidget* tree_;
    std::function<void(QTreeWidgetItem*)> dropped_;
};

} // namespace kn
