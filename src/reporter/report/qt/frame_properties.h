#pragma once

#include "toolkit/report/report_style.h"

#include <QDialog>
#include <QPen>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kn {

class FramePreview;

// "Frame properties": edits a band's frame through the dialog's own frame. The caller copies a
// frame in, shows the dialog modally and, on OK, copies the frame out. The preview square is
// drawn with the frame's pen; a mask in the button-face colour hides each side not drawn.
class TFrameProperties : public QDialog {
    Q_OBJECT
public:
    explicit TFrameProperties(QWidget* parent = nullptr);
    ~TFrameProperties() override;

    // The dialog frame, through which frames are passed in and out.
    report::Frame& frame() { return *frame_; }
    const QPen& previewPen() const { return pen_; }

    void FormCreate();
    void FormShow();
    void FormDestroy();
    void FrameColorChange();
    void eFWidthChange();
    void cbGLFrameBottomClick();
    void FTypeComboChange();
    void Button1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void selectColor(report::Color color);

    std::unique_ptr<report::Frame> frame_;
    QPen pen_;
    // The pen's style as a frame style: a Qt pen has no "inside frame", which draws solid.
    report::FrameStyle frameStyle_ = report::FrameStyle::Solid;

    QGroupBox* GroupBox1 = nullptr;
    FramePreview* sMain = nullptr;
    QWidget* sLeft = nullptr;
    QWidget* sTop = nullptr;
    QWidget* sRight = nullptr;
    QWidget* sBottom = nullptr;
    QCheckBox* cbGLFrameLeft = nullptr;
    QCheckBox* cbGLFrameTop = nullptr;
    QCheckBox* cbGLFrameRight = nullptr;
    QCheckBox* cbGLFrameBottom = nullptr;
    QComboBox* FrameColor = nullptr;
    QLineEdit* eFWidth = nullptr;
    QLabel* FTypeLabel = nullptr;
    QComboBox* FTypeCombo = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
};

} // namespace kn
