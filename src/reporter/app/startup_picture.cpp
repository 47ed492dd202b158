/*
 * Draws the start-up window's picture into a pixmap of the given size. The sky is a diagonal
 * linear gradient laid under a radial glow near the lower right corner that fades to transparent.
 * drawClockFace draws a ring with twelve ticks, and birdPath, a unit-box outline, is scaled into
 * that ring. Title, subtitle and tagline text come last so they are painted over the background.
 * Positions are fixed pixels that fit the 250 by 140 window of TForm0.
 */
#include "reporter/app/startup_window.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRadialGradient>

namespace kn {

namespace {

// A kestrel in flight, in a unit box (0..1), wings raised.
QPainterPath birdPath() {
    // Six cubic curves make one closed outline that is mirror-symmetric about x = 0.5: the left
    // wing tip is at (0.02, 0.20), the tail tip at (0.50, 0.98) and the right wing tip at (0.98,
    // 0.20).
    QPainterPath bird;
    bird.moveTo(0.50, 0.55);
    bird.cubicTo(0.40, 0.35, 0.22, 0.22, 0.02, 0.20);
    bird.cubicTo(0.20, 0.34, 0.30, 0.48, 0.42, 0.60);
    bird.cubicTo(0.44, 0.72, 0.47, 0.86, 0.50, 0.98);
    bird.cubicTo(0.53, 0.86, 0.56, 0.72, 0.58, 0.60);
    bird.cubicTo(0.70, 0.48, 0.80, 0.34, 0.98, 0.20);
    bird.cubicTo(0.78, 0.22, 0.60, 0.35, 0.50, 0.55);
    bird.closeSubpath();
    return bird;
}

void drawClockFace(QPainter& painter, const QRectF& box) {
    painter.setPen(QPen(QColor(255, 255, 255, 70), 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(box);
    const QPointF centre = box.center();
    // The ticks are 30 degrees apart. save and restore around each tick keep the translate and
    // rotate from adding up over the loop.
    for (int tick = 0; tick < 12; ++tick) {
        painter.save();
        painter.translate(centre);
        painter.rotate(tick * 30.0);
        // Each tick starts 3 px inside the rim. Ticks 0, 3, 6 and 9 (tick % 3 == 0) end 9 px in,
        // and the others end 6 px in, so the quarter marks are twice as long.
        painter.drawLine(QPointF(0, -box.height() / 2 + 3), QPointF(0, -box.height() / 2 + (tick % 3 ? 6 : 9)));
        painter.restore();
    }
}

} // namespace

QPixmap startupPicture(QSize size) {
    // The new pixmap's contents are undefined, and the sky fill below covers every pixel of it.
    QPixmap picture(size);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, size.width(), size.height());
    sky.setColorAt(0.0, QColor(16, 52, 84));
    sky.setColorAt(0.55, QColor(28, 92, 122));
    sky.setColorAt(1.0, QColor(214, 124, 52));
    painter.fillRect(picture.rect(), sky);

    // The glow's radius is 0.6 of the width, and its colour fades from partly opaque to fully
    // transparent, so it only tints the sky.
    QRadialGradient glow(QPointF(size.width() * 0.82, size.height() * 0.95), size.width() * 0.6);
    glow.setColorAt(0.0, QColor(255, 200, 120, 150));
    glow.setColorAt(1.0, QColor(255, 200, 120, 0));
    painter.fillRect(picture.rect(), glow);

    const QRectF clock(14, 82, 50, 50);
    drawClockFace(painter, clock);
    painter.save();
    // The bird is scaled by 40 and offset by (5, 2) from the clock's corner. It spans x 19 to 59
    // and y 84 to 124, inside the 50-px clock box at (14..64, 82..132).
    painter.translate(clock.topLeft() + QPointF(5, 2));
    painter.scale(40, 40);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 235));
    painter.drawPath(birdPath());
    painter.restore();

    QFont title(QStringLiteral("Sans Serif"));
    title.setPixelSize(22);
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(12, 8, size.width() - 20, 28), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Kestrin"));
    QFont subtitle(QStringLiteral("Sans Serif"));
    subtitle.setPixelSize(11);
    subtitle.setLetterSpacing(QFont::AbsoluteSpacing, 2.5);
    painter.setFont(subtitle);
    painter.setPen(QColor(255, 214, 170));
    painter.drawText(QRectF(14, 33, size.width() - 20, 14), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("REPORTER"));

    QFont tagline(QStringLiteral("Sans Serif"));
    tagline.setPixelSize(10);
    tagline.setItalic(true);
    painter.setFont(tagline);
    painter.setPen(QColor(255, 255, 255, 200));
    // The tagline's box starts at x = 74, to the right of the clock's right edge at 64, and is
    // right-aligned so it ends near the picture's right side.
    painter.drawText(QRectF(74, 100, size.width() - 84, 30), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("where the hours went"));
    return picture;
}

} // namespace kn
