/*
 * Draws the product's art with a painter: paintedPixmap() makes a smooth transparent pixmap and
 * one paint routine fills it, and paintedIcon() repeats a drawing at five sizes. Positions on
 * clock faces come from onCircle(), which takes a clock-hour angle. The splash picture and about
 * banner place every part as a fraction of the picture's height, so both scale with the size asked
 * for.
 */
#include "library/product_art.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <functional>
#include <numbers>

namespace kn {

namespace {

const QColor kNight(0x10, 0x24, 0x3e);
const QColor kSea(0x1c, 0x6e, 0x8c);
const QColor kAmber(0xf0, 0x9a, 0x3e);
const QColor kRust(0xc8, 0x4b, 0x31);
const QColor kCream(0xf7, 0xf2, 0xe6);

// Hours run clockwise from 12 at the top, with screen y growing downwards: at 3 hours the angle is
// pi/2, giving (centre.x + radius, centre.y); at 6 it is pi, giving (centre.x, centre.y + radius).
QPointF onCircle(QPointF centre, qreal radius, qreal clockHours) {
    const qreal angle = clockHours / 12.0 * 2.0 * std::numbers::pi;
    return {centre.x() + radius * std::sin(angle), centre.y() - radius * std::cos(angle)};
}

// A transparent picture, painted smoothly by the given routine.
QPixmap paintedPixmap(QSize size, const std::function<void(QPainter&, const QRectF&)>& paint) {
    QPixmap pixmap(size);
    // A new pixmap's contents are undefined, so it is cleared before painting.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paint(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

// The same drawing at every size a desktop asks an icon for.
QIcon paintedIcon(const std::function<void(QPainter&, int side)>& paint) {
    QIcon icon;
    for (const int side : {16, 24, 32, 48, 64}) {
        icon.addPixmap(
            paintedPixmap(QSize(side, side), [&](QPainter& painter, const QRectF&) { paint(painter, side); }));
    }
    return icon;
}

void paintBackdrop(QPainter& painter, QRectF area) {
    QLinearGradient sky(area.topLeft(), area.bottomRight());
    sky.setColorAt(0.0, kNight);
    sky.setColorAt(1.0, kSea);
    painter.fillRect(area, sky);
    // Faint rings behind the text, echoing the clock face.
    painter.setPen(QPen(QColor(255, 255, 255, 22), 1.5));
    painter.setBrush(Qt::NoBrush);
    // The rings share a centre beyond the bottom right corner; at height 100 it lies 10 left of
    // the right edge and 15 below the bottom, with radii 32, 64, 96 and 128, so only their arcs
    // cross the picture.
    const QPointF far(area.right() - area.height() * 0.1, area.bottom() + area.height() * 0.15);
    for (int ring = 1; ring <= 4; ++ring) {
        const qreal radius = area.height() * 0.32 * ring;
        painter.drawEllipse(far, radius, radius);
    }
}

// A clock with a swept wing: the product's emblem.
void paintEmblem(QPainter& painter, QPointF centre, qreal radius, const QColor& rim) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);

    // The halo fades from faint white at 0.6 of its radius to nothing at its edge, 1.45 face radii
    // out.
    QRadialGradient glow(centre, radius * 1.45);
    glow.setColorAt(0.6, QColor(255, 255, 255, 55));
    glow.setColorAt(1.0, QColor(255, 255, 255, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(centre, radius * 1.45, radius * 1.45);

    // The wing sweeps from behind the face up and to the right.
    QPainterPath wing;
    // The wing starts on the face's edge near 8.6 hours, bulges out past 10 and 0.8 hours to its
    // tip near 1.9, returns closer in and closes at 9.6, so the face drawn next hides its root.
    wing.moveTo(onCircle(centre, radius * 0.95, 8.6));
    wing.cubicTo(onCircle(centre, radius * 1.9, 10.0), onCircle(centre, radius * 1.75, 0.8),
                 onCircle(centre, radius * 1.55, 1.9));
    wing.cubicTo(onCircle(centre, radius * 1.35, 0.9), onCircle(centre, radius * 1.3, 10.8),
                 onCircle(centre, radius * 0.95, 9.6));
    wing.closeSubpath();
    QLinearGradient feather(onCircle(centre, radius * 1.6, 9.0), onCircle(centre, radius * 1.6, 1.5));
    feather.setColorAt(0.0, rim.darker(130));
    feather.setColorAt(1.0, rim.lighter(115));
    painter.setBrush(feather);
    painter.drawPath(wing);

    QRadialGradient face(centre - QPointF(radius * 0.3, radius * 0.3), radius * 1.3);
    face.setColorAt(0.0, Qt::white);
    face.setColorAt(1.0, kCream.darker(108));
    painter.setBrush(face);
    painter.setPen(QPen(rim, radius * 0.13));
    painter.drawEllipse(centre, radius, radius);

    painter.setPen(QPen(kNight, std::max<qreal>(1.0, radius * 0.05), Qt::SolidLine, Qt::RoundCap));
    for (int hour = 0; hour < 12; ++hour) {
        // Quarter-hour ticks start further in: at radius 100 they run from 68 to 86, the others
        // from 78 to 86.
        const qreal inner = hour % 3 == 0 ? 0.68 : 0.78;
        painter.drawLine(onCircle(centre, radius * inner, hour), onCircle(centre, radius * 0.86, hour));
    }
    // Pen widths scale with the radius but have floors, so the hands stay visible when small; in
    // the 16-pixel product icon the radius is 5.44, so the hour hand's width of 0.6 becomes 1.5.
    painter.setPen(QPen(kNight, std::max<qreal>(1.5, radius * 0.11), Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre, onCircle(centre, radius * 0.45, 10.2));
    painter.setPen(QPen(kNight, std::max<qreal>(1.2, radius * 0.08), Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre, onCircle(centre, radius * 0.7, 2.0));
    painter.setPen(QPen(kRust, std::max<qreal>(0.8, radius * 0.035), Qt::SolidLine, Qt::RoundCap));
    // The second hand runs from a short tail on the 1 o'clock side through the centre to 7.
    painter.drawLine(onCircle(centre, radius * 0.18, 1.0), onCircle(centre, radius * 0.75, 7.0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(kRust);
    painter.drawEllipse(centre, radius * 0.08, radius * 0.08);
    // Restoring hands the caller back its pen, brush and render hints unchanged.
    painter.restore();
}

void paintTitle(QPainter& painter, QPointF baseline, int pixelSize, const QString& text, const QColor& colour) {
    QFont font = painter.font();
    font.setPixelSize(pixelSize);
    font.setBold(true);
    painter.setFont(font);
    // A translucent dark copy one pixel down and right is drawn first, so it shows as a shadow
    // behind the text.
    painter.setPen(QColor(0, 0, 0, 90));
    painter.drawText(baseline + QPointF(1, 1), text);
    painter.setPen(colour);
    painter.drawText(baseline, text);
}

void paintTagline(QPainter& painter, QPointF baseline, int pixelSize, const QString& text) {
    QFont font = painter.font();
    font.setPixelSize(pixelSize);
    font.setBold(false);
    painter.setFont(font);
    painter.setPen(kCream);
    painter.drawText(baseline, text);
}

void paintAlarmClock(QPainter& painter, qreal side) {
    painter.setRenderHint(QPainter::Antialiasing);
    // The face sits below the middle to leave room for the bells above it.
    const QPointF centre(side / 2, side * 0.55);
    const qreal radius = side * 0.36;
    painter.setPen(QPen(kNight, std::max<qreal>(1.0, side * 0.06), Qt::SolidLine, Qt::RoundCap));
    // Two short legs below the face, splayed outwards at about 7.5 and 4.5 hours.
    painter.drawLine(onCircle(centre, radius * 0.9, 7.3), onCircle(centre, radius * 1.3, 7.6));
    painter.drawLine(onCircle(centre, radius * 0.9, 4.7), onCircle(centre, radius * 1.3, 4.4));
    painter.setPen(QPen(kNight, std::max<qreal>(0.8, side * 0.03)));
    painter.setBrush(kAmber);
    for (const qreal hours : {10.4, 1.6}) {
        // The bells at 10.4 and 1.6 hours are drawn before the face, which covers part of each.
        const QPointF bell = onCircle(centre, radius * 1.12, hours);
        painter.drawEllipse(bell, radius * 0.42, radius * 0.42);
    }
    QRadialGradient face(centre - QPointF(radius * 0.3, radius * 0.3), radius * 1.3);
    face.setColorAt(0.0, Qt::white);
    face.setColorAt(1.0, kCream.darker(106));
    painter.setBrush(face);
    painter.setPen(QPen(kRust, std::max<qreal>(1.5, side * 0.08)));
    painter.drawEllipse(centre, radius, radius);
    painter.setPen(QPen(kNight, std::max<qreal>(1.2, side * 0.06), Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre, onCircle(centre, radius * 0.5, 0.0));
    painter.drawLine(centre, onCircle(centre, radius * 0.65, 4.0));
}

} // namespace

QPixmap splashPicture(QSize size) {
    return paintedPixmap(size, [](QPainter& painter, const QRectF& area) {
        paintBackdrop(painter, area);
        // Every position is a fraction of the height h: at h of 200 the emblem's centre is (90,
        // 104) with radius 54, and the title is 44 pixels high.
        const qreal h = area.height();
        paintEmblem(painter, QPointF(h * 0.45, h * 0.52), h * 0.27, kAmber);
        paintTitle(painter, QPointF(h * 0.86, h * 0.31), qRound(h * 0.22), QStringLiteral("Kestrin"), kCream);
        painter.setPen(QPen(kAmber, 2));
        // The rule runs from under the title to 10 pixels short of the right edge.
        painter.drawLine(QPointF(h * 0.87, h * 0.62), QPointF(area.right() - 10, h * 0.62));
        paintTagline(painter, QPointF(h * 0.87, h * 0.79), qRound(h * 0.1), QStringLiteral("Time tracker"));
    });
}

QPixmap aboutBanner(QSize size) {
    return paintedPixmap(size, [](QPainter& painter, const QRectF& area) {
        paintBackdrop(painter, area);
        const qreal h = area.height();
        paintEmblem(painter, QPointF(h * 0.55, h * 0.52), h * 0.3, kAmber);
        paintTitle(painter, QPointF(h * 1.15, h * 0.5), qRound(h * 0.32), QStringLiteral("Kestrin"), kCream);
        paintTagline(painter, QPointF(h * 1.16, h * 0.76), qRound(h * 0.15), QStringLiteral("Time tracker"));
        painter.setPen(QPen(kAmber, 3));
        // Raised by half the 3-pixel pen's width, so the whole line stays inside the picture.
        painter.drawLine(area.bottomLeft() - QPointF(0, 1.5), area.bottomRight() - QPointF(0, 1.5));
    });
}

QIcon alarmIcon() {
    return paintedIcon([](QPainter& painter, int side) { paintAlarmClock(painter, side); });
}

QIcon productIcon() {
    return paintedIcon([](QPainter& painter, int side) {
        // The emblem sits left of and below the middle, leaving room for the wing at the top
        // right.
        paintEmblem(painter, QPointF(side * 0.42, side * 0.58), side * 0.34, kRust);
    });
}

} // namespace kn
