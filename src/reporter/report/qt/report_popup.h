#pragma once

#include "toolkit/report/report_style.h"

#include <QObject>
#include <QPoint>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QMenu;
class QWidget;

namespace kn {

class FormatSamplePanel;
class ReportPage;
class TFrameProperties;

// The dialogs the formatting commands open; the platform's standard ones in the program.
struct FormatDialogs {
    std::function<std::optional<report::Font>(QWidget* parent, const report::Font&)> chooseFont;
    std::function<std::optional<report::Color>(QWidget* parent, report::Color)> chooseColor;
    // Shows the frame dialog modally; true when it ended with OK.
    std::function<bool(TFrameProperties&)> editFrame;
};
FormatDialogs standardFormatDialogs();

// The popup menu of every format sample: the font, background colour, frame and alignment of
// the element or band the sample stands for. Font, colour and alignment go to the sample and
// reach the report through the page's ApplyReportPage; a frame goes straight into the band.
class ReportPopup : public QObject {
    Q_OBJECT
public:
    ReportPopup(ReportPage& page, FormatDialogs dialogs);
    ~ReportPopup() override;

    QMenu& menu() { return *ReportPopupMenu; }
    TFrameProperties& frameDialog() { return *FrameProperties; }

    // The menu opens at a point of the screen: the control under it becomes the target.
    void ReportPopupPopup(QPoint globalPoint);
    QWidget* target() const { return target_; }
    void Settext1Click();
    void Setbackgroundcolor1Click();
    void Setframe1Click();
    void Left1Click();
    void Right1Click();
    void Center1Click();

private:
    QLabel* targetLabel() const;
    FormatSamplePanel* targetSample() const;
    void setAlignment(report::Alignment alignment, QAction* item);
    void copyLevelFonts();
    void copyLevelAlignments();

    ReportPage& page_;
    FormatDialogs dialogs_;
    QWidget* target_ = nullptr;
    QMenu* ReportPopupMenu;
    QAction* Settext1;
    QAction* Setbackgroundcolor1;
    QAction* Setframe1;
    QAction* Left1;
    QAction* Right1;
    QAction* Center1;
    // A window of its own, not a child of the page: its controls' names (Button1, Button2) are
    // the main window's too.
    std::unique_ptr<TFrameProperties> FrameProperties;
};

} // namespace kn
