/*
 * Edits the grouping-order tree, which holds the chain as a line of only children. Each edit reads
 * the chain out of the tree with sortTreeChain and changes the list with a grouping_chain
 * function. It then rebuilds the whole tree with setSortTreeChain, passing the moved item's new
 * place so that item stays current.
 */
#include "reporter/app/form1.h"
#include "reporter/views/qt_values.h"
#include "platform/qt/ansi_text.h"

#include <QTreeWidget>

namespace kn {

namespace {

// The place of an item in the chain: how many items stand above it.
int chainPlace(const QTreeWidgetItem* item) {
    // Starting at -1 makes a top-level item place 0 and its child place 1; a null item gives -1.
    int place = -1;
    for (; item != nullptr; item = item->parent()) {
        ++place;
    }
    return place;
}

} // namespace

GroupingChain TForm1::sortTreeChain() const {
    GroupingChain chain;
    // Following child 0 down from the top-level item reads the chain in order, and an empty tree
    // gives an empty chain.
    for (QTreeWidgetItem* item = SortTree->topLevelItem(0); item != nullptr; item = item->child(0)) {
        chain.push_back(toAnsiReplacing(item->text(0)));
    }
    return chain;
}

void TForm1::setSortTreeChain(const GroupingChain& chain, int current) {
    // Clearing deletes every old item, so item pointers taken earlier are stale after this call.
    SortTree->clear();
    QTreeWidgetItem* above = nullptr;
    for (std::size_t i = 0; i < chain.size(); ++i) {
        const QStringList text{fromAnsi(chain[i])};
        auto* item = above == nullptr ? new QTreeWidgetItem(SortTree, text) : new QTreeWidgetItem(above, text);
        // A current of -1, or any value past the end, leaves no item current.
        if (static_cast<int>(i) == current) {
            SortTree->setCurrentItem(item);
        }
        above = item;
    }
    SortTree->expandAll();
}

void TForm1::SortUpClick() {
    if (QTreeWidgetItem* item = SortTree->currentItem()) {
        GroupingChain chain = sortTreeChain();
        // The place is taken before the rebuild, since the rebuild deletes item.
        const std::size_t place = MoveItemUp(chain, static_cast<std::size_t>(chainPlace(item)));
        setSortTreeChain(chain, static_cast<int>(place));
    }
}

void TForm1::SortDownClick() {
    if (QTreeWidgetItem* item = SortTree->currentItem()) {
        GroupingChain chain = sortTreeChain();
        const std::size_t place = MoveItemDown(chain, static_cast<std::size_t>(chainPlace(item)));
        setSortTreeChain(chain, static_cast<int>(place));
    }
}

void TForm1::SortTreeDragDrop(QTreeWidgetItem* target) {
    QTreeWidgetItem* item = SortTree->currentItem();
    // A drop with nothing current, onto nothing or onto the dragged item itself changes nothing.
    if (item == nullptr || target == nullptr || target == item) {
        return;
    }
    GroupingChain chain = sortTreeChain();
    const std::size_t place = DropItemOnto(chain, static_cast<std::size_t>(chainPlace(item)),
                                           static_cast<std::size_t>(chainPlace(target)));
    setSortTreeChain(chain, static_cast<int>(place));
}

// Expanding the item again at once keeps any part of the chain from being folded away.
void TForm1::SortTreeCollapsing(QTreeWidgetItem* item) { SortTree->expandItem(item); }

void TForm1::RadioDateShortClick() {
    GroupingChain chain = sortTreeChain();
    ToShortDateFormat(chain);
    // The format change adds or removes items, so none is left current.
    setSortTreeChain(chain, -1);
}

void TForm1::RadioDateExpandedClick() {
    GroupingChain chain = sortTreeChain();
    ToExpandedDateFormat(chain);
    setSortTreeChain(chain, -1);
}

} // namespace kn
