/*
 * Measures text heights for layout in design pixels, using font metrics taken against a 1x1 image
 * whose resolution is set to 96 dpi. toQFont scales point sizes against the device DPI, so text
 * drawn on any device matches these measurements.
 */
#include "toolkit/report/qt/qt_text_measurer.h"

#include <QFontMetricsF>

namespace kn::report {

namespace {

constexpr double kDesignDpi = 96.0;

} // namespace

QFont toQFont(const Font& font, double deviceDpi) {
    QFont result(QString::fromStdString(font.family));
    // The point size is scaled by 96 over the device DPI: 10 pt on a 300 dpi printer becomes 3.2
    // pt, which the painter's 300/96 scale brings back to the size measured at 96 dpi.
    result.setPointSizeF(font.pointSize * kDesignDpi / deviceDpi);
    result.setBold(font.bold);
    result.setItalic(font.italic);
    result.setUnderline(font.underline);
    return result;
}

QtTextMeasurer::QtTextMeasurer() : device_(1, 1, QImage::Format_ARGB32_Premultiplied) {
    // 96 dots per inch over 0.0254 metres per inch gives about 3780 dots per metre.
    const int dotsPerMeter = qRound(kDesignDpi / 0.0254);
    device_.setDotsPerMeterX(dotsPerMeter);
    device_.setDotsPerMeterY(dotsPerMeter);
}

double QtTextMeasurer::wrappedHeight(const Font& font, std::string_view text, double width) {
    const QFontMetricsF metrics(toQFont(font, kDesignDpi), &device_);
    const QString qtext = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // Most texts fit on one line; only those that do not need a text layout.
    if (!qtext.contains(QLatin1Char('\n')) && metrics.horizontalAdvance(qtext) <= width) {
        return metrics.height();
    }
    // The 1e9 height means only the width limits the wrapping.
    return metrics.boundingRect(QRectF(0, 0, width, 1e9), Qt::TextWordWrap, qtext).height();
}

} // namespace kn::report
