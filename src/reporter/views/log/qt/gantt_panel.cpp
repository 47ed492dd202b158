#include "reporter/views/log/qt/gantt_panel.h"

#include "platform/qt/ansi_text.h"
#include "reporter/views/log/gantt_scale.h"
#include "reporter/views/log/qt/gantt_bars.h"
#include "toolkit/table/table.h"
#include "toolkit/widgets/gantt_chart.h"

#include <QHBoxLayout>
#include <QScrollBar>

namespace kn {

namespace {
constexpr const char* kByTimeStart = "ByTimeStart";
}

GanttPanel::GanttPanel(const LocaleFormats& formats, QWidget* parent)
    : QWidget(parent), DBChart2(new widgets::GanttChart(this)), ScrollBar1(new QScrollBar(Qt::Vertical, this)),
      formats_(formats) {
    setObjectName(QStringLiteral("Panel4"));
    DBChart2->setObjectName(QStringLiteral("DBChart2"));
    ScrollBar1->setObjectName(QStringLiteral("ScrollBar1"));
    ScrollBar1->setPageStep(1);
    ScrollBar1->hide();
    DBChart2->setDayLabel([this](Date day) { return fromAnsi(formatShortDate(day, formats_)); });
    DBChart2->setPeriod(0, -1);
    DBChart2->setDayAxis(-1, 1);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(DBChart2, 1);
    row->addWidget(ScrollBar1);
    resize(600, 216);
    // At least one day row: a lower chart would count as showing every day of the period, and
    // read every record of it.
    DBChart2->setMinimumHeight(66);

    connect(ScrollBar1, &QScrollBar::valueChanged, this, &GanttPanel::ScrollBar1Scroll);
    connect(DBChart2, &widgets::GanttChart::resized, this, &GanttPanel::DBChart2Resize);
    connect(DBChart2, &widgets::GanttChart::barClicked, this,
            [this](std::uint64_t id, Date, TimeMs) { DBChart2ClickSeries(static_cast<table::RowId>(id)); });
}

void GanttPanel::bindSeries(table::Table& table) {
    table_ = &table;
}

void GanttPanel::refreshGantt(Date periodStart, Date periodEnd) {
    periodStart_ = periodStart;
    periodEnd_ = periodEnd;
    // An empty selection has the period of day zero; its date (30.12.1899) is no day to show.
    const bool empty = table_ == nullptr || table_->isEmpty();
    DBChart2->setPeriod(periodStart, empty ? periodStart - 1 : periodEnd);
    GantResize();
}

void GanttPanel::GantResize() {
    const GanttAxis axis = ganttScaleAxis(periodStart_, periodEnd_, DBChart2->height());
    {
        const QSignalBlocker quiet(ScrollBar1);
        ScrollBar1->setRange(0, axis.scrollMaximum);
        ScrollBar1->setValue(0);
    }
    ScrollBar1->setVisible(axis.scrollBarVisible);
    showDays(axis.minimum, axis.maximum);
}

void GanttPanel::ScrollBar1Scroll(int position) {
    const GanttDays days = ganttScrolledDays(periodStart_, DBChart2->height(), position);
    showDays(days.first, days.last);
}

void GanttPanel::DBChart2Resize() {
    GantResize();
}

void GanttPanel::DBChart2ClickSeries(table::RowId row) {
    emit seriesClicked();
    if (table_ != nullptr && table_->currentIndex().name == kByTimeStart) {
        table_->gotoRow(row);
    }
}

// Only the days on the axis are read, so a long period costs no more than a short one.
void GanttPanel::showDays(Date first, Date last) {
    DBChart2->setDayAxis(first, last);
    DBChart2->setBars(table_ == nullptr ? std::vector<widgets::GanttBar>{} : ganttBarsForDays(*table_, first, last));
}

} // namespace kn
