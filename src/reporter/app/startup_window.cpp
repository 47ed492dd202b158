/*
 * Builds the borderless start-up window and shows loading progress on it. The constructor lays out
 * fixed-size children over one 250 by 140 area: the drawn picture, a status label, a thin progress
 * bar, two hidden counter labels and an outline widget on top. Every setter repaints its widget
 * right away, because loading gives the event loop no turn. Timer1Timer hides the main window and
 * runs its initialisation; the start-up window hides and closes itself only when initForm1 returns
 * 0. All children are created with this window as parent.
 */
#include "reporter/app/startup_window.h"

#include "reporter/app/form1.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>

namespace kn {

namespace {

class OutlineShape : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(QColor(20, 40, 60));
        // Shrinking the rect by one pixel on the right and bottom keeps those lines inside the
        // widget: on 250 by 140 the rectangle runs from (0,0) to (249,139).
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

} // namespace

TForm0::TForm0(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("Form0"));
    setFixedSize(250, 140);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 250, 140);
    Image1->setPixmap(startupPicture(size()));

    Label1 = new QLabel(QStringLiteral("Consolidating days reports..."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label1->setGeometry(8, 48, 238, 14); // right edge as designed; room for the longest status text
    Label1->setStyleSheet(QStringLiteral("color: #e8f1f8; font-size: 8pt;"));

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(1, 64, 248, 10);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);

    Label2 = new QLabel(QStringLiteral("0"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    // Label2 and Label3 are created hidden. setLineCount still writes the count into Label3.
    Label2->hide();
    Label3 = new QLabel(QStringLiteral("0"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->hide();

    // The outline is created last, so it is stacked above its siblings and frames the whole
    // window.
    Shape1 = new OutlineShape(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setGeometry(0, 0, 250, 140);
    // Mouse events pass through the outline to the widgets beneath it.
    Shape1->setAttribute(Qt::WA_TransparentForMouseEvents);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));

    // Moving by the difference of the two centres puts the window's middle on the middle of the
    // screen's available area. Without a primary screen the window keeps its position.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
}

void TForm0::setStatusText(const QString& text) {
    Label1->setText(text);
    Label1->repaint();
}

void TForm0::setLineCount(long long lines) {
    Label3->setText(QString::number(lines));
    Label3->repaint();
}

void TForm0::setProgressMaximum(int maximum) {
    ProgressBar1->setMaximum(maximum);
    ProgressBar1->repaint();
}

void TForm0::setProgressPosition(int position) {
    // Positions above the maximum are held at it, so a step beyond the end leaves a full bar: with
    // maximum 100 and value 100, stepProgress asks for 101 and sets 100.
    ProgressBar1->setValue(std::min(position, ProgressBar1->maximum()));
    ProgressBar1->repaint();
}

void TForm0::stepProgress() {
    setProgressPosition(ProgressBar1->value() + 1);
}

void TForm0::Timer1Timer(TForm1& mainForm) {
    Timer1->stop();
    mainForm.hide();
    // On a non-zero result the window is left as it is; main hides it after this call in either
    // case.
    if (mainForm.initForm1() == 0) {
        hide();
        close();
    }
}

} // namespace kn
