/*
 * Builds the window's left column from plain Qt widgets. From top to bottom it holds the calendar,
 * a thin clickable strip, a foldable "Data Handling" section with grouping-order and filter tabs,
 * and a "Data Tree" section. Each widget is stored in a TForm1 member and given an object name
 * equal to that member's name; keepPanelColours selects on these names. createLeftColumn builds
 * both tab pages while filling the tab widget. No signals are connected here.
 */
#include "reporter/app/form1.h"
#include "reporter/views/data_tree_view.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kn {

namespace {

// Returns the same pointer with its concrete type, so a widget can be created and named in one
// expression. Names go through Latin-1, so they must be plain ASCII.
template <typename W> W* named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Only the pointing cursor marks the label as clickable; no click handling is attached here. The
// bold flag is the only difference between the two headers.
QLabel* headerPanel(const char* name, const QString& caption, bool bold, QWidget* parent) {
    auto* header = named(new QLabel(caption, parent), name);
    QFont font = header->font();
    font.setBold(bold);
    header->setFont(font);
    header->setCursor(Qt::PointingHandCursor);
    return header;
}

// Frameless, so any background comes only from the stylesheet.
QFrame* plainPanel(const char* name, QWidget* parent) {
    auto* panel = named(new QFrame(parent), name);
    panel->setFrameShape(QFrame::NoFrame);
    return panel;
}

} // namespace

QWidget* TForm1::createLeftColumn(QWidget* parent) {
    Panel1 = plainPanel("Panel1", parent);
    // With the splitter's children not collapsible, this minimum stops the column from becoming
    // narrower than 205 pixels.
    Panel1->setMinimumWidth(205);
    auto* column = new QVBoxLayout(Panel1);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    Panel5 = plainPanel("Panel5", Panel1);
    auto* calendarLayout = new QVBoxLayout(Panel5);
    calendarLayout->setContentsMargins(2, 2, 2, 2);
    LogCalendar = named(new QCalendarWidget(Panel5), "LogCalendar");
    LogCalendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    LogCalendar->setGridVisible(false);
    calendarLayout->addWidget(LogCalendar);

    // A 6-pixel strip between the calendar and the rest. The stylesheet gives it a separate
    // pressed colour.
    Panel2 = plainPanel("Panel2", Panel1);
    Panel2->setFixedHeight(6);
    Panel2->setCursor(Qt::PointingHandCursor);
    Panel2->setToolTip(QStringLiteral("|| || ||"));

    // Panel6 holds everything below the strip. It gets stretch 1 further down, so the calendar and
    // the strip keep their natural heights.
    Panel6 = plainPanel("Panel6", Panel1);
    auto* rest = new QVBoxLayout(Panel6);
    rest->setContentsMargins(0, 0, 0, 0);
    rest->setSpacing(0);

    Panel13 = plainPanel("Panel13", Panel6);
    auto* handling = new QVBoxLayout(Panel13);
    handling->setContentsMargins(0, 0, 0, 0);
    handling->setSpacing(0);
    Panel12 = headerPanel("Panel12", QStringLiteral("Data Handling"), false, Panel13);
    pcDataHandling = named(new QTabWidget(Panel13), "pcDataHandling");
    pcDataHandling->addTab(createGroupingOrderPage(), QStringLiteral("Grouping order"));
    pcDataHandling->addTab(createFilterPage(), QStringLiteral("Filter settings"));
    handling->addWidget(Panel12);
    handling->addWidget(pcDataHandling);
    pcDataHandling->hide(); // the section opens folded to its header; the tree gets the space

    Panel11 = plainPanel("Panel11", Panel6);
    auto* treeSection = new QVBoxLayout(Panel11);
    treeSection->setContentsMargins(0, 0, 0, 0);
    treeSection->setSpacing(0);
    Panel10 = headerPanel("Panel10", QStringLiteral("Data Tree"), true, Panel11);
    CustomLogTree = named(new DataTreeView(Panel11), "CustomLogTree");
    // With CustomContextMenu the view emits customContextMenuRequested instead of showing a menu
    // by itself. TreePopup is not connected to that signal here.
    CustomLogTree->setContextMenuPolicy(Qt::CustomContextMenu);
    // While "Data Handling" is open the tree may shrink to its header, as the two sections share the column.
    CustomLogTree->setMinimumHeight(1);
    // Parented to the tree, so the menu is deleted with it. Its actions are identified only by
    // object names and have no slots here.
    TreePopup = named(new QMenu(CustomLogTree), "TreePopup");
    TreePopup->addAction(QStringLiteral("Expand all"))->setObjectName(QStringLiteral("Expandall1"));
    TreePopup->addAction(QStringLiteral("Collapse all"))->setObjectName(QStringLiteral("Collapseall1"));
    TreePopup->addSeparator();
    TreePopup->addAction(QStringLiteral("Delete"))->setObjectName(QStringLiteral("Delete1"));
    treeSection->addWidget(Panel10);
    treeSection->addWidget(CustomLogTree, 1);

    rest->addWidget(Panel13);
    // Panel13 has no stretch and Panel11 has stretch 1, so the tree gets whatever height the Data
    // Handling section leaves.
    rest->addWidget(Panel11, 1);

    column->addWidget(Panel5);
    column->addWidget(Panel2);
    column->addWidget(Panel6, 1);
    return Panel1;
}

// Both pages fit the opened "Data Handling" section (296 pixels with its header and tabs).
QWidget* TForm1::createGroupingOrderPage() {
    auto* page = new QWidget;
    auto* layout = new QGridLayout(page);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setVerticalSpacing(4);
    SortTree = named(new QTreeWidget(page), "SortTree");
    SortTree->setHeaderHidden(true);
    // Capped at 96 pixels so the page stays inside the opened section.
    SortTree->setMaximumHeight(96);
    SortTree->setDragDropMode(QAbstractItemView::DragDrop); // drops are handled as chain moves
    SortUp = named(new QPushButton(QStringLiteral("Up"), page), "SortUp");
    SortDown = named(new QPushButton(QStringLiteral("Down"), page), "SortDown");
    DateFormatGroup = named(new QGroupBox(QStringLiteral(" Date format "), page), "DateFormatGroup");
    auto* formats = new QHBoxLayout(DateFormatGroup);
    formats->setContentsMargins(6, 2, 6, 2);
    RadioDateExpanded = named(new QRadioButton(QStringLiteral("Expanded"), DateFormatGroup), "RadioDateExpanded");
    RadioDateShort = named(new QRadioButton(QStringLiteral("Short"), DateFormatGroup), "RadioDateShort");
    // The two radios share DateFormatGroup as parent, so Qt makes them mutually exclusive;
    // Expanded starts selected.
    RadioDateExpanded->setChecked(true);
    formats->addWidget(RadioDateExpanded);
    formats->addWidget(RadioDateShort);
    Button4 = named(new QPushButton(QStringLiteral("Apply"), page), "Button4");

    // The tree spans rows 0 to 2. Row 2 stretches, which keeps Up and Down at the top beside it.
    // Apply sits in row 4 under those buttons.
    layout->addWidget(SortTree, 0, 0, 3, 1, Qt::AlignTop);
    layout->addWidget(SortUp, 0, 1);
    layout->addWidget(SortDown, 1, 1);
    layout->setRowStretch(2, 1);
    layout->addWidget(DateFormatGroup, 3, 0, 1, 2);
    layout->addWidget(Button4, 4, 1);
    return page;
}

// Each row is governed by a checkbox. Everything except the three boxes and StartQueryButton
// starts disabled, which matches the boxes starting unchecked. Nothing here changes that state.
QWidget* TForm1::createFilterPage() {
    auto* page = new QWidget;
    auto* layout = new QGridLayout(page);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setVerticalSpacing(2);
    CheckerFromTo = named(new QCheckBox(page), "CheckerFromTo");
    // The box has no text, so fixing it to its size hint keeps column 0 as narrow as the
    // indicator.
    CheckerFromTo->setFixedSize(CheckerFromTo->sizeHint());
    // Gives the textless box a name that screen readers can announce.
    CheckerFromTo->setAccessibleName(QStringLiteral("Date range"));
    LabelFrom = named(new QLabel(QStringLiteral("From:"), page), "LabelFrom");
    LabelTo = named(new QLabel(QStringLiteral("To:"), page), "LabelTo");
    FilterFrom = named(new QDateEdit(page), "FilterFrom");
    FilterTo = named(new QDateEdit(page), "FilterTo");
    for (QDateEdit* picker : {FilterFrom, FilterTo}) {
        picker->setCalendarPopup(true);
        picker->setEnabled(false);
    }
    LabelFrom->setEnabled(false);
    LabelTo->setEnabled(false);

    CheckerProjects = named(new QCheckBox(page), "CheckerProjects");
    CheckerProjects->setFixedSize(CheckerProjects->sizeHint());
    CheckerProjects->setAccessibleName(QStringLiteral("Projects"));
    LabelProjects = named(new QLabel(QStringLiteral("Projects:"), page), "LabelProjects");
    FilterProjects = named(new QLineEdit(QStringLiteral("All projects"), page), "FilterProjects");
    Button2 = named(new QPushButton(QStringLiteral("..."), page), "Button2");
    CheckerTasks = named(new QCheckBox(page), "CheckerTasks");
    CheckerTasks->setFixedSize(CheckerTasks->sizeHint());
    CheckerTasks->setAccessibleName(QStringLiteral("Tasks"));
    LabelTasks = named(new QLabel(QStringLiteral("Tasks:"), page), "LabelTasks");
    FilterTasks = named(new QLineEdit(QStringLiteral("All tasks"), page), "FilterTasks");
    Button3 = named(new QPushButton(QStringLiteral("..."), page), "Button3");
    for (QLineEdit* edit : {FilterProjects, FilterTasks}) {
        // Read-only, so the "All projects" and "All tasks" texts cannot be typed over.
        edit->setReadOnly(true);
        edit->setEnabled(false);
    }
    for (QWidget* widget : {static_cast<QWidget*>(LabelProjects), static_cast<QWidget*>(Button2),
                            static_cast<QWidget*>(LabelTasks), static_cast<QWidget*>(Button3)}) {
        widget->setEnabled(false);
    }
    Button2->setFixedWidth(28);
    Button3->setFixedWidth(28);
    StartQueryButton = named(new QPushButton(QStringLiteral("Apply"), page), "StartQueryButton");

    // Each box stands at the head of the row it enables.
    layout->addWidget(CheckerFromTo, 0, 0);
    layout->addWidget(LabelFrom, 0, 1);
    // The date pickers span columns 2 and 3, so they line up with the edit and its 28-pixel button
    // in the rows below.
    layout->addWidget(FilterFrom, 0, 2, 1, 2);
    layout->addWidget(LabelTo, 1, 1);
    layout->addWidget(FilterTo, 1, 2, 1, 2);
    layout->addWidget(CheckerProjects, 2, 0);
    layout->addWidget(LabelProjects, 2, 1);
    layout->addWidget(FilterProjects, 2, 2);
    layout->addWidget(Button2, 2, 3);
    layout->addWidget(CheckerTasks, 3, 0);
    layout->addWidget(LabelTasks, 3, 1);
    layout->addWidget(FilterTasks, 3, 2);
    layout->addWidget(Button3, 3, 3);
    // Row 4 takes the spare height and pushes Apply to the bottom, aligned right across all four
    // columns.
    layout->setRowStretch(4, 1);
    layout->addWidget(StartQueryButton, 5, 0, 1, 4, Qt::AlignRight);
    return page;
}

} // namespace kn
