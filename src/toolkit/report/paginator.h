#pragma once

#include "platform/date_time.h"
#include "platform/locale_formats.h"
#include "toolkit/report/page_layout.h"
#include "toolkit/report/report_design.h"
#include "toolkit/report/report_value.h"

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace kn::report {

class ReportDataSource;

// The current date and time as the report prints them, fixed for one run.
struct RunInfo {
    std::string date;
    std::string time;
};
// The date in the short date format and the time of day, of the moment the clock gave.
RunInfo runInfoAt(LocalDateTime now, const LocaleFormats& formats);

// Lays a report out page by page: the next page is laid out only when asked for, so a consumer
// shows the first page of a long report at once. Running sums live here, so several runs of one
// design may go on side by side; each run walks the data source from its first row.
class Paginator {
public:
    Paginator(ReportDesign& design, ReportDataSource& source, TextMeasurer& measurer, RunInfo info);

    // Lays out the next page into `page`; false when the report has no more pages.
    bool nextPage(PageLayout& page);

    // A copy goes on from where the original stood when it was copied. Before it does, once
    // another paginator of the same run has moved the data source and run band hooks, resume()
    // puts the source back on this one's row and lets the band it stopped at run its hook again.
    void resume();

private:
    struct ElementState {
        std::vector<int> fields;
        std::vector<double> sums;
    };
    struct BandState {
        std::vector<int> groupFields;
        std::vector<ElementState> elements;
        std::vector<std::size_t> children;
    };
    struct Job {
        bool accumulate = false;
        std::size_t band = 0;
        std::optional<std::size_t> row;
        bool hookRan = false;
    };
    struct PreparedElement {
        std::string text;
        double height = 0;
        bool printed = false;
    };
    struct PreparedBand {
        double height = 0;
        std::vector<PreparedElement> elements;
    };

    void bindBands();
    std::optional<std::size_t> findBand(BandKind kind) const;
    void queueWithChildren(std::size_t band, std::optional<std::size_t> row);
    bool refillJobs();
    void queueRow(std::size_t row);
    void queueFooters(std::size_t outermost, std::size_t row);
    void queueEnd();
    void accumulate(std::size_t row);
    ReportValue groupValue(std::size_t level);

    void startPage(PageLayout& page);
    void finishPage(PageLayout& page, bool last);
    void setRow(std::optional<std::size_t> row);
    PreparedBand prepare(std::size_t band, bool runHook);
    void place(std::size_t band, const PreparedBand& prepared, double top, PageLayout& page);
    void printNow(std::size_t band, PageLayout& page);
    double laterHeadersHeight() const;
    double heightWithChildren(std::size_t band) const;

    ReportDesign& design_;
    ReportDataSource& source_;
    TextMeasurer& measurer_;
    RunInfo info_;

    std::vector<BandState> bands_;
    std::vector<std::size_t> groupHeaders_; // outermost first
    std::vector<std::optional<std::size_t>> groupFooters_;
    std::optional<std::size_t> pageHeader_, title_, columnHeader_, detail_, summary_, pageFooter_;
    std::vector<ReportValue> groupValues_;

    std::deque<Job> jobs_;
    std::size_t nextRow_ = 0;
    bool endQueued_ = false;
    bool done_ = false;
    int pageNumber_ = 0;
    std::optional<std::size_t> currentRow_;
    double pageTop_ = 0, pageLeft_ = 0, bodyBottom_ = 0, y_ = 0;
    bool pageHasBody_ = false;
    bool gaveUpFullPage_ = false; // a page held only headers that left no room for the body
};

} // namespace kn::report
