#pragma once

#include <QFrame>

class QLabel;
class QTabWidget;

namespace kn {

class CalendarArea;
class DataTreeArea;
class FilterPage;
class GroupingOrderPage;

// The left column: the calendar, the grip bar that folds it away, and two sections under
// clickable headers, "Data Handling" (the grouping and filter pages) and "Data Tree".
class LeftPanels : public QFrame {
    Q_OBJECT

public:
    struct Areas {
        CalendarArea& calendar;
        GroupingOrderPage& grouping;
        FilterPage& filter;
        DataTreeArea& tree;
    };

    explicit LeftPanels(Areas areas, QWidget* parent = nullptr);

    // Shows "Data Tree", folding "Data Handling" to its header.
    void Panel10Click();
    // Opens "Data Handling" above the tree.
    void Panel12Click();
    // Shows or hides the calendar.
    void Panel2Click();
    // A panel looks pressed while the mouse button is down on it.
    void showPressed(QWidget* panel, bool pressed);

private:
    Areas areas_;
    QFrame* Panel2 = nullptr;
    QFrame* Panel6 = nullptr;
    QFrame* Panel13 = nullptr;
    QLabel* Panel12 = nullptr;
    QTabWidget* pcDataHandling = nullptr;
    QFrame* Panel11 = nullptr;
    QLabel* Panel10 = nullptr;
};

} // namespace kn
