#pragma once

#include "toolkit/report/qt/page_painter.h"
#include "toolkit/report/qt/qt_text_measurer.h"
#include "toolkit/report/qt/report_output.h"
#include "toolkit/report/report_pages.h"

#include <QDialog>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;

namespace kn::report {

// The report's preview window: pages are laid out as they are shown, so the first page appears
// before the last is laid out. Offers zoom, paging, printing and export to PDF.
class ReportPreview : public QDialog {
    Q_OBJECT
public:
    ReportPreview(ReportDesign& design, ReportDataSource& source, RunInfo run, QWidget* parent = nullptr);

    // Opens the preview modally and maximized.
    static void showModal(ReportDesign& design, ReportDataSource& source, RunInfo run, QWidget* parent);

    int currentPage() const { return current_; }
    const ReportPages& pages() const { return pages_; }
    void showPage(int index);
    // Lays out every page and writes them to a PDF; an empty text on success, else the reason.
    QString exportPdf(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QHBoxLayout* createToolBar();
    QScrollArea* createPageView();
    void renderPage();
    double zoomScale(const PageLayout& page) const;
    void updateControls();
    void printReport();
    void savePdf();
    PageProducer allPages();

    QtTextMeasurer measurer_;
    ReportPages pages_;
    PagePainter painter_;
    int current_ = 0;

    QPushButton* firstButton_ = nullptr;
    QPushButton* priorButton_ = nullptr;
    QPushButton* nextButton_ = nullptr;
    QPushButton* lastButton_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
    QScrollArea* scrollArea_ = nullptr;
    QLabel* pageView_ = nullptr;
};

} // namespace kn::report
