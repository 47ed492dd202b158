/*
 * The "Frame properties" dialog, which edits the frame it owns. FormShow runs on every show,
 * loading the controls and the shared QPen from that frame. The controls' handlers then change the
 * pen, which FramePreview holds by reference and redraws. The side check boxes hide mask widgets
 * laid over the square's edges. Button1Click writes colour, style, width and sides back into the
 * frame before the dialog accepts. createControls must run before FormCreate, which reads the
 * controls and creates the frame that FormShow needs.
 */
#include "reporter/report/qt/frame_properties.h"

#include "platform/qt/named_widget.h"
#include "reporter/report/qt/format_sample_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <array>

namespace kn {

namespace {

// The square's place in the group and its right and bottom edges, which the masks keep to.
constexpr int kSquareLeft = 16;
constexpr int kSquareTop = 32;
constexpr int kSquareSize = 65;
// With the values above, the right edge is at 81 and the bottom edge at 97.
constexpr int kSquareRight = kSquareLeft + kSquareSize;
constexpr int kSquareBottom = kSquareTop + kSquareSize;

struct StyleName {
    report::FrameStyle style;
    const char* name;
};

// In the order of the drop-down list.
constexpr std::array<StyleName, 6> kStyleNames{{
    {report::FrameStyle::Dash, "Dash"},
    {report::FrameStyle::DashDot, "Dash dot"},
    {report::FrameStyle::DashDotDot, "Dash dot dot"},
    {report::FrameStyle::Dot, "Dot"},
    {report::FrameStyle::InsideFrame, "Inside frame"},
    {report::FrameStyle::Solid, "Solid"},
}};

struct NamedColor {
    const char* name;
    report::Color color;
};

// Stored as item data in the colour list, so findData matches a frame colour only when it is
// exactly one of these values.
constexpr std::array<NamedColor, 16> kColors{{
    {"Black", 0x000000},
    {"Maroon", 0x800000},
    {"Green", 0x008000},
    {"Olive", 0x808000},
    {"Navy", 0x000080},
    {"Purple", 0x800080},
    {"Teal", 0x008080},
    {"Gray", 0x808080},
    {"Silver", 0xC0C0C0},
    {"Red", 0xFF0000},
    {"Lime", 0x00FF00},
    {"Yellow", 0xFFFF00},
    {"Blue", 0x0000FF},
    {"Fuchsia", 0xFF00FF},
    {"Aqua", 0x00FFFF},
    {"White", 0xFFFFFF},
}};

// A Qt pen has no inside-frame style, so InsideFrame draws solid like Solid.
Qt::PenStyle penStyleOf(report::FrameStyle style) {
    switch (style) {
    case report::FrameStyle::Dash:
        return Qt::DashLine;
    case report::FrameStyle::Dot:
        return Qt::DotLine;
    case report::FrameStyle::DashDot:
        return Qt::DashDotLine;
    case report::FrameStyle::DashDotDot:
        return Qt::DashDotDotLine;
    case report::FrameStyle::Solid:
    case report::FrameStyle::InsideFrame:
        break;
    }
    return Qt::SolidLine;
}

// Takes only the digits and Backspace; a digit is refused while the field holds three characters.
class WidthKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    // Keys whose text is empty or not printable, such as Backspace and the arrows, pass through. A
    // printable key is refused unless it is a single digit, and a digit is refused once the field
    // holds three characters, so typing reaches at most 999.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const QString text = key->text();
            if (!text.isEmpty() && text.front().isPrint()) {
                const bool digit = text.size() == 1 && text.front() >= u'0' && text.front() <= u'9';
                const auto* edit = qobject_cast<QLineEdit*>(watched);
                if (!digit || (edit != nullptr && edit->text().size() >= 3)) {
                    return true;
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

// Filled with the button-face colour so it covers a side of the preview square; eFWidthChange
// gives it its place and thickness.
QWidget* maskLine(QWidget* parent, const char* name) {
    auto* line = named(new QWidget(parent), name);
    line->setAutoFillBackground(true);
    QPalette colours = line->palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Button));
    line->setPalette(colours);
    return line;
}

} // namespace

// The preview square, drawn with the dialog's pen.
class FramePreview : public QWidget {
public:
    // Keeps a reference to the dialog's pen, so a pen change shows on the next repaint.
    FramePreview(const QPen& pen, QWidget* parent) : QWidget(parent), pen_(pen) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QPen pen = pen_;
        // The rectangle is inset by half the stroke so the whole line stays inside the widget:
        // width 4 insets 2 on each side.
        const double width = std::max(1.0, pen.widthF());
        pen.setWidthF(width);
        painter.setPen(pen);
        painter.drawRect(QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2));
    }

private:
    const QPen& pen_;
};

TFrameProperties::TFrameProperties(QWidget* parent) : QDialog(parent) {
    named(this, "TFrameProperties");
    setWindowTitle(QStringLiteral("Frame properties"));
    setFixedSize(371, 216);
    // Controls first, because FormCreate reads the colour list and calls eFWidthChange.
    createControls();
    FormCreate();
}

TFrameProperties::~TFrameProperties() {
    FormDestroy();
}

void TFrameProperties::createControls() {
    GroupBox1 = named(new QGroupBox(QStringLiteral(" Mark draw sides "), this), "GroupBox1");
    GroupBox1->setGeometry(8, 8, 170, 160);
    sMain = named(new FramePreview(pen_, GroupBox1), "sMain");
    sMain->setGeometry(kSquareLeft, kSquareTop, kSquareSize, kSquareSize);
    // Created after sMain, so as later siblings they lie above the square and hide its edges.
    sLeft = maskLine(GroupBox1, "sLeft");
    sTop = maskLine(GroupBox1, "sTop");
    sRight = maskLine(GroupBox1, "sRight");
    sBottom = maskLine(GroupBox1, "sBottom");
    cbGLFrameLeft = named(new QCheckBox(GroupBox1), "cbGLFrameLeft");
    cbGLFrameTop = named(new QCheckBox(GroupBox1), "cbGLFrameTop");
    cbGLFrameRight = named(new QCheckBox(GroupBox1), "cbGLFrameRight");
    cbGLFrameBottom = named(new QCheckBox(GroupBox1), "cbGLFrameBottom");
    const int box = 16;
    // (65 − 16) / 2 = 24, so each side box is centred on its edge at 56 on the other axis.
    const int middleY = kSquareTop + (kSquareSize - box) / 2;
    const int middleX = kSquareLeft + (kSquareSize - box) / 2;
    cbGLFrameLeft->setGeometry(kSquareLeft - box, middleY, box, box);
    cbGLFrameTop->setGeometry(middleX, kSquareTop - box - 2, box, box);
    cbGLFrameRight->setGeometry(kSquareRight + 4, middleY, box, box);
    cbGLFrameBottom->setGeometry(middleX, kSquareBottom + 4, box, box);
    for (QCheckBox* side : {cbGLFrameLeft, cbGLFrameTop, cbGLFrameRight, cbGLFrameBottom}) {
        // Toggling any side refreshes all four masks.
        connect(side, &QCheckBox::toggled, this, [this] { cbGLFrameBottomClick(); });
    }

    auto* colorLabel = new QLabel(QStringLiteral("Frame color:"), this);
    colorLabel->setGeometry(192, 14, 170, 18);
    FrameColor = named(new QComboBox(this), "FrameColor");
    FrameColor->setGeometry(192, 34, 170, 24);
    for (const NamedColor& colour : kColors) {
        QPixmap swatch(14, 14);
        swatch.fill(toQColor(colour.color));
        FrameColor->addItem(QIcon(swatch), QString::fromLatin1(colour.name), colour.color);
    }
    // Connected after the list is filled, so adding the items runs no handler.
    connect(FrameColor, &QComboBox::currentIndexChanged, this, [this] { FrameColorChange(); });

    auto* widthLabel = new QLabel(QStringLiteral("Frame width:"), this);
    widthLabel->setGeometry(192, 68, 170, 18);
    eFWidth = named(new QLineEdit(QStringLiteral("1"), this), "eFWidth");
    eFWidth->setGeometry(192, 88, 60, 24);
    // The filter is parented to the line edit and is deleted with it.
    eFWidth->installEventFilter(new WidthKeyFilter(eFWidth));
    connect(eFWidth, &QLineEdit::textChanged, this, [this] { eFWidthChange(); });

    FTypeLabel = new QLabel(QStringLiteral("Frame style:"), this);
    FTypeLabel->setGeometry(192, 122, 170, 18);
    // Style controls stay hidden, but FormShow still loads the frame's style and Button1Click
    // still writes it back through frameStyle_.
    FTypeLabel->hide();
    FTypeCombo = named(new QComboBox(this), "FTypeCombo");
    FTypeCombo->setGeometry(192, 142, 170, 24);
    for (const StyleName& style : kStyleNames) {
        FTypeCombo->addItem(QString::fromLatin1(style.name));
    }
    FTypeCombo->hide();
    connect(FTypeCombo, &QComboBox::currentIndexChanged, this, [this] { FTypeComboChange(); });

    Button1 = named(new QPushButton(QStringLiteral("OK"), this), "Button1");
    Button1->setGeometry(196, 180, 80, 26);
    Button1->setDefault(true);
    Button2 = named(new QPushButton(QStringLiteral("Cancel"), this), "Button2");
    Button2->setGeometry(282, 180, 80, 26);
    // The frame is written before accept, so it holds the choices when the modal run returns
    // Accepted.
    connect(Button1, &QPushButton::clicked, this, [this] {
        Button1Click();
        accept();
    });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrameProperties::FormCreate() {
    FrameColor->setCurrentIndex(0); // black
    // The colour is read from the selected item's data.
    pen_.setColor(toQColor(FrameColor->currentData().toUInt()));
    pen_.setWidth(1);
    frame_ = std::make_unique<report::Frame>();
    // Places the masks for the width text "1".
    eFWidthChange();
}

void TFrameProperties::FormDestroy() {
    frame_.reset();
}

// Reloads the controls from the frame before the base show, on every show.
void TFrameProperties::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

// A colour not in the list is added as "#rrggbb" with its swatch, so 0x1234AB appears as
// "#1234ab". Later shows of that colour find the added item again.
void TFrameProperties::selectColor(report::Color color) {
    int index = FrameColor->findData(color);
    if (index < 0) {
        QPixmap swatch(14, 14);
        swatch.fill(toQColor(color));
        FrameColor->addItem(QIcon(swatch), QStringLiteral("#%1").arg(color, 6, 16, QLatin1Char('0')), color);
        index = FrameColor->count() - 1;
    }
    FrameColor->setCurrentIndex(index);
}

void TFrameProperties::FormShow() {
    const report::Frame shown = *frame_;
    selectColor(shown.color);
    pen_.setColor(toQColor(shown.color));
    pen_.setStyle(penStyleOf(shown.style));
    frameStyle_ = shown.style;
    const auto name = std::find_if(kStyleNames.begin(), kStyleNames.end(),
                                   [&](const StyleName& entry) { return entry.style == shown.style; });
    {
        // Blocked so that FTypeComboChange does not recompute frameStyle_ from the item text,
        // which keeps the frame's style exactly.
        const QSignalBlocker quiet(FTypeCombo);
        FTypeCombo->setCurrentIndex(static_cast<int>(name - kStyleNames.begin()));
    }
    pen_.setWidth(shown.width);
    eFWidth->setText(QString::number(shown.width));
    // setText runs eFWidthChange only when the text changes; this call covers an unchanged width.
    eFWidthChange();
    cbGLFrameLeft->setChecked(shown.left);
    cbGLFrameTop->setChecked(shown.top);
    cbGLFrameRight->setChecked(shown.right);
    cbGLFrameBottom->setChecked(shown.bottom);
    // Called directly, because setChecked runs the handler only when a state changes.
    cbGLFrameBottomClick();
}

// A checked side hides its mask, so a visible mask means that side is not drawn.
void TFrameProperties::cbGLFrameBottomClick() {
    sLeft->setHidden(cbGLFrameLeft->isChecked());
    sTop->setHidden(cbGLFrameTop->isChecked());
    sRight->setHidden(cbGLFrameRight->isChecked());
    sBottom->setHidden(cbGLFrameBottom->isChecked());
}

void TFrameProperties::FrameColorChange() {
    pen_.setColor(toQColor(FrameColor->currentData().toUInt()));
    sMain->update();
}

void TFrameProperties::eFWidthChange() {
    bool number = false;
    // Text that is empty or not a number gives width 1. Each mask is as thick as the pen, so it
    // covers that side of the preview's stroke; width 3 places the right mask at x 78, 3 wide.
    int width = eFWidth->text().toInt(&number);
    if (!number) {
        width = 1;
    }
    pen_.setWidth(width);
    sLeft->setGeometry(kSquareLeft, kSquareTop, width, kSquareSize);
    sTop->setGeometry(kSquareLeft, kSquareTop, kSquareSize, width);
    sRight->setGeometry(kSquareRight - width, kSquareTop, width, kSquareSize);
    sBottom->setGeometry(kSquareLeft, kSquareBottom - width, kSquareSize, width);
    sMain->update();
}

void TFrameProperties::FTypeComboChange() {
    const QString selected = FTypeCombo->currentText();
    const auto name = std::find_if(kStyleNames.begin(), kStyleNames.end(),
                                   [&](const StyleName& entry) { return selected == QLatin1String(entry.name); });
    // Text that matches no style falls back to Solid.
    frameStyle_ = name != kStyleNames.end() ? name->style : report::FrameStyle::Solid;
    pen_.setStyle(penStyleOf(frameStyle_));
    sMain->update();
}

// Sides come from the masks' visibility, which mirrors the check boxes. Width comes from the pen,
// which is the typed number or 1, and colour from the pen reduced to 0xRRGGBB.
void TFrameProperties::Button1Click() {
    frame_->color = fromQColor(pen_.color());
    frame_->style = frameStyle_;
    frame_->top = sTop->isHidden();
    frame_->bottom = sBottom->isHidden();
    frame_->left = sLeft->isHidden();
    frame_->right = sRight->isHidden();
    frame_->width = pen_.width();
}

} // namespace kn
