/*
 * Converts report fonts, colours and alignments to Qt and back, and shows one FormatSample in a
 * small framed panel. The panel background takes the sample colour, and its label takes the
 * sample's font, font colour and alignment. Each setter replaces part of the stored sample and
 * then calls showSample, so the panel always displays sample_.
 */
#include "reporter/report/qt/format_sample_panel.h"

#include "platform/qt/named_widget.h"

#include <QHBoxLayout>
#include <QLabel>

namespace kn {

QFont toScreenFont(const report::Font& font) {
    QFont qfont(QString::fromStdString(font.family));
    qfont.setPointSizeF(font.pointSize);
    qfont.setBold(font.bold);
    qfont.setItalic(font.italic);
    qfont.setUnderline(font.underline);
    return qfont;
}

report::Font fromQFont(const QFont& font, report::Color color) {
    report::Font result;
    result.family = font.family().toStdString();
    // pointSizeF is not positive for a pixel-sized font; pixels are then read at 96 per inch, so
    // 16 px gives 12 pt.
    result.pointSize = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / 96.0;
    result.bold = font.bold();
    result.italic = font.italic();
    result.underline = font.underline();
    result.color = color;
    return result;
}

QColor toQColor(report::Color color) {
    // QColor::fromRgb ignores the alpha byte, so the 0xRRGGBB value shows as an opaque colour.
    return QColor::fromRgb(static_cast<QRgb>(color));
}

report::Color fromQColor(const QColor& color) {
    // Masking drops Qt's alpha byte, leaving 0xRRGGBB.
    return static_cast<report::Color>(color.rgb() & 0xFFFFFF);
}

Qt::Alignment toQtAlignment(report::Alignment alignment) {
    switch (alignment) {
    case report::Alignment::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    case report::Alignment::Centre:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case report::Alignment::Left:
        break;
    }
    // Left, and any value not listed, aligns left; every case is centred vertically.
    return Qt::AlignLeft | Qt::AlignVCenter;
}

FormatSamplePanel::FormatSamplePanel(const char* name, QWidget* parent) : QFrame(parent) {
    named(this, name);
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    setFixedSize(320, 40);
    setToolTip(QStringLiteral("Click right button mouse\nfor setting format"));
    paintOwnBackground(this);
    label_ = new QLabel(QStringLiteral("Text"), this);
    label_->setObjectName(QString::fromLatin1(name) + QStringLiteral("Label"));
    // Copying the tooltip makes it appear over the label too, which covers most of the panel.
    label_->setToolTip(toolTip());
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->addWidget(label_);
    // Shows the default sample at once, before any setter is called.
    showSample();
}

void FormatSamplePanel::setSample(const FormatSample& sample) {
    sample_ = sample;
    showSample();
}

void FormatSamplePanel::setSampleFont(const report::Font& font) {
    sample_.font = font;
    showSample();
}

void FormatSamplePanel::setSampleAlignment(report::Alignment alignment) {
    sample_.alignment = alignment;
    showSample();
}

void FormatSamplePanel::setSampleColor(report::Color color) {
    sample_.color = color;
    showSample();
}

void FormatSamplePanel::showSample() {
    QPalette colours = palette();
    // The panel background uses the sample colour, while the text uses the font's own colour.
    colours.setColor(QPalette::Window, toQColor(sample_.color));
    setPalette(colours);
    QPalette text = label_->palette();
    text.setColor(QPalette::WindowText, toQColor(sample_.font.color));
    label_->setPalette(text);
    label_->setFont(toScreenFont(sample_.font));
    label_->setAlignment(toQtAlignment(sample_.alignment));
    label_->update();
}

} // namespace kn
