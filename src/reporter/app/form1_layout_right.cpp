/*
 * Builds the right-hand tab pages from plain widgets. "View Totals" has a grid above a tab set
 * with a chart frame, and "View Log" has a grid above a chart frame with a hidden scroll bar.
 * Three more pages are added empty. Every widget is stored in a TForm1 member and named after it.
 * Tabs appear in the order of the page() calls, so "Maket" comes before "Create Report".
 */
#include "reporter/app/form1.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace kn {

namespace {

template <typename W> W* named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A table view set up for whole-row, single selection with 20-pixel rows and no row header.
QTableView* gridView(const char* name, QWidget* parent) {
    auto* grid = named(new QTableView(parent), name);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setAlternatingRowColors(true);
    grid->verticalHeader()->setDefaultSectionSize(20);
    grid->verticalHeader()->hide();
    return grid;
}

// An empty styled frame at least 120 pixels high; nothing is drawn in it here.
QFrame* chartArea(const char* name, QWidget* parent) {
    auto* area = named(new QFrame(parent), name);
    area->setFrameShape(QFrame::StyledPanel);
    area->setMinimumHeight(120);
    return area;
}

// Adds the tab at once, so the call order sets the tab order.
QWidget* page(QTabWidget* pages, const char* name, const QString& title) {
    auto* sheet = named(new QWidget(pages), name);
    pages->addTab(sheet, title);
    return sheet;
}

} // namespace

QWidget* TForm1::createRightPages(QWidget* parent) {
    PageControl1 = named(new QTabWidget(parent), "PageControl1");

    TabSheet1 = page(PageControl1, "TabSheet1", QStringLiteral("View Totals"));
    {
        auto* splitter = new QSplitter(Qt::Vertical, TabSheet1);
        DBGrid2 = gridView("DBGrid2", splitter);
        TabControl1 = named(new QTabWidget(splitter), "TabControl1");
        // Puts the chart tabs below the chart.
        TabControl1->setTabPosition(QTabWidget::South);
        DBChart1 = chartArea("DBChart1", TabControl1);
        TabControl1->addTab(DBChart1, QStringLiteral("Time"));
        TabControl1->addTab(new QWidget(TabControl1), QStringLiteral("Rate"));
        // Extra height is split 3:2 between the grid and the charts. For example, 200 spare pixels
        // give 120 to the grid and 80 to the charts.
        splitter->setStretchFactor(0, 3);
        splitter->setStretchFactor(1, 2);
        auto* layout = new QVBoxLayout(TabSheet1);
        layout->setContentsMargins(2, 2, 2, 2);
        layout->addWidget(splitter);
    }

    TabSheet2 = page(PageControl1, "TabSheet2", QStringLiteral("View Log"));
    {
        auto* splitter = new QSplitter(Qt::Vertical, TabSheet2);
        DBGrid1 = gridView("DBGrid1", splitter);
        Panel4 = named(new QFrame(splitter), "Panel4");
        auto* chartRow = new QHBoxLayout(Panel4);
        chartRow->setContentsMargins(0, 0, 0, 0);
        DBChart2 = chartArea("DBChart2", Panel4);
        ScrollBar1 = named(new QScrollBar(Qt::Vertical, Panel4), "ScrollBar1");
        // A hidden widget takes no room in the row, so the chart gets the full width until the bar
        // is shown.
        ScrollBar1->hide();
        chartRow->addWidget(DBChart2, 1);
        chartRow->addWidget(ScrollBar1);
        splitter->setStretchFactor(0, 3);
        splitter->setStretchFactor(1, 2);
        auto* layout = new QVBoxLayout(TabSheet2);
        layout->setContentsMargins(2, 2, 2, 2);
        layout->addWidget(splitter);
    }

    TabSheet4 = page(PageControl1, "TabSheet4", QStringLiteral("Maket"));
    TabSheet3 = page(PageControl1, "TabSheet3", QStringLiteral("Create Report"));
    TabSheet5 = page(PageControl1, "TabSheet5", QStringLiteral("Data Export"));
    return PageControl1;
}

} // namespace kn
