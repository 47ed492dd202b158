/*
 * Shows the grouping chain as a tree in which each item is the only child of the one above, so an
 * item's depth is its place. Up, Down, a drop and a date-format switch all work the same way: they
 * read the chain out with chain(), change it with the chain helpers, and rebuild the whole tree
 * with setChain. The new place is passed to setChain so the moved item stays selected. Drops come
 * through SortTreeDropFilter instead of the view's own move, and any collapse is undone at once.
 */
#include "reporter/views/grouping/qt/grouping_order_page.h"

#include "platform/qt/ansi_text.h"
#include "platform/qt/guarded_action.h"
#include "platform/qt/named_widget.h"
#include "reporter/views/grouping/qt/sort_tree_drop_filter.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace kn {

namespace {

// The place of an item in the chain: how many items stand above it.
int chainPlace(const QTreeWidgetItem* item) {
    // Starting at -1 gives a top-level item place 0, and its grandchild place 2.
    int place = -1;
    for (; item != nullptr; item = item->parent()) {
        ++place;
    }
    return place;
}

} // namespace

// The page fits the opened "Data Handling" section (296 pixels with its header and tabs).
GroupingOrderPage::GroupingOrderPage(QWidget* parent) : QWidget(parent) {
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setVerticalSpacing(4);
    SortTree = named(new QTreeWidget(this), "SortTree");
    SortTree->setHeaderHidden(true);
    SortTree->setMaximumHeight(96);
    SortTree->setDragDropMode(QAbstractItemView::DragDrop); // drops are handled as chain moves
    SortUp = named(new QPushButton(QStringLiteral("Up"), this), "SortUp");
    SortDown = named(new QPushButton(QStringLiteral("Down"), this), "SortDown");
    DateFormatGroup = named(new QGroupBox(QStringLiteral(" Date format "), this), "DateFormatGroup");
    auto* formats = new QHBoxLayout(DateFormatGroup);
    formats->setContentsMargins(6, 2, 6, 2);
    RadioDateExpanded = named(new QRadioButton(QStringLiteral("Expanded"), DateFormatGroup), "RadioDateExpanded");
    RadioDateShort = named(new QRadioButton(QStringLiteral("Short"), DateFormatGroup), "RadioDateShort");
    // Checked before its toggled signal is connected, so the default chain is not rewritten at
    // construction.
    RadioDateExpanded->setChecked(true);
    formats->addWidget(RadioDateExpanded);
    formats->addWidget(RadioDateShort);
    Button4 = named(new QPushButton(QStringLiteral("Apply"), this), "Button4");

    layout->addWidget(SortTree, 0, 0, 3, 1, Qt::AlignTop);
    layout->addWidget(SortUp, 0, 1);
    layout->addWidget(SortDown, 1, 1);
    layout->setRowStretch(2, 1);
    layout->addWidget(DateFormatGroup, 3, 0, 1, 2);
    layout->addWidget(Button4, 4, 1);

    setChain(defaultGroupingChain());

    connect(Button4, &QPushButton::clicked, this, &GroupingOrderPage::applyClicked);
    connect(SortUp, &QPushButton::clicked, this, guarded(this, &GroupingOrderPage::SortUpClick));
    connect(SortDown, &QPushButton::clicked, this, guarded(this, &GroupingOrderPage::SortDownClick));
    // A format button acts only on becoming checked.
    connect(RadioDateShort, &QRadioButton::toggled, this,
            guardedWhenChecked(this, &GroupingOrderPage::RadioDateShortClick));
    connect(RadioDateExpanded, &QRadioButton::toggled, this,
            guardedWhenChecked(this, &GroupingOrderPage::RadioDateExpandedClick));
    connect(SortTree, &QTreeWidget::itemCollapsed, this, &GroupingOrderPage::SortTreeCollapsing);
    // The filter is parented to the tree, which deletes it.
    new SortTreeDropFilter(
        SortTree, [this](QTreeWidgetItem* target) { runGuarded(this, [this, target] { SortTreeDragDrop(target); }); });
}

GroupingChain GroupingOrderPage::chain() const {
    GroupingChain chain;
    // Following only first children reads the whole chain, because setChain gives each item at
    // most one child.
    for (QTreeWidgetItem* item = SortTree->topLevelItem(0); item != nullptr; item = item->child(0)) {
        chain.push_back(toAnsiReplacing(item->text(0)));
    }
    return chain;
}

void GroupingOrderPage::setChain(const GroupingChain& chain, int current) {
    // Clearing drops the selection, and `current` restores it by index.
    SortTree->clear();
    QTreeWidgetItem* above = nullptr;
    for (std::size_t i = 0; i < chain.size(); ++i) {
        const QStringList text{fromAnsi(chain[i])};
        // Each item hangs under the previous one, so place i sits at depth i.
        auto* item = above == nullptr ? new QTreeWidgetItem(SortTree, text) : new QTreeWidgetItem(above, text);
        if (static_cast<int>(i) == current) {
            SortTree->setCurrentItem(item);
        }
        above = item;
    }
    SortTree->expandAll();
}

void GroupingOrderPage::setDateShort(bool dateShort) {
    (dateShort ? RadioDateShort : RadioDateExpanded)->setChecked(true);
}

void GroupingOrderPage::expandChain() {
    SortTree->expandAll();
}

void GroupingOrderPage::SortUpClick() {
    if (QTreeWidgetItem* item = SortTree->currentItem()) {
        GroupingChain items = chain();
        // moveItemUp returns the item's new place, which setChain selects again, so repeated
        // clicks keep moving the same word.
        const std::size_t place = moveItemUp(items, static_cast<std::size_t>(chainPlace(item)));
        setChain(items, static_cast<int>(place));
    }
}

void GroupingOrderPage::SortDownClick() {
    if (QTreeWidgetItem* item = SortTree->currentItem()) {
        GroupingChain items = chain();
        const std::size_t place = moveItemDown(items, static_cast<std::size_t>(chainPlace(item)));
        setChain(items, static_cast<int>(place));
    }
}

void GroupingOrderPage::SortTreeDragDrop(QTreeWidgetItem* target) {
    QTreeWidgetItem* item = SortTree->currentItem();
    // A drop onto empty space or onto the dragged item itself leaves the chain unchanged.
    if (item == nullptr || target == nullptr || target == item) {
        return;
    }
    GroupingChain items = chain();
    const std::size_t place =
        dropItemOnto(items, static_cast<std::size_t>(chainPlace(item)), static_cast<std::size_t>(chainPlace(target)));
    setChain(items, static_cast<int>(place));
}

void GroupingOrderPage::SortTreeCollapsing(QTreeWidgetItem* item) {
    // Expanding again at once keeps the chain shown in full.
    SortTree->expandItem(item);
}

void GroupingOrderPage::RadioDateShortClick() {
    GroupingChain items = chain();
    // No place is passed here, so after a format switch no item is selected.
    toShortDateFormat(items);
    setChain(items);
}

void GroupingOrderPage::RadioDateExpandedClick() {
    GroupingChain items = chain();
    toExpandedDateFormat(items);
    setChain(items);
}

} // namespace kn
