#pragma once

#include "reporter/app/form1.h"
#include "reporter/app/startup_window.h"
#include "reporter/views/calendar/qt/calendar_area.h"
#include "reporter/views/filter/qt/filter_page.h"
#include "reporter/views/status/qt/status_line.h"
#include "reporter/views/support/view_test_records.h"
#include "reporter/views/tree/qt/data_tree_area.h"
#include "support/find_child.h"
#include "support/fixed_clock.h"
#include "support/temp_folder.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QModelIndex>
#include <QStringList>
#include <QTreeView>
#include <QTreeWidget>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace kn::testing {

// A main window in a temporary program folder, started on the given records as the start-up
// does after loading: settings restored, first rebuild run. "Today" is 13 March 2004.
class ViewsWindowTest : public ::testing::Test {
protected:
    // Writes the settings file before the window opens; the text is the whole file.
    void writeSettings(const std::string& text);
    TForm1& open(const std::vector<Rec>& records);

    // The tree node reached from the root through these captions (invalid when missing).
    QModelIndex node(const QStringList& captions) const;
    void select(const QStringList& captions);
    // The grouping-order list top to bottom.
    QStringList sortChain() const;
    void selectSortItem(const QString& text);
    // Task ids the display set shows, in its current order and range.
    std::vector<std::string> displayedIds() const;

    TempFolder folder_;
    TForm0 startup_;
    FixedClock clock_ = clockAt(2004, 3, 13);
    std::unique_ptr<TForm1> form_;
};

} // namespace kn::testing
