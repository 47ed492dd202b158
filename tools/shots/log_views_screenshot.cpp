// Shows the "View Log" page on 40 days of generated records in tree mode, for a look at it:
// log_views_screenshot <file.png> [milliseconds to stay open]. The page is also saved to the file.
#include "platform/qt/qt_values.h"
#include "reporter/views/display/display_log.h"
#include "reporter/views/log/qt/log_grid_area.h"
#include "reporter/views/rebuild/display_rebuild.h"
#include "sample_logs.h"

#include <QApplication>
#include <QScrollBar>
#include <QSplitter>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: log_views_screenshot <file.png> [milliseconds]\n");
        return 2;
    }
    using namespace kn;
    bool calculation = true;
    LogRecords store(calculation);
    DisplayLog display(calculation);
    LocaleFormats formats = systemLocaleFormats();
    store.table().setLocaleFormats(formats);
    display.table().setLocaleFormats(formats);
    const Date lastDay = makeDate(2004, 3, 31);
    samples::generateSampleDays({4000, 1, lastDay, 7}, [&](Date, const std::vector<LogRecord>& records) {
        for (const LogRecord& record : records) {
            store.append(record);
        }
    });
    DataTree tree;
    rebuildDisplaySet(store, display, tree, {defaultGroupingChain(), FilterExpression(FilterSettings{}), true});

    // A tree selection of 40 days: the display set restricted to them in start-time order.
    const Date first = lastDay - 39;
    const auto key = [](Date day) {
        const Ymd ymd = toYmd(day);
        return std::vector<std::string>{std::to_string(ymd.year), std::to_string(ymd.month), std::to_string(ymd.day)};
    };
    display.table().selectIndex(DisplayLog::kByTimeStart);
    display.table().setRange(key(first), key(lastDay));

    LogGridArea area(store, display, formats);
    area.setWindowTitle(QStringLiteral("View Log"));
    area.resize(1000, 720);
    area.bindLogViews(LogViewSource::DisplaySet);
    area.show();
    area.findChild<QSplitter*>(QStringLiteral("LogSplitter"))->setSizes({400, 320});
    QApplication::processEvents();
    area.refreshGantt(first, lastDay);
    area.findChild<QScrollBar*>(QStringLiteral("ScrollBar1"))->setValue(3);
    display.table().moveTo(5);

    const QString file = QString::fromLocal8Bit(argv[1]);
    const int stay = argc > 2 ? std::atoi(argv[2]) : 0;
    QTimer::singleShot(300, [&] {
        area.grab().save(file);
        QTimer::singleShot(stay, &application, &QApplication::quit);
    });
    return QApplication::exec();
}
