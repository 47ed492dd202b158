#pragma once

#include "toolkit/report/page_layout.h"

#include <QFont>
#include <QImage>

namespace kn::report {

// Makes the QFont that draws a report font on a device: the size is set so that one logical
// unit is one design pixel on the device's resolution, whatever that resolution is.
QFont toQFont(const Font& font, double deviceDpi);

// Measures with Qt's font metrics at 96 dpi, the resolution of design pixels.
class QtTextMeasurer : public TextMeasurer {
public:
    QtTextMeasurer();
    double wrappedHeight(const Font& font, std::string_view text, double width) override;

private:
    QImage device_;
};

} // namespace kn::report
