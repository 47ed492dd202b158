/*
 * Test fixture that builds the main window over given log records inside a fresh temporary folder,
 * then finds, selects and reads what the window shows. SetUp makes the folder, writeSettings puts
 * kestrin.ini there, and open builds the form on that same folder, so a test writes settings
 * before it calls open. node, select, sortChain, selectSortItem and displayedIds all go through
 * form_, so each of them needs open to have run first.
 */
#include "views_window_fixture.h"

#include "reporter/views/data_tree_model.h"

#include <QTreeView>
#include <QTreeWidget>

#include <fstream>
#include <unistd.h>

namespace kn::testing {

void ViewsWindowTest::SetUp() {
    // The process id and the counter keep folders apart across the tests of one run and across
    // test programs running at once; for example, process 4242's second test gets kn-views-4242-2.
    static int counter = 0;
    folder_ = std::filesystem::temp_directory_path() /
              ("kn-views-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::create_directories(folder_);
}

void ViewsWindowTest::TearDown() {
    // The form goes first, while its folder still exists.
    form_.reset();
    std::filesystem::remove_all(folder_);
}

void ViewsWindowTest::writeSettings(const std::string& text) {
    std::ofstream(folder_ / "kestrin.ini", std::ios::binary) << text;
}

TForm1& ViewsWindowTest::open(const std::vector<Rec>& records) {
    // Any form from an earlier open is destroyed here and replaced by one built on the fixture's
    // startup data and folder.
    form_ = std::make_unique<TForm1>(startup_, folder_);
    TForm1& form = *form_;
    form.clock = &clock_;
    // Both the store's table and the displayed table get the same date format before any record is
    // filled in.
    form.localeFormats = LocaleFormats{"dd.MM.yyyy"};
    form.LogRecordsStore->table().setLocaleFormats(form.localeFormats);
    form.displayLog->table().setLocaleFormats(form.localeFormats);
    fill(*form.LogRecordsStore, records);
    // Records are filled and the start-time index is chosen before the view settings are restored
    // and the tree is first built.
    form.LogRecordsStore->table().selectIndex(LogRecords::kByTimeStart);
    form.restoreViewSettings();
    form.runFirstRebuild();
    return form;
}

QModelIndex ViewsWindowTest::node(const QStringList& captions) const {
    const QAbstractItemModel* model = form_->CustomLogTree->model();
    // The walk starts at the first top-level row, so an empty caption list returns that row
    // itself.
    QModelIndex at = model->index(0, 0);
    for (const QString& caption : captions) {
        QModelIndex next;
        // Among children with the same caption the first one wins, because the loop stops once
        // next is valid.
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
    // ASSERT_TRUE returns from this function on failure and leaves the current item unchanged; the
    // message shows the path as A > B > C.
    ASSERT_TRUE(index.isValid()) << captions.join(QStringLiteral(" > ")).toStdString();
    form_->CustomLogTree->setCurrentIndex(index);
}

QStringList ViewsWindowTest::sortChain() const {
    QStringList chain;
    // The sort tree is read as a chain, so only the first child of each item is followed.
    for (QTreeWidgetItem* item = form_->SortTree->topLevelItem(0); item != nullptr; item = item->child(0)) {
        chain << item->text(0);
    }
    return chain;
}

void ViewsWindowTest::selectSortItem(const QString& text) {
    for (QTreeWidgetItem* item = form_->SortTree->topLevelItem(0); item != nullptr; item = item->child(0)) {
        if (item->text(0) == text) {
            form_->SortTree->setCurrentItem(item);
            return;
        }
    }
    // ADD_FAILURE records the failure but lets the test go on.
    ADD_FAILURE() << "no item " << text.toStdString();
}

std::vector<std::string> ViewsWindowTest::displayedIds() const {
    const table::Table& t = form_->displayLog->table();
    std::vector<std::string> ids;
    for (std::size_t p = 0; p < t.recordCount(); ++p) {
        ids.emplace_back(t.row(t.visibleRow(p)).asText(form_->displayLog->fields().TaskId));
    }
    // Sorting lets a test compare the set of shown tasks whatever their display order.
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace kn::testing
