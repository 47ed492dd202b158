#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QFrame;
class QLabel;
class QStatusBar;
class QWidget;

namespace kn {

struct ViewState;

// The header above the pages (the selection's caption, total time and rate) and the status
// line below them (record count and what is in view).
class StatusLine : public QObject {
    Q_OBJECT

public:
    StatusLine(ViewState& state, QWidget* window);

    QFrame* headerBar() const { return Panel3; }
    QStatusBar* statusBar() const { return StatusBar1; }

    // The data tree's description of what is in view; asked in tree mode.
    void setDataScope(std::function<QString()> dataScope) { dataScope_ = std::move(dataScope); }

    void setHeader(const QString& text);
    // The full text last put into the header, before any fitting.
    const QString& headerText() const { return headerText_; }
    // Nothing reads as 0:00:00.
    void showTotalTime(std::optional<double> seconds);
    // The totals' money as "#0.00"; nothing shows nothing.
    void showTotalRate(std::optional<double> sumRate);
    // Fits the remembered header text into the header line, keeping 300 pixels free at its right
    // for the total time and money. The main window runs it on resize, the tree after a new breadcrumb.
    void FormResize();
    void showProgress(const QString& text);
    void clearProgress();
    // The record count and the period or scope of what the calendar or the tree shows.
    void ShowStatusInfo();

private:
    ViewState& state_;
    std::function<QString()> dataScope_;
    QString headerText_;

    QFrame* Panel3 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* DBText1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* StatusPanel0 = nullptr;
    QLabel* StatusPanel1 = nullptr;
};

} // namespace kn
