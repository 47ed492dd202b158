// Pictures of the main window on a folder of day logs, for looking at: "View Totals" on a year
// node and on a calendar day (both chart tabs), "View Log" on a month node, and "Data Export"
// with each destination. The screen is
// taken with ImageMagick's `import -window root`, so run it under a virtual X server.
// Usage: window_shots <program folder with Log/> <output folder>
#include "reporter/views/calendar/qt/calendar_area.h"
#include "reporter/views/totals/qt/totals_area.h"
#include "reporter/views/totals/qt/totals_chart.h"
#include "started_window.h"

#include <QApplication>
#include <QProcess>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeView>
#include <cstdio>

namespace kn {
namespace {

void shoot(const QString& folder, const QString& name) {
    settle(400);
    const QString file = folder + u'/' + name + QStringLiteral(".png");
    if (QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), file}) != 0) {
        std::fprintf(stderr, "cannot take %s\n", qPrintable(file));
    }
}

QModelIndex lastChild(const QAbstractItemModel& model, const QModelIndex& parent) {
    return model.index(model.rowCount(parent) - 1, 0, parent);
}

} // namespace
} // namespace kn

int main(int argc, char* argv[]) {
    using namespace kn;
    QApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: window_shots <program folder> <output folder>\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[2]);
    StartedMainWindow window(argv[1]);
    TForm1& form = window.form();
    form.move(40, 20);

    auto* pages = form.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    auto* tree = form.findChild<QTreeView*>(QStringLiteral("CustomLogTree"));
    const QAbstractItemModel& model = *tree->model();
    QTabBar* chartTabs = form.totals().totalsChart()->tabs();
    const QModelIndex year = lastChild(model, model.index(0, 0));
    const QModelIndex month = model.index(model.rowCount(year) - 2, 0, year);

    tree->expand(year);
    tree->setCurrentIndex(year);
    shoot(out, QStringLiteral("totals_tree_time"));
    chartTabs->setCurrentIndex(1);
    shoot(out, QStringLiteral("totals_tree_rate"));

    tree->setCurrentIndex(month);
    form.calendar().setSelectedDay(form.viewState().period.end);
    form.calendar().LogCalendarClick();
    chartTabs->setCurrentIndex(0);
    shoot(out, QStringLiteral("totals_day_time"));
    chartTabs->setCurrentIndex(1);
    shoot(out, QStringLiteral("totals_day_rate"));

    pages->setCurrentIndex(1);
    tree->expand(month);
    tree->setCurrentIndex(model.index(0, 0));
    tree->setCurrentIndex(month);
    shoot(out, QStringLiteral("log_month"));

    pages->setCurrentWidget(form.findChild<QWidget*>(QStringLiteral("TabSheet5")));
    shoot(out, QStringLiteral("export_scope"));
    auto* destinations = form.findChild<QTabWidget*>(QStringLiteral("ExportPageControl"));
    destinations->setCurrentIndex(1);
    form.findChild<QRadioButton*>(QStringLiteral("ExportTextRadio"))->click();
    shoot(out, QStringLiteral("export_text"));
    form.findChild<QRadioButton*>(QStringLiteral("ExportMSExcelRadio"))->click();
    shoot(out, QStringLiteral("export_excel"));
    return 0;
}
