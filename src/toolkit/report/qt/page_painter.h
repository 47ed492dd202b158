#pragma once

#include "toolkit/report/page_layout.h"

#include <QFont>
#include <QPainter>
#include <unordered_map>

namespace kn::report {

// Draws laid-out pages with QPainter onto any device: preview image, printer or PDF.
class PagePainter {
public:
    // Draws one page; scale is device pixels per design pixel.
    void paint(QPainter& painter, const PageLayout& page, double scale);

private:
    const QFont& font(const Font& font, double deviceDpi);
    void drawItem(QPainter& painter, const PageItem& item, double deviceDpi);

    // Fonts belong to the design, which outlives its pages; one QFont each is made once.
    std::unordered_map<const Font*, QFont> fonts_;
    double fontsDpi_ = 0;
};

} // namespace kn::report
