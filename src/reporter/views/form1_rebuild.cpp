/*
 * Rebuilds the analysis from the filter and grouping pages. The chain becomes a grouping key,
 * records that pass the filter are copied into the display set, and the data tree is rebuilt from
 * it. Views of both tables stay suspended while they change. The tree's root is then selected so
 * the totals, log views and status bar match the new tree.
 */
#include "reporter/app/form1.h"
#include "platform/qt/ansi_text.h"
#include "reporter/logstore/record_store.h"
#include "reporter/views/data_tree_model.h"
#include "reporter/views/display_rebuild.h"
#include "reporter/views/grouping_key.h"
#include "reporter/views/qt_values.h"

#include <QLabel>
#include <QTreeView>

namespace kn {

void TForm1::showProgress(const QString& text) {
    StatusPanel0->setText(text);
    // Repainting at once lets each progress step show while the rebuild keeps the event loop busy.
    StatusPanel0->repaint();
}

void TForm1::StartQueryButtonClick() {
    const GroupingKey key = BuildGroupingKey(sortTreeChain());
    displayLog->setGroupingDepth(key.depth);
    showProgress(QStringLiteral("Filtering..."));
    LogRecords& store = recordStore();
    table::Table& display = displayLog->table();
    {
        const table::ViewSuspension displayViews(display);
        bool copied = false;
        {
            const table::ViewSuspension storeViews(store.table());
            ShowWholeRecordStore(store);
            display.selectIndex(DisplayLog::kCustom);
            // relayReportBands runs only when applying the key reports true and the hook is set.
            if (displayLog->applyGroupingKey(key, initialBuildSwitch) && relayReportBands) {
                relayReportBands();
            }
            const FilterExpression filter(filterSettingsFromPage());
            copied = CopyWhenFilterChanged(store, *displayLog, filter, initialBuildSwitch);
            // The current filter's names are replaced only when records were copied; they feed the
            // scope text in the status bar.
            if (copied) {
                curFilter->projects = fromAnsiList(filter.projects());
                curFilter->tasks = fromAnsiList(filter.tasks());
            }

            showProgress(QStringLiteral("Building tree..."));
            display.selectIndex(DisplayLog::kCustom);
            display.first();
            customLogTreeModel->rebuild(*displayLog, !store.table().filterText().empty());
            if (!display.isEmpty()) {
                selectionViews->refreshLogGrid();
            }
        }

        showProgress(QStringLiteral("Rebuild indexes..."));
        store.table().setFiltered(false); // the filter text stays as the filter in force
        if (copied) {
            store.table().selectIndex(LogRecords::kTasksByProject);
        }
        if (!customLogTreeModel->tree().empty()) {
            const QModelIndex root = customLogTreeModel->indexOf(DataTree::kRoot);
            CustomLogTree->expand(root);
            // Selection signals are blocked while the root becomes current, and
            // CustomLogTreeChange is then called once directly.
            const QSignalBlocker quiet(CustomLogTree->selectionModel());
            CustomLogTree->setCurrentIndex(root);
            CustomLogTreeChange();
        }
    }
    StatusPanel0->clear();
    // The rebuild ends on the other panel, which hides the data-handling pages.
    Panel10Click();
}

} // namespace kn
