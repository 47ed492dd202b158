#pragma once

#include "reporter/report/report_page_values.h"

#include <QColor>
#include <QFont>
#include <QFrame>

class QLabel;

namespace kn {

// Report values as Qt shows them: a report font at screen size, a 0xRRGGBB colour, an alignment.
QFont toScreenFont(const report::Font& font);
// A chosen Qt font as a report font; the colour stays the one given.
report::Font fromQFont(const QFont& font, report::Color color);
QColor toQColor(report::Color color);
report::Color fromQColor(const QColor& color);
Qt::Alignment toQtAlignment(report::Alignment alignment);

// A format sample: a small white framed panel whose label, the word "Text", shows the font,
// alignment and background colour of one report element or band. The sample's values are kept
// exactly as the report has them; the label only shows them.
class FormatSamplePanel : public QFrame {
    Q_OBJECT
public:
    FormatSamplePanel(const char* name, QWidget* parent);

    QLabel* label() const { return label_; }
    const FormatSample& sample() const { return sample_; }
    void setSample(const FormatSample& sample);
    void setSampleFont(const report::Font& font);
    void setSampleAlignment(report::Alignment alignment);
    void setSampleColor(report::Color color);

private:
    void showSample();

    QLabel* label_;
    FormatSample sample_;
};

} // namespace kn
