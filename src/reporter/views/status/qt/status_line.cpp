/*
 * Builds the main window's header strip and status bar and keeps their texts current. The header
 * has a bold, enlarged caption label that takes all spare width, followed by the total time and
 * total rate pairs; the status bar has a record-count panel and a scope panel. setHeader stores
 * the full caption so that FormResize can re-fit it from the unshortened text on every width
 * change. ShowStatusInfo reads the shared view state. In calendar-day mode it counts the record
 * store and shows the period; otherwise it counts the display set and calls the data-scope
 * callback, which must be set through setDataScope before tree mode reaches it.
 */
#include "reporter/views/status/qt/status_line.h"

#include "platform/qt/ansi_text.h"
#include "platform/qt/named_widget.h"
#include "reporter/views/common/view_helpers.h"
#include "reporter/views/state/qt/view_state.h"
#include "reporter/views/status/header_fit.h"
#include "reporter/views/totals/tasks_total.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QStatusBar>
#include <cmath>

namespace kn {

namespace {

// Room at the header's right for the total time and money.
constexpr int kHeaderFreeRight = 300;

QLabel* label(const char* name, const QString& text, QWidget* parent) {
    return named(new QLabel(text, parent), name);
}

// Fonts are values, so the label's font is copied, changed and set back; changing only the copy
// would not reach the label.
void setBold(QLabel* label) {
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
}

} // namespace

StatusLine::StatusLine(ViewState& state, QWidget* window) : QObject(window), state_(state) {
    Panel3 = named(new QFrame(window), "Panel3");
    // A fixed height keeps the caption's larger font from growing the strip.
    Panel3->setFixedHeight(34);
    paintOwnBackground(Panel3);
    auto* layout = new QHBoxLayout(Panel3);
    layout->setContentsMargins(10, 2, 10, 2);
    Label1 = label("Label1", QString(), Panel3);
    QFont captionFont = Label1->font();
    captionFont.setBold(true);
    // The caption is 1.4 times the label's default point size. FormResize measures with this same
    // enlarged font, so the fitted width matches what is drawn.
    captionFont.setPointSizeF(captionFont.pointSizeF() * 1.4);
    Label1->setFont(captionFont);
    // The header fitting decides what the label shows; a long breadcrumb must not widen the window.
    Label1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    Label3 = label("Label3", QStringLiteral("Total time:"), Panel3);
    Label2 = label("Label2", QStringLiteral("0:00:00"), Panel3);
    Label4 = label("Label4", QStringLiteral("Total rate:"), Panel3);
    DBText1 = label("DBText1", QString(), Panel3); // no totals yet
    setBold(Label2);
    setBold(DBText1);
    // Stretch factor 1 gives the caption all the spare width and pushes the totals to the right,
    // into the room that kHeaderFreeRight reserves.
    layout->addWidget(Label1, 1);
    layout->addWidget(Label3);
    layout->addWidget(Label2);
    layout->addSpacing(14);
    layout->addWidget(Label4);
    layout->addWidget(DBText1);

    StatusBar1 = named(new QStatusBar(window), "StatusBar1");
    StatusPanel0 = label("StatusPanel0", QString(), StatusBar1);
    StatusPanel0->setMinimumWidth(150);
    StatusPanel1 = label("StatusPanel1", QString(), StatusBar1);
    StatusPanel1->setMinimumWidth(50);
    StatusBar1->addWidget(StatusPanel0);
    // Only the scope panel stretches; the count panel keeps at least 150 pixels.
    StatusBar1->addWidget(StatusPanel1, 1);
}

void StatusLine::setHeader(const QString& text) {
    headerText_ = text;
    Label1->setText(text);
}

void StatusLine::showTotalTime(std::optional<double> seconds) {
    // Seconds are rounded to whole seconds before formatting, so 3599.6 is passed as 3600.
    Label2->setText(QString::fromLatin1(hoursText(std::llround(seconds.value_or(0)))));
}

void StatusLine::showTotalRate(std::optional<double> sumRate) {
    DBText1->setText(QString::fromLatin1(totalRateText(sumRate)));
}

void StatusLine::FormResize() {
    if (!Panel3->isVisible()) { // a hidden header has no width of its own yet
        Label1->setText(headerText_);
        return;
    }
    const QFontMetrics metrics(Label1->font());
    // For example, a 900-pixel strip with the label at x 10 leaves 900 - 300 - 10 = 590 pixels. A
    // negative result makes any non-empty text too wide, so it shrinks to "...".
    const int available = Panel3->width() - kHeaderFreeRight - Label1->x();
    // Fitting works on the 8-bit text, looking only for ':' and ' '. Each candidate piece is
    // converted back with fromAnsi before it is measured, so widths are taken on the text that
    // will actually be shown.
    const std::string fitted = fitHeaderText(
        toAnsiReplacing(headerText_),
        [&metrics](std::string_view text) { return metrics.horizontalAdvance(fromAnsi(text)); }, available);
    Label1->setText(fromAnsi(fitted));
}

void StatusLine::showProgress(const QString& text) {
    StatusPanel0->setText(text);
    // repaint() paints at once instead of waiting for the event loop, so the text appears even
    // while long work keeps the loop busy.
    StatusPanel0->repaint();
}

void StatusLine::clearProgress() {
    StatusPanel0->clear();
}

void StatusLine::ShowStatusInfo() {
    const bool calendarDay = state_.logViewMode == LogViewMode::CalendarDay;
    // The record count comes from the same set the log grid follows in each mode: the store for a
    // calendar day, the display set for the tree.
    const table::Table& shown = calendarDay ? state_.store.table() : state_.display.table();
    StatusPanel0->setText(QString::fromLatin1(recordCountText(shown.recordCount())));
    // The panel holds one line; the scope text's line breaks show as blanks there.
    StatusPanel1->setText(calendarDay ? fromAnsi(periodText(state_.period, state_.localeFormats))
                                      : QStringLiteral(" ") +
                                            dataScope_().replace(QStringLiteral("\n\r"), QStringLiteral(" ")));
}

} // namespace kn
