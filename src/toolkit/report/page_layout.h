#pragma once

#include "toolkit/report/report_band.h"
#include "toolkit/report/report_element.h"
#include "toolkit/report/report_style.h"

#include <string>
#include <vector>

namespace kn::report {

// One thing to draw on a page, in design pixels from the paper's top-left corner: a printed
// element (its text and the element that gives font, alignment, colours and frame) or a band's
// own background and frame (element is null then). Styles are referenced, not copied, so a page
// stays small; the design must outlive its pages.
struct PageItem {
    Rect rect;
    const ReportBand* band = nullptr;
    const ReportElement* element = nullptr;
    std::string text;
};

struct PageLayout {
    int number = 0; // from 1
    double width = 0;
    double height = 0;
    std::vector<PageItem> items;
};

// Measures text for the paginator, so stretching follows the fonts the page will be drawn with.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // The height in design pixels that the text takes when wrapped at the width.
    virtual double wrappedHeight(const Font& font, std::string_view text, double width) = 0;
};

} // namespace kn::report
