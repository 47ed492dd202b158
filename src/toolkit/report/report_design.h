#pragma once

#include "toolkit/report/report_band.h"
#include "toolkit/report/report_style.h"

#include <deque>
#include <string_view>
#include <vector>

namespace kn::report {

// Paper and margins in tenths of a millimetre; A4 portrait with 10 mm margins by default.
struct PageSetup {
    int paperWidth = 2100;
    int paperLength = 2970;
    int topMargin = 100;
    int bottomMargin = 100;
    int leftMargin = 100;
    int rightMargin = 100;
};

// Tenths of a millimetre to design pixels (96 per inch).
inline double tenthsToPixels(int tenths) {
    return tenths * 96.0 / 254.0;
}

struct ReportOptions {
    bool firstPageHeader = true; // the page header prints on the first page too
    bool lastPageFooter = true;  // the page footer prints on the last page too
    bool printIfEmpty = true;
};

// A banded report: its bands in design order (group headers outermost first) and page values.
class ReportDesign {
public:
    ReportBand& addBand(std::string name, BandKind kind, int height);
    const std::deque<ReportBand>& bands() const { return bands_; }
    std::deque<ReportBand>& bands() { return bands_; }
    ReportBand* band(std::string_view name);

    PageSetup page;
    ReportOptions options;

private:
    std::deque<ReportBand> bands_;
};

} // namespace kn::report
