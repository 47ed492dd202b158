/*
 * Switches the left side between two header panels that act as tabs: the chosen header goes bold,
 * the data-handling pages show or hide, and Panel13 is resized to fit.
 */
#include "reporter/app/form1.h"

#include <QLabel>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>

namespace kn {

namespace {

void setBold(QWidget* widget, bool bold) {
    QFont font = widget->font();
    font.setBold(bold);
    widget->setFont(font);
}

// The style sheet colours a pressed panel through this property.
void setPressed(QWidget* panel, bool pressed) {
    panel->setProperty("pressed", pressed);
    // Re-polishing makes the style sheet read the changed property; without it the colour would
    // not change.
    panel->style()->unpolish(panel);
    panel->style()->polish(panel);
    panel->update();
}

constexpr int kDataHandlingHeight = 296;

} // namespace

void TForm1::Panel10Click() {
    setBold(Panel10, true);
    setBold(Panel12, false);
    pcDataHandling->hide();
    // With the pages hidden, Panel13 shrinks to the height Panel12 asks for.
    Panel13->setFixedHeight(Panel12->sizeHint().height());
}

void TForm1::Panel12Click() {
    setBold(Panel12, true);
    setBold(Panel10, false);
    Panel13->setFixedHeight(kDataHandlingHeight);
    pcDataHandling->show();
    SortTree->expandAll();
}

void TForm1::Panel2Click() { Panel5->setVisible(!Panel5->isVisible()); }

void TForm1::Panel9MouseDown(QWidget* panel) { setPressed(panel, true); }

void TForm1::Panel9MouseUp(QWidget* panel) { setPressed(panel, false); }

} // namespace kn
