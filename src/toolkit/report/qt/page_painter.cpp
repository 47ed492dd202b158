/*
 * Turns a laid-out page into QPainter calls. paint scales the painter from design pixels to device
 * pixels, then drawItem handles each item in order: an item with no element gets its band's
 * background and frame, any other item gets its element's background, text and frame. The local
 * helpers translate colours, pen styles and alignments. Fonts are converted once per report Font
 * address and cached in fonts_, and the cache is dropped whenever the device's logical DPI
 * changes, since toQFont's size depends on it.
 */
#include "toolkit/report/qt/page_painter.h"

#include "toolkit/report/qt/qt_text_measurer.h"

#include <QPaintDevice>
#include <QPen>

namespace kn::report {

namespace {

// Colour is packed as 0xRRGGBB; for example 0x336699 gives red 0x33, green 0x66 and blue 0x99, and
// any bits above the low 24 are dropped.
QColor toQColor(Color color) {
    return QColor((color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF);
}

Qt::PenStyle penStyle(FrameStyle style) {
    switch (style) {
    case FrameStyle::Dash:
        return Qt::DashLine;
    case FrameStyle::Dot:
        return Qt::DotLine;
    case FrameStyle::DashDot:
        return Qt::DashDotLine;
    case FrameStyle::DashDotDot:
        return Qt::DashDotDotLine;
    case FrameStyle::Solid:
    // InsideFrame strokes a solid line; it differs from Solid only by the inset applied in
    // drawFrame.
    case FrameStyle::InsideFrame:
        break;
    }
    return Qt::SolidLine;
}

Qt::Alignment horizontal(Alignment alignment) {
    switch (alignment) {
    case Alignment::Right:
        return Qt::AlignRight;
    case Alignment::Centre:
        return Qt::AlignHCenter;
    case Alignment::Left:
        break;
    }
    return Qt::AlignLeft;
}

QRectF toQRect(const Rect& rect) {
    return QRectF(rect.left, rect.top, rect.width, rect.height);
}

void drawFrame(QPainter& painter, const Frame& frame, const QRectF& rect) {
    if (!frame.any()) {
        return;
    }
    QPen pen(toQColor(frame.color));
    // A frame width of 0 or less still draws a one-pixel line.
    const double width = std::max(1, frame.width);
    pen.setWidthF(width);
    pen.setStyle(penStyle(frame.style));
    painter.setPen(pen);
    // For InsideFrame the lines move half the pen width inward so the whole stroke stays inside
    // the rect; with width 4 they sit 2 pixels in on every side.
    const double inset = frame.style == FrameStyle::InsideFrame ? width / 2 : 0;
    const QRectF lines = rect.adjusted(inset, inset, -inset, -inset);
    if (frame.top) {
        painter.drawLine(lines.topLeft(), lines.topRight());
    }
    if (frame.bottom) {
        painter.drawLine(lines.bottomLeft(), lines.bottomRight());
    }
    if (frame.left) {
        painter.drawLine(lines.topLeft(), lines.bottomLeft());
    }
    if (frame.right) {
        painter.drawLine(lines.topRight(), lines.bottomRight());
    }
}

} // namespace

const QFont& PagePainter::font(const Font& font, double deviceDpi) {
    // Cached QFonts are sized for one DPI, so a device with another DPI empties the cache rather
    // than reuse wrongly sized fonts.
    if (deviceDpi != fontsDpi_) {
        fonts_.clear();
        fontsDpi_ = deviceDpi;
    }
    const auto found = fonts_.find(&font);
    if (found != fonts_.end()) {
        return found->second;
    }
    // Keyed by the Font's address, so each Font must stay at the same place while this painter is
    // in use.
    return fonts_.emplace(&font, toQFont(font, deviceDpi)).first->second;
}

void PagePainter::paint(QPainter& painter, const PageLayout& page, double scale) {
    // save and restore keep the scale from piling up when the same painter draws several pages.
    painter.save();
    painter.scale(scale, scale);
    // The DPI comes from the device, not the scaled painter; toQFont uses it so text keeps its
    // size in design pixels.
    const double deviceDpi = painter.device()->logicalDpiY();
    for (const PageItem& item : page.items) {
        drawItem(painter, item, deviceDpi);
    }
    painter.restore();
}

void PagePainter::drawItem(QPainter& painter, const PageItem& item, double deviceDpi) {
    const QRectF rect = toQRect(item.rect);
    // An item without an element stands for a band's own area.
    if (item.element == nullptr) {
        if (item.band->color != kWhite) {
            painter.fillRect(rect, toQColor(item.band->color));
        }
        drawFrame(painter, item.band->frame, rect);
        return;
    }
    const ReportElement& element = *item.element;
    if (!element.transparent) {
        painter.fillRect(rect, toQColor(element.background));
    }
    if (!item.text.empty()) {
        painter.setFont(font(element.font, deviceDpi));
        painter.setPen(toQColor(element.font.color));
        const int flags =
            static_cast<int>(horizontal(element.alignment) | Qt::AlignTop) | (element.wordWrap ? Qt::TextWordWrap : 0);
        painter.drawText(rect, flags, QString::fromStdString(item.text));
    }
    drawFrame(painter, element.frame, rect);
}

} // namespace kn::report
