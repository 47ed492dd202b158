/*
 * Builds the left column. The calendar sits on top, then a 6-pixel grip bar (Panel2) that shows or
 * hides the calendar, then Panel6 with two stacked sections. The first section, Panel13, holds the
 * "Data Handling" header Panel12 and the tabs with the grouping and filter pages. The second,
 * Panel11, holds the "Data Tree" header Panel10 and the tree. The headers and the grip are plain
 * widgets, so each gets a PanelMouseFilter: press and release call showPressed, and a click calls
 * its handler. Panel10Click folds the handling section to its header's height, and Panel12Click
 * opens it at a fixed 296 pixels. A bold header marks the open section.
 */
#include "reporter/views/panels/qt/left_panels.h"

#include "platform/qt/guarded_action.h"
#include "platform/qt/named_widget.h"
#include "reporter/views/calendar/qt/calendar_area.h"
#include "reporter/views/filter/qt/filter_page.h"
#include "reporter/views/grouping/qt/grouping_order_page.h"
#include "reporter/views/panels/qt/panel_mouse_filter.h"
#include "reporter/views/tree/qt/data_tree_area.h"

#include <QLabel>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kn {

namespace {

void setBold(QWidget* widget, bool bold) {
    QFont font = widget->font();
    font.setBold(bold);
    widget->setFont(font);
}

// Hand cursor and own background let the style sheet colour the header; bold marks the section in
// front.
QLabel* headerPanel(const char* name, const QString& caption, bool bold, QWidget* parent) {
    auto* header = named(new QLabel(caption, parent), name);
    setBold(header, bold);
    header->setCursor(Qt::PointingHandCursor);
    paintOwnBackground(header);
    return header;
}

QFrame* plainPanel(const char* name, QWidget* parent) {
    auto* panel = named(new QFrame(parent), name);
    panel->setFrameShape(QFrame::NoFrame);
    return panel;
}

// With zero margins and spacing the sections sit flush against each other and against the frame
// edges.
QVBoxLayout* stack(QWidget* panel) {
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

// Height of the open "Data Handling" section, header included.
constexpr int kDataHandlingHeight = 296;

} // namespace

LeftPanels::LeftPanels(Areas areas, QWidget* parent) : QFrame(parent), areas_(areas) {
    setObjectName(QStringLiteral("Panel1"));
    setFrameShape(QFrame::NoFrame);
    setMinimumWidth(205);

    Panel2 = plainPanel("Panel2", this);
    Panel2->setFixedHeight(6);
    Panel2->setCursor(Qt::PointingHandCursor);
    Panel2->setToolTip(QStringLiteral("|| || ||"));
    paintOwnBackground(Panel2);

    Panel6 = plainPanel("Panel6", this);
    Panel13 = plainPanel("Panel13", Panel6);
    Panel12 = headerPanel("Panel12", QStringLiteral("Data Handling"), false, Panel13);
    pcDataHandling = named(new QTabWidget(Panel13), "pcDataHandling");
    pcDataHandling->addTab(&areas_.grouping, QStringLiteral("Grouping order"));
    pcDataHandling->addTab(&areas_.filter, QStringLiteral("Filter settings"));
    QVBoxLayout* handling = stack(Panel13);
    handling->addWidget(Panel12);
    handling->addWidget(pcDataHandling);
    pcDataHandling->hide(); // the section opens folded to its header; the tree gets the space

    Panel11 = plainPanel("Panel11", Panel6);
    // The tree header starts bold, matching the folded handling section, the same state
    // Panel10Click leaves.
    Panel10 = headerPanel("Panel10", QStringLiteral("Data Tree"), true, Panel11);
    QVBoxLayout* treeSection = stack(Panel11);
    treeSection->addWidget(Panel10);
    treeSection->addWidget(&areas_.tree, 1);

    QVBoxLayout* rest = stack(Panel6);
    rest->addWidget(Panel13);
    // Only the tree section stretches, so the handling section keeps just the height it is given.
    rest->addWidget(Panel11, 1);

    QVBoxLayout* column = stack(this);
    column->addWidget(&areas_.calendar);
    column->addWidget(Panel2);
    // Panel6 takes all spare height, and the calendar keeps its natural size.
    column->addWidget(Panel6, 1);

    // Each filter is created with the panel as its parent, so it lives and dies with that panel.
    const auto panelClick = [this](QWidget* panel, void (LeftPanels::*handler)()) {
        new PanelMouseFilter(panel,
                             {[this](QWidget* pressed) { showPressed(pressed, true); },
                              [this](QWidget* released) { showPressed(released, false); }, guarded(this, handler)});
    };
    panelClick(Panel2, &LeftPanels::Panel2Click);
    panelClick(Panel10, &LeftPanels::Panel10Click);
    panelClick(Panel12, &LeftPanels::Panel12Click);
}

void LeftPanels::Panel10Click() {
    setBold(Panel10, true);
    setBold(Panel12, false);
    pcDataHandling->hide();
    // Fixing the height to the header's size hint leaves no empty gap where the hidden tabs were;
    // the tree takes the freed space.
    Panel13->setFixedHeight(Panel12->sizeHint().height());
}

void LeftPanels::Panel12Click() {
    setBold(Panel12, true);
    setBold(Panel10, false);
    Panel13->setFixedHeight(kDataHandlingHeight);
    pcDataHandling->show();
    // The grouping page's chain is expanded each time the section opens.
    areas_.grouping.expandChain();
}

void LeftPanels::Panel2Click() {
    areas_.calendar.setVisible(!areas_.calendar.isVisible());
}

// The style sheet colours a pressed panel through this property.
void LeftPanels::showPressed(QWidget* panel, bool pressed) {
    panel->setProperty("pressed", pressed);
    // Qt does not re-match style-sheet property selectors by itself when a dynamic property
    // changes; unpolish and polish force the restyle.
    panel->style()->unpolish(panel);
    panel->style()->polish(panel);
    panel->update();
}

} // namespace kn
