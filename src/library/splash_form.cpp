/*
 * Builds the fixed-size, frameless splash window. The picture is drawn once in the constructor at
 * the inner size and painted inside a black one-pixel frame, with the version caption placed over
 * it as a label.
 */
#include "library/splash_form.h"

#include "library/product_art.h"
#include "library/product_info.h"

#include <QLabel>
#include <QPainter>

namespace kn {

namespace {

constexpr int kFrame = 1;
constexpr QSize kWindowSize(200, 112);
constexpr QPoint kVersionPosition(130, 39);

} // namespace

TSplashForm::TSplashForm(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("TSplashForm"));
    setWindowIcon(productIcon());
    setFixedSize(kWindowSize);
    // Inner size 198x110: the 200x112 window minus one frame pixel on each side.
    picture_ = splashPicture(kWindowSize - QSize(2 * kFrame, 2 * kFrame));

    VersionLabel = new QLabel(versionCaption(), this);
    VersionLabel->setObjectName(QStringLiteral("VersionLabel"));
    QFont font = VersionLabel->font();
    font.setPixelSize(10);
    font.setStretch(QFont::SemiCondensed);
    VersionLabel->setFont(font);
    VersionLabel->setStyleSheet(QStringLiteral("color: #f7f2e6; background: transparent;"));
    // A long version text wraps within the picture instead of running off its edge.
    VersionLabel->setWordWrap(true);
    VersionLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Runs after setFixedSize so width() is already 200: the label spans (130,39) to (197,65),
    // ending two pixels inside the frame's right edge.
    VersionLabel->setGeometry(QRect(kVersionPosition, QPoint(width() - kFrame - 2, kVersionPosition.y() + 26)));
}

void TSplashForm::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event);
    QPainter painter(this);
    // The black fill shows only in the one-pixel border the picture leaves uncovered.
    painter.fillRect(rect(), Qt::black);
    painter.drawPixmap(kFrame, kFrame, picture_);
}

} // namespace kn
