/*
 * Sends laid-out pages to a PDF file or a printer. Both pull pages one at a time from a
 * PageProducer, size the device's page from the first page found, and draw every page through one
 * PagePainter at a scale of the device resolution over 96. writePdf builds the whole PDF in memory
 * and hands the bytes to the atomic writer only after painting ends.
 */
#include "toolkit/report/qt/report_output.h"

#include "platform/atomic_file.h"
#include "toolkit/report/qt/page_painter.h"

#include <QBuffer>
#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <filesystem>
#include <limits>
#include <string_view>

namespace kn::report {

namespace {

// 25.4 mm per inch over 96 design pixels per inch; a page 794 pixels wide becomes about 210 mm.
constexpr double kMillimetresPerPixel = 25.4 / 96.0;

QPageLayout pageLayoutOf(const PageLayout& page) {
    const QPageSize size(QSizeF(page.width * kMillimetresPerPixel, page.height * kMillimetresPerPixel),
                         QPageSize::Millimeter);
    // Landscape only when the page is wider than tall; a square page stays portrait.
    const auto orientation = page.width > page.height ? QPageLayout::Landscape : QPageLayout::Portrait;
    // Zero margins, since page items are placed in whole-page coordinates.
    return QPageLayout(size, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

} // namespace

QString writePdf(const QString& path, const QString& title, const PageProducer& pages) {
    try {
        AtomicFileWriter file(std::filesystem::path(QFile::encodeName(path).toStdString()));
        QByteArray bytes;
        {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            PageLayout page;
            bool any = pages(page);
            QPdfWriter writer(&buffer);
            writer.setTitle(title);
            writer.setCreator(QStringLiteral("Kestrin"));
            // With no pages the writer keeps its default layout and the loop draws nothing.
            if (any) {
                writer.setPageLayout(pageLayoutOf(page));
            }
            QPainter painter(&writer);
            const double scale = writer.resolution() / 96.0;
            PagePainter pagePainter;
            bool first = true;
            while (any) {
                if (!first) {
                    // The first page uses the page the writer opened with; each later one needs
                    // newPage first.
                    writer.newPage();
                }
                pagePainter.paint(painter, page, scale);
                first = false;
                any = pages(page);
            }
        }
        file.write(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        file.commit();
    } catch (const FileWriteError& error) {
        return QString::fromLocal8Bit(error.what());
    }
    return {};
}

PrintOutcome printPages(QPrinter& printer, const PageProducer& pages) {
    // Printer page numbers are one-based and 0 means no range was set; they are compared with
    // page.number.
    const int from = printer.fromPage() > 0 ? printer.fromPage() : 1;
    const int to = printer.toPage() > 0 ? printer.toPage() : std::numeric_limits<int>::max();
    PageLayout page;
    bool any = pages(page);
    // Pages before the range are produced and thrown away, since the producer only moves forward.
    while (any && page.number < from) {
        any = pages(page);
    }
    if (!any || page.number > to) {
        return PrintOutcome::NoPageInRange;
    }
    // The layout is taken from the first page in range and set before begin, so every printed page
    // uses it.
    printer.setPageLayout(pageLayoutOf(page));
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer)) {
        return PrintOutcome::NotStarted;
    }
    const double scale = printer.resolution() / 96.0;
    PagePainter pagePainter;
    pagePainter.paint(painter, page, scale);
    // Ends once the producer runs out or hands over a page numbered past the range.
    while (pages(page) && page.number <= to) {
        printer.newPage();
        pagePainter.paint(painter, page, scale);
    }
    return painter.end() ? PrintOutcome::Printed : PrintOutcome::NotStarted;
}

} // namespace kn::report
