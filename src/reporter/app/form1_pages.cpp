#include "reporter/app/form1.h"
#include "reporter/views/named_widget.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace kn {

namespace {

QTableView* gridView(const char* name, QWidget* parent) {
    auto* grid = named(new QTableView(parent), name);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setAlternatingRowColors(true);
    grid->verticalHeader()->setDefaultSectionSize(20);
    grid->verticalHeader()->hide();
    return grid;
}

QFrame* chartArea(const char* name, QWidget* parent) {
    auto* area = named(new QFrame(parent), name);
    area->setFrameShape(QFrame::StyledPanel);
    area->setMinimumHeight(120);
    return area;
}

QWidget* page(QTabWidget* pages, const char* name, const QString& title) {
    auto* sheet = named(new QWidget(pages), name);
    pages->addTab(sheet, title);
    return sheet;
}

// A grid above a chart row, the two sharing the page's height.
QSplitter* gridOverChart(QWidget* sheet) {
    auto* splitter = new QSplitter(Qt::Vertical, sheet);
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(splitter);
    return splitter;
}

} // namespace

// The pages on the right. The totals, the log grid with its Gantt chart, the report and the
// export pages are placeholders here until their areas take their place.
QWidget* TForm1::createRightPages(QWidget* parent) {
    auto* PageControl1 = named(new QTabWidget(parent), "PageControl1");

    QWidget* TabSheet1 = page(PageControl1, "TabSheet1", QStringLiteral("View Totals"));
    {
        QSplitter* splitter = gridOverChart(TabSheet1);
        gridView("DBGrid2", splitter);
        auto* TabControl1 = named(new QTabWidget(splitter), "TabControl1");
        TabControl1->setTabPosition(QTabWidget::South);
        TabControl1->addTab(chartArea("DBChart1", TabControl1), QStringLiteral("Time"));
        TabControl1->addTab(new QWidget(TabControl1), QStringLiteral("Rate"));
        splitter->setStretchFactor(0, 3);
        splitter->setStretchFactor(1, 2);
    }

    QWidget* TabSheet2 = page(PageControl1, "TabSheet2", QStringLiteral("View Log"));
    {
        QSplitter* splitter = gridOverChart(TabSheet2);
        gridView("DBGrid1", splitter);
        auto* Panel4 = named(new QFrame(splitter), "Panel4");
        auto* chartRow = new QHBoxLayout(Panel4);
        chartRow->setContentsMargins(0, 0, 0, 0);
        auto* ScrollBar1 = named(new QScrollBar(Qt::Vertical, Panel4), "ScrollBar1");
        ScrollBar1->hide();
        chartRow->addWidget(chartArea("DBChart2", Panel4), 1);
        chartRow->addWidget(ScrollBar1);
        splitter->setStretchFactor(0, 3);
        splitter->setStretchFactor(1, 2);
    }

    QWidget* TabSheet4 = page(PageControl1, "TabSheet4", QStringLiteral("Maket"));
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet4), false);
    page(PageControl1, "TabSheet3", QStringLiteral("Create Report"));
    page(PageControl1, "TabSheet5", QStringLiteral("Data Export"));
    PageControl1->setCurrentWidget(TabSheet1);
    return PageControl1;
}

} // namespace kn
