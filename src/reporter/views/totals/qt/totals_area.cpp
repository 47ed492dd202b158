/*
 * Hosts the totals grid above the totals chart in a vertical splitter and keeps both in step with
 * the totals set. SetTasksTotal and SetTotals fill the totals set, its columns and the window's
 * period through the free kn functions. afterFill then re-lays the grid model, widens the columns
 * and, only while the chart is shown, rebuilds its bars. Two connections tie the grid's current
 * row and the totals table's cursor both ways, and each is guarded so a change coming back is not
 * repeated. Clicking a chart bar moves the cursor and the grid row to that bar's row.
 */
#include "reporter/views/totals/qt/totals_area.h"

#include "platform/qt/ansi_text.h"
#include "reporter/views/totals/qt/totals_chart.h"
#include "reporter/views/totals/qt/totals_grid_model.h"
#include "reporter/views/totals/totals_fill.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace kn {

// Members are initialised in declaration order: totals_ and columns_ exist before the model is
// built over them, and splitter_ exists before the grid and chart are created as its children.
TotalsArea::TotalsArea(LogRecords& store, DisplayLog& display, Period& period, QWidget* parent)
    : QWidget(parent), store_(store), display_(display), period_(period),
      model_(new TotalsGridModel(totals_, columns_, this)), splitter_(new QSplitter(Qt::Vertical, this)),
      DBGrid2(new QTableView(splitter_)), chart_(new TotalsChart(splitter_)) {
    setObjectName(QStringLiteral("TotalsArea"));
    splitter_->setObjectName(QStringLiteral("TotalsSplitter"));
    // Neither pane can be dragged down to nothing; the chart is hidden only through
    // ShowTotalsChartExecute.
    splitter_->setChildrenCollapsible(false);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setModel(model_);
    DBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid2->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid2->setContextMenuPolicy(Qt::CustomContextMenu); // the copy menu opens on this signal
    DBGrid2->setAlternatingRowColors(true);
    // Row height is the font height plus 6 pixels.
    DBGrid2->verticalHeader()->setDefaultSectionSize(DBGrid2->fontMetrics().height() + 6);
    DBGrid2->horizontalHeader()->setStretchLastSection(true);
    DBGrid2->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    splitter_->addWidget(DBGrid2);
    splitter_->addWidget(chart_);
    // Equal stretch factors split any extra height evenly between grid and chart.
    splitter_->setStretchFactor(0, 1);
    splitter_->setStretchFactor(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter_);

    // The grid's row and the totals set's cursor follow each other.
    connect(model_, &table::TableModel::currentChanged, this, [this](int row) {
        // A negative row leaves the grid as it is. The equality check stops setCurrentIndex from
        // running when the grid already shows that row, which is the case when the change started
        // in the grid.
        if (row >= 0 && DBGrid2->currentIndex().row() != row) {
            DBGrid2->setCurrentIndex(model_->index(row, 0));
        }
    });
    connect(DBGrid2->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // Moves the cursor only when it is on another row, so a row change that started at
                // the cursor does not move it again.
                if (current.isValid() && totals_.table().position() != static_cast<std::size_t>(current.row())) {
                    totals_.table().moveTo(static_cast<std::size_t>(current.row()));
                }
            });
    connect(chart_, &TotalsChart::barClicked, this, &TotalsArea::DBChart1ClickSeries);
    // Fitting before any fill keeps the first titles shown from being cut.
    fitColumnWidths();
}

TotalsArea::~TotalsArea() = default;

void TotalsArea::SetTasksTotal(int level, const std::optional<std::string>& prefix) {
    // The period is a reference to the window's own, so the header and status line read the new
    // one after this call.
    kn::SetTasksTotal({totals_, columns_, period_}, display_, level, prefix);
    afterFill();
}

void TotalsArea::SetTotals(Ymd day) {
    kn::SetTotals({totals_, columns_, period_}, store_, day);
    afterFill();
}

void TotalsArea::resetTotalsTitles() {
    // applyLayout pushes the default titles into the grid header.
    columns_.resetTitles();
    model_->applyLayout();
}

void TotalsArea::firstTotalsRow() {
    // On an empty set, neither the cursor nor the grid row is touched.
    if (!totals_.table().isEmpty()) {
        totals_.table().first();
        DBGrid2->setCurrentIndex(model_->index(0, 0));
    }
}

void TotalsArea::afterFill() {
    model_->applyLayout();
    fitColumnWidths();
    // A hidden chart is skipped; ShowTotalsChartExecute rebuilds it from the current totals when
    // it is shown again.
    if (totalsChartShown()) {
        refreshChart();
    }
}

void TotalsArea::refreshChart() {
    TotalsBars bars;
    bars.timeOfDay = columns_.timeOfDay();
    const table::Table& t = totals_.table();
    const TasksTotal::Fields& f = totals_.fields();
    const table::FieldId label = t.fieldId(columns_[columns_.labelColumn()].field);
    const std::size_t count = t.recordCount();
    bars.seconds.reserve(count);
    bars.money.reserve(count);
    // Bars follow the visible rows in position order, so bar i is grid row i; DBChart1ClickSeries
    // depends on this.
    for (std::size_t position = 0; position < count; ++position) {
        const table::RowView row = t.row(t.visibleRow(position));
        bars.labels.append(fromAnsi(row.asText(label)));
        bars.seconds.push_back(row.asInt32(f.Seconds));
        bars.money.push_back(row.asDouble(f.Rate));
    }
    chart_->setBars(std::move(bars));
}

void TotalsArea::ShowTotalsChartExecute() {
    // The bars are rebuilt before the chart is shown, so its first paint already has the current
    // totals.
    const bool show = !totalsChartShown();
    if (show) {
        refreshChart();
    }
    chart_->setVisible(show); // the splitter hides its handle with it
    emit totalsChartToggled(show);
}

bool TotalsArea::totalsChartShown() const {
    // isHidden reflects only the chart's own hide, so the answer stays true while the tab or
    // window itself is hidden.
    return !chart_->isHidden();
}

void TotalsArea::DBChart1ClickSeries(int index) {
    DBGrid2->setFocus();
    // The grid row moves only when moveTo reports success.
    if (index >= 0 && totals_.table().moveTo(static_cast<std::size_t>(index))) {
        DBGrid2->setCurrentIndex(model_->index(index, 0));
    }
}

void TotalsArea::fitColumnWidths() {
    // The designed widths, widened where a title would otherwise be cut.
    const QFontMetrics metrics(DBGrid2->horizontalHeader()->font());
    const std::vector<table::GridColumn>& columns = model_->columns();
    for (int section = 0; section < model_->columnCount(); ++section) {
        const table::GridColumn& column = columns[model_->columnAt(section)];
        // For example, a 120-pixel title needs 136 pixels, so a column designed at 100 is widened
        // to 136. A negative designed width falls back to the header's default section size.
        const int titleWidth = metrics.horizontalAdvance(column.title) + 16;
        const int width = column.width < 0 ? DBGrid2->horizontalHeader()->defaultSectionSize() : column.width;
        DBGrid2->horizontalHeader()->resizeSection(section, std::max(width, titleWidth));
    }
}

} // namespace kn
