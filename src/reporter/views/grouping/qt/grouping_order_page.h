#pragma once

#include "reporter/views/grouping/grouping_chain.h"

#include <QWidget>

class QGroupBox;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace kn {

// The "Grouping order" page: the chain of grouping words, its date format and "Apply".
class GroupingOrderPage : public QWidget {
    Q_OBJECT

public:
    explicit GroupingOrderPage(QWidget* parent = nullptr);

    GroupingChain chain() const;
    // Shows the chain with the item at `current` selected (none when -1).
    void setChain(const GroupingChain& chain, int current = -1);
    // Checks the date format's button, which rewrites the chain's date items.
    void setDateShort(bool dateShort);
    void expandChain();

    void SortUpClick();
    void SortDownClick();
    void SortTreeDragDrop(QTreeWidgetItem* target);
    void SortTreeCollapsing(QTreeWidgetItem* item);
    void RadioDateShortClick();
    void RadioDateExpandedClick();

signals:
    void applyClicked();

private:
    QTreeWidget* SortTree = nullptr;
    QPushButton* SortUp = nullptr;
    QPushButton* SortDown = nullptr;
    QGroupBox* DateFormatGroup = nullptr;
    QRadioButton* RadioDateExpanded = nullptr;
    QRadioButton* RadioDateShort = nullptr;
    QPushButton* Button4 = nullptr;
};

} // namespace kn
