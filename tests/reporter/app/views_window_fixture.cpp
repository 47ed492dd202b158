/*
 * Implements the fixture helpers that build the main window in a temporary folder and read its
 * widgets back. open replaces any earlier window, fills the record store, indexes it by start
 * time, restores the view settings and runs the first rebuild. Because of that order,
 * writeSettings must come before open to have any effect. The other helpers walk the CustomLogTree
 * and SortTree widgets or the display table, and all of them dereference form_, so open must run
 * first.
 */
#include "views_window_fixture.h"

#include "reporter/views/tree/qt/data_tree_model.h"

#include <QTreeView>
#include <QTreeWidget>
#include <fstream>

namespace kn::testing {

void ViewsWindowTest::writeSettings(const std::string& text) {
    // Binary mode writes the bytes unchanged, so CRLF stays CRLF on every platform. The temporary
    // stream is closed at the end of the statement.
    std::ofstream(folder_.path() / "kestrin.ini", std::ios::binary) << text;
}

TForm1& ViewsWindowTest::open(const std::vector<Rec>& records) {
    // Assigning a new window destroys the previous one.
    form_ = std::make_unique<TForm1>(startup_, folder_.path(), clock_, LocaleFormats{"dd.MM.yyyy"});
    TForm1& form = *form_;
    fill(*form.LogRecordsStore, records);
    form.LogRecordsStore->table().selectIndex(LogRecords::kByTimeStart);
    form.restoreViewSettings();
    form.runFirstRebuild();
    return form;
}

QModelIndex ViewsWindowTest::node(const QStringList& captions) const {
    const QAbstractItemModel* model = child<QTreeView>(*form_, "CustomLogTree")->model();
    // The walk starts at the first top-level row, so an empty caption list returns that root node
    // itself.
    QModelIndex at = model->index(0, 0);
    for (const QString& caption : captions) {
        QModelIndex next;
        // Each caption descends one level by taking the first child whose text matches. next stays
        // invalid when no child carries the caption.
        for (int row = 0; row < model->rowCount(at) && !next.isValid(); ++row) {
            if (model->index(row, 0, at).data().toString() == caption) {
                next = model->index(row, 0, at);
            }
        }
        at = next;
    }
    return at;
}

void ViewsWindowTest::select(const QStringList& captions) {
    const QModelIndex index = node(captions);
    // ASSERT_TRUE in a void helper only returns from select. The message prints the path joined
    // with " > ".
    ASSERT_TRUE(index.isValid()) << captions.join(QStringLiteral(" > ")).toStdString();
    child<QTreeView>(*form_, "CustomLogTree")->setCurrentIndex(index);
}

QStringList ViewsWindowTest::sortChain() const {
    QStringList chain;
    // Follows child(0) from the first top-level item, so the chain is read as items nested one
    // under the other. The loop ends at the first item without a child.
    for (QTreeWidgetItem* item = child<QTreeWidget>(*form_, "SortTree")->topLevelItem(0); item != nullptr;
         item = item->child(0)) {
        chain << item->text(0);
    }
    return chain;
}

void ViewsWindowTest::selectSortItem(const QString& text) {
    for (QTreeWidgetItem* item = child<QTreeWidget>(*form_, "SortTree")->topLevelItem(0); item != nullptr;
         item = item->child(0)) {
        if (item->text(0) == text) {
            child<QTreeWidget>(*form_, "SortTree")->setCurrentItem(item);
            return;
        }
    }
    // The test is marked failed and keeps running.
    ADD_FAILURE() << "no item " << text.toStdString();
}

std::vector<std::string> ViewsWindowTest::displayedIds() const {
    const table::Table& t = form_->displayLog->table();
    std::vector<std::string> ids;
    for (std::size_t p = 0; p < t.recordCount(); ++p) {
        // visibleRow maps display position p to its table row, and the row's task id is read as
        // text.
        ids.emplace_back(t.row(t.visibleRow(p)).asText(form_->displayLog->fields().TaskId));
    }
    // Sorting drops the display order, so callers compare only which ids are shown.
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace kn::testing
