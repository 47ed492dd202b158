/*
 * Implements the preview dialog: a toolbar of paging buttons, a page label, a zoom list and print,
 * PDF and close buttons above a scroll area whose label shows the current page as an image. Pages
 * come from a ReportPages that lays them out on demand. The buttons call showPage, which asks for
 * the page, and renderPage then paints it with PagePainter at the chosen zoom. updateControls
 * refreshes the label and buttons from the pages known so far. Printing and PDF export walk the
 * same ReportPages from its first page through allPages.
 */
#include "toolkit/report/qt/report_preview.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace kn::report {

namespace {

// Zoom choices: a factor of the page's design size, or 0 for "fit the width" and -1 for "whole page".
struct ZoomChoice {
    const char* label;
    double factor;
};
// The first entry, Page width, is the zoom the combo box starts on, since the first item added
// becomes the current one.
constexpr ZoomChoice kZooms[] = {{"Page width", 0}, {"Whole page", -1}, {"50%", 0.5}, {"75%", 0.75},
                                 {"100%", 1.0},     {"150%", 1.5},      {"200%", 2.0}};

QPushButton* makeButton(const QString& text, const char* name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    // Not an auto-default button, so Enter in the dialog does not press it.
    button->setAutoDefault(false);
    return button;
}

} // namespace

ReportPreview::ReportPreview(ReportDesign& design, ReportDataSource& source, RunInfo run, QWidget* parent)
    : QDialog(parent), pages_(design, source, measurer_, std::move(run)) {
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(tr("Print preview"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(createToolBar());
    layout->addWidget(createPageView(), 1);
    resize(900, 700);
    // Both tool bar and page view must exist by now, since rendering reads the zoom box, scroll
    // area and labels.
    showPage(0);
}

QHBoxLayout* ReportPreview::createToolBar() {
    firstButton_ = makeButton(tr("First"), "FirstPageButton", this);
    priorButton_ = makeButton(tr("Prior"), "PriorPageButton", this);
    nextButton_ = makeButton(tr("Next"), "NextPageButton", this);
    lastButton_ = makeButton(tr("Last"), "LastPageButton", this);
    pageLabel_ = new QLabel(this);
    pageLabel_->setObjectName(QStringLiteral("PageLabel"));
    zoomBox_ = new QComboBox(this);
    zoomBox_->setObjectName(QStringLiteral("ZoomBox"));
    for (const ZoomChoice& zoom : kZooms) {
        zoomBox_->addItem(tr(zoom.label), zoom.factor);
    }
    QPushButton* printButton = makeButton(tr("Print..."), "PrintButton", this);
    QPushButton* pdfButton = makeButton(tr("Save as PDF..."), "PdfButton", this);
    QPushButton* closeButton = makeButton(tr("Close"), "CloseButton", this);

    auto* toolBar = new QHBoxLayout;
    for (QWidget* widget :
         std::initializer_list<QWidget*>{firstButton_, priorButton_, pageLabel_, nextButton_, lastButton_, zoomBox_}) {
        toolBar->addWidget(widget);
    }
    toolBar->addStretch();
    toolBar->addWidget(printButton);
    toolBar->addWidget(pdfButton);
    toolBar->addWidget(closeButton);

    connect(firstButton_, &QPushButton::clicked, this, [this] { showPage(0); });
    // No bounds check here: showPage ignores a negative index or one past the end and only
    // refreshes the controls.
    connect(priorButton_, &QPushButton::clicked, this, [this] { showPage(current_ - 1); });
    connect(nextButton_, &QPushButton::clicked, this, [this] { showPage(current_ + 1); });
    connect(lastButton_, &QPushButton::clicked, this, [this] {
        // count lays out every remaining page, which can take long, so a wait cursor shows
        // meanwhile.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const int count = pages_.count();
        QApplication::restoreOverrideCursor();
        // For a report with no pages the count is 0, so showPage(-1) only refreshes the controls.
        showPage(count - 1);
    });
    // Every zoom change repaints the current page at once.
    connect(zoomBox_, &QComboBox::currentIndexChanged, this, [this] { renderPage(); });
    connect(printButton, &QPushButton::clicked, this, &ReportPreview::printReport);
    connect(pdfButton, &QPushButton::clicked, this, &ReportPreview::savePdf);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    return toolBar;
}

QScrollArea* ReportPreview::createPageView() {
    // Created without a parent; setWidget below makes the scroll area its owner.
    pageView_ = new QLabel;
    pageView_->setObjectName(QStringLiteral("PageView"));
    pageView_->setAlignment(Qt::AlignCenter);
    scrollArea_ = new QScrollArea(this);
    scrollArea_->setObjectName(QStringLiteral("PageScrollArea"));
    scrollArea_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scrollArea_->setBackgroundRole(QPalette::Dark);
    scrollArea_->setWidget(pageView_);
    // The filter sees viewport resizes so the fitting zooms can repaint.
    scrollArea_->viewport()->installEventFilter(this);
    return scrollArea_;
}

void ReportPreview::showModal(ReportDesign& design, ReportDataSource& source, RunInfo run, QWidget* parent) {
    ReportPreview preview(design, source, std::move(run), parent);
    // Without a window manager a maximized state is not applied; the screen's room is the same.
    if (const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen()) {
        preview.setGeometry(screen->availableGeometry());
    }
    preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
    preview.exec();
}

void ReportPreview::showPage(int index) {
    // page lays out the pages up to index; null past the end leaves current_ unchanged.
    if (index < 0 || pages_.page(index) == nullptr) {
        updateControls();
        return;
    }
    current_ = index;
    renderPage();
}

double ReportPreview::zoomScale(const PageLayout& page) const {
    const double factor = zoomBox_->currentData().toDouble();
    if (factor > 0) {
        return factor;
    }
    // 24 pixels on each axis are kept free around the page.
    const QSize room = scrollArea_->viewport()->size() - QSize(24, 24);
    const double widthScale = std::max(0.1, room.width() / page.width);
    // Page width uses the width scale alone; Whole page takes the smaller of the two so the page
    // fits both ways. For room 800x600 and a 794x1123 page: width scale about 1.01, height scale
    // about 0.53, so 0.53.
    return factor == 0 ? widthScale : std::min(widthScale, std::max(0.1, room.height() / page.height));
}

void ReportPreview::renderPage() {
    const PageLayout* page = pages_.page(current_);
    if (page == nullptr) {
        pageView_->clear();
        updateControls();
        return;
    }
    const double scale = zoomScale(*page);
    // The image is drawn in device pixels (scale times ratio) and then tagged with the ratio, so
    // it shows at logical size but stays sharp on high-DPI screens.
    const qreal ratio = devicePixelRatioF();
    QImage image(QSize(qRound(page->width * scale * ratio), qRound(page->height * scale * ratio)),
                 QImage::Format_ARGB32_Premultiplied);
    // Filled white first, since the painter fills only non-white bands and non-transparent
    // elements.
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // painter_ lives as long as the dialog, so its font cache serves every render at the same
        // DPI.
        painter_.paint(painter, *page, scale * ratio);
    }
    image.setDevicePixelRatio(ratio);
    pageView_->setPixmap(QPixmap::fromImage(image));
    // The label is resized to the pixmap so the scroll bars match the page.
    pageView_->resize(pageView_->sizeHint());
    updateControls();
}

void ReportPreview::updateControls() {
    const int laidOut = pages_.laidOut();
    // The total shows only once the report is fully laid out; before that only the current number.
    pageLabel_->setText(pages_.complete() ? tr("Page %1 of %2").arg(current_ + 1).arg(laidOut)
                                          : tr("Page %1").arg(current_ + 1));
    firstButton_->setEnabled(current_ > 0);
    priorButton_->setEnabled(current_ > 0);
    // While the last page is still unknown, Next and Last stay enabled.
    const bool more = !pages_.complete() || current_ + 1 < laidOut;
    nextButton_->setEnabled(more);
    lastButton_->setEnabled(more);
}

// The fitting zooms follow the room the page has.
bool ReportPreview::eventFilter(QObject* watched, QEvent* event) {
    // Only the fitting zooms, 0 and -1, depend on the viewport size.
    if (watched == scrollArea_->viewport() && event->type() == QEvent::Resize &&
        zoomBox_->currentData().toDouble() <= 0) {
        renderPage();
    }
    return QDialog::eventFilter(watched, event);
}

PageProducer ReportPreview::allPages() {
    // Each producer counts from page 0 on its own; pages are copied out because a pointer from
    // page is valid only until the next call.
    return [this, index = 0](PageLayout& page) mutable {
        const PageLayout* next = pages_.page(index++);
        if (next == nullptr) {
            return false;
        }
        page = *next;
        return true;
    };
}

QString ReportPreview::exportPdf(const QString& path) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The window title becomes the PDF's title.
    const QString error = writePdf(path, windowTitle(), allPages());
    QApplication::restoreOverrideCursor();
    // Exporting may have laid out every page, so the label can now show the total.
    updateControls();
    return error;
}

void ReportPreview::savePdf() {
    const QString path =
        QFileDialog::getSaveFileName(this, tr("Save as PDF"), QStringLiteral("report.pdf"), tr("PDF files (*.pdf)"));
    // An empty path means the file dialog was cancelled.
    if (path.isEmpty()) {
        return;
    }
    const QString error = exportPdf(path);
    if (!error.isEmpty()) {
        QMessageBox::warning(this, windowTitle(), error);
    }
}

void ReportPreview::printReport() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    // Lets the user pick a page range, which printPages reads back through fromPage and toPage.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const PrintOutcome outcome = printPages(printer, allPages());
    QApplication::restoreOverrideCursor();
    updateControls();
    if (outcome == PrintOutcome::NoPageInRange) {
        // A fromPage above 0 means a range was chosen, so the message names it.
        const QString text = printer.fromPage() > 0
                                 ? tr("The report has no page from %1 to %2, so nothing was printed.")
                                       .arg(printer.fromPage())
                                       .arg(printer.toPage())
                                 : tr("The report has no page to print.");
        QMessageBox::warning(this, windowTitle(), text);
    } else if (outcome == PrintOutcome::NotStarted) {
        QMessageBox::warning(this, windowTitle(), tr("The report could not be printed."));
    }
}

} // namespace kn::report
