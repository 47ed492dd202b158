/*
 * Tests the Qt side of reporting: the sample design is laid out with the Qt text measurer, written
 * to PDF or a QPrinter, painted page by page into images, and shown in the preview widget.
 * writePdf and printPages pull pages from a callback that wraps Paginator::nextPage and returns
 * false at the end. PDF results are checked by running pdftotext and searching the text, where
 * each page ends with a form feed. Write failures come back as texts, compared with the shared
 * cannotWriteText wording, and printing reports a PrintOutcome.
 */
#include "platform/atomic_file.h"
#include "sample_report.h"
#include "support/file_bytes.h"
#include "support/find_child.h"
#include "support/temp_folder.h"
#include "toolkit/report/qt/page_painter.h"
#include "toolkit/report/qt/qt_text_measurer.h"
#include "toolkit/report/qt/report_output.h"
#include "toolkit/report/qt/report_preview.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <utility>

namespace kn::testing {

using namespace report;
namespace {

using testing::sampleDesign;
using testing::sampleSource;

// Formats seconds as zero-padded hh:mm:ss, e.g. 3725 gives 01:02:05; the hours are not limited to
// two digits.
std::string timeText(long long seconds) {
    const auto two = [](long long v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    return two(seconds / 3600) + ":" + two(seconds / 60 % 60) + ":" + two(seconds % 60);
}

QString pdfText(const QString& path) {
    QProcess process;
    // -layout keeps a printed line's columns on one text line, so a record's fields can be found
    // together; "-" sends the text to standard output.
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // A timeout after 60 s or a failing exit gives an empty string, which callers treat as
    // unreadable output.
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Returns the first line that contains part, or an empty string when no line does.
QString lineWith(const QString& text, const QString& part) {
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (line.contains(part)) {
            return line;
        }
    }
    return {};
}

TEST(ReportPdfTest, SampleReportHoldsItsLines) {
    ReportDesign design = sampleDesign();
    MemoryDataSource source = sampleSource(60); // three days
    long long seconds = 0;
    double money = 0;
    // Totals time and money over all rows by moving the source's cursor, for comparison with the
    // report summary.
    for (std::size_t row = 0; row < source.rowCount(); ++row) {
        source.setCurrentRow(row);
        seconds += static_cast<long long>(source.fieldValue(source.fieldIndex("Seconds")).asNumber());
        money += source.fieldValue(source.fieldIndex("dRate")).asNumber();
    }

    kn::testing::TempFolder folder;
    const QString path = QString::fromStdString((folder.path() / "sample.pdf").string());
    QtTextMeasurer measurer;
    Paginator paginator(design, source, measurer, {"13.12.2026", "9:30:00"});
    ASSERT_EQ(writePdf(path, QStringLiteral("Sample"), [&](PageLayout& page) { return paginator.nextPage(page); }),
              QString());
    // Setting KN_KEEP_REPORT_PDF keeps a copy of the PDF at that path; QFile::copy does not
    // overwrite, so an old copy is removed first.
    if (const QByteArray keep = qgetenv("KN_KEEP_REPORT_PDF"); !keep.isEmpty()) {
        QFile::remove(QString::fromLocal8Bit(keep));
        QFile::copy(path, QString::fromLocal8Bit(keep));
    }

    const QString text = pdfText(path);
    ASSERT_FALSE(text.isEmpty()) << "pdftotext could not read the PDF";
    for (const char* expected :
         {"Kestrin Report", "Kestrin time report Report date: 13.12.2026", "Spent time", "Rate", "January",
          "01.01.2004", "Clients\\Acme\\Web", "From 8:00:00 To 8:10:00", "Task subtotal:",
          "Clients\\Acme\\Web subtotal:", "Day subtotal:", "Month subtotal:", "Year subtotal:", "Kestrin Page: 1"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    }
    // The first record's line: its own time and money, not a running total.
    const QString firstRecord = lineWith(text, QStringLiteral("From 8:00:00 To 8:10:00"));
    EXPECT_TRUE(firstRecord.contains(QStringLiteral("00:10:00"))) << firstRecord.toStdString();
    EXPECT_TRUE(firstRecord.contains(QStringLiteral("4.17"))) << firstRecord.toStdString();

    const QString summary = lineWith(text, QStringLiteral("Report summary:"));
    EXPECT_TRUE(summary.contains(QString::fromStdString(timeText(seconds)))) << summary.toStdString();
    // Money prints with two decimals, so the total is formatted the same way for the comparison.
    EXPECT_TRUE(summary.contains(QString::number(money, 'f', 2))) << summary.toStdString();

    // Each page ends with a form feed, so their count is the page count, and the last page's
    // footer must show that number.
    const qsizetype pages = text.count(QLatin1Char('\f'));
    EXPECT_GT(pages, 1);
    EXPECT_TRUE(text.contains(QStringLiteral("Kestrin Page: %1").arg(pages)));
}

TEST(ReportPrintTest, PrintsThePrintersPageRange) {
    ReportDesign design = sampleDesign();
    MemoryDataSource source = sampleSource(100);
    QtTextMeasurer measurer;
    Paginator paginator(design, source, measurer, {});
    kn::testing::TempFolder folder;
    const QString path = QString::fromStdString((folder.path() / "printed.pdf").string());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    // Only pages 2 and 3 may reach the file: two form feeds, and the footers of exactly those
    // pages.
    printer.setFromTo(2, 3);
    EXPECT_EQ(printPages(printer, [&](PageLayout& page) { return paginator.nextPage(page); }), PrintOutcome::Printed);

    const QString text = pdfText(path);
    EXPECT_EQ(text.count(QLatin1Char('\f')), 2);
    EXPECT_FALSE(text.contains(QStringLiteral("Kestrin Page: 1")));
    EXPECT_TRUE(text.contains(QStringLiteral("Kestrin Page: 2")));
    EXPECT_TRUE(text.contains(QStringLiteral("Kestrin Page: 3")));
    EXPECT_FALSE(text.contains(QStringLiteral("Kestrin Page: 4")));
}

TEST(ReportPrintTest, PrinterThatCannotStartReportsFailure) {
    ReportDesign design = sampleDesign();
    MemoryDataSource source = sampleSource(5);
    QtTextMeasurer measurer;
    Paginator paginator(design, source, measurer, {});
    kn::testing::TempFolder folder;
    // The output path runs through a regular file, so the PDF cannot be opened and printing never
    // starts.
    std::ofstream(folder.path() / "plain") << "not a folder";
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString((folder.path() / "plain" / "printed.pdf").string()));
    EXPECT_EQ(printPages(printer, [&](PageLayout& page) { return paginator.nextPage(page); }),
              PrintOutcome::NotStarted);
}

TEST(ReportPrintTest, ARangePastTheLastPagePrintsNothing) {
    ReportDesign design = sampleDesign();
    MemoryDataSource source = sampleSource(5);
    QtTextMeasurer measurer;
    Paginator paginator(design, source, measurer, {});
    kn::testing::TempFolder folder;
    const std::filesystem::path path = folder.path() / "printed.pdf";
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(path.string()));
    // Five rows make far fewer than 50 pages, so no page falls in the range and no file is
    // created.
    printer.setFromTo(50, 60);
    EXPECT_EQ(printPages(printer, [&](PageLayout& page) { return paginator.nextPage(page); }),
              PrintOutcome::NoPageInRange);
    EXPECT_FALSE(std::filesystem::exists(path)) << "a sheet was printed";
}

// Root may write anywhere, so besides a missing folder the cases hold a "folder" that is a file
// and a file name taken by a folder.
TEST(ReportPdfTest, UnwritableFileGivesReasonAndNoFile) {
    kn::testing::TempFolder folder;
    std::ofstream(folder.path() / "plain") << "not a folder";
    std::filesystem::create_directory(folder.path() / "taken.pdf");
    // A missing folder, a regular file used as a folder, and a folder holding the file's name.
    for (const std::filesystem::path& path : {folder.path() / "missing" / "report.pdf",
                                              folder.path() / "plain" / "report.pdf", folder.path() / "taken.pdf"}) {
        ReportDesign design = sampleDesign();
        MemoryDataSource source = sampleSource(5);
        QtTextMeasurer measurer;
        Paginator paginator(design, source, measurer, {});
        const QString error = writePdf(QString::fromStdString(path.string()), QStringLiteral("Sample"),
                                       [&](PageLayout& page) { return paginator.nextPage(page); });
        EXPECT_FALSE(error.isEmpty()) << path;
        // is_regular_file is also false for the folder named taken.pdf, so this checks that no
        // file was written in its place.
        EXPECT_FALSE(std::filesystem::is_regular_file(path)) << path;
    }
}

// The PDF writer words its failures as every other writer of a user file does.
TEST(ReportPdfTest, FailuresAreWordedAsForEveryWriter) {
    kn::testing::TempFolder folder;
    const std::filesystem::path protectedFile = folder.path() / "protected.pdf";
    std::ofstream(protectedFile) << "kept";
    // Read-only for its owner, so opening it for writing fails with EACCES.
    std::filesystem::permissions(protectedFile, std::filesystem::perms::owner_read);
    for (const auto& [path, error] :
         {std::pair{folder.path() / "missing" / "report.pdf", ENOENT}, std::pair{protectedFile, EACCES}}) {
        ReportDesign design = sampleDesign();
        MemoryDataSource source = sampleSource(5);
        QtTextMeasurer measurer;
        Paginator paginator(design, source, measurer, {});
        EXPECT_EQ(writePdf(QString::fromStdString(path.string()), QStringLiteral("Sample"),
                           [&](PageLayout& page) { return paginator.nextPage(page); })
                      .toStdString(),
                  cannotWriteText(path, error));
    }
    std::filesystem::permissions(protectedFile, std::filesystem::perms::owner_all);
    EXPECT_EQ(kn::testing::readFile(protectedFile), "kept");
    // Exactly one entry, the protected file: the failed writes left nothing behind, not even the
    // missing folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(QtTextMeasurerTest, WrapsLongTextOntoMoreLines) {
    QtTextMeasurer measurer;
    Font font;
    // One line in the default font is between 10 and 25 px. At 100 px the longer text needs at
    // least three lines, allowing 1 px. A 20 pt font is more than 1.8 times as tall.
    const double oneLine = measurer.wrappedHeight(font, "Design", 400);
    EXPECT_GT(oneLine, 10);
    EXPECT_LT(oneLine, 25);
    const double wrapped = measurer.wrappedHeight(font, "Clients Acme Web Design Build Review Meeting", 100);
    EXPECT_GE(wrapped, 3 * oneLine - 1);
    Font large = font;
    large.pointSize = 20;
    EXPECT_GT(measurer.wrappedHeight(large, "Design", 400), 1.8 * oneLine);
}

// Draws one page at twice the design size and reads pixels back.
class PagePainterTest : public ::testing::Test {
protected:
    // A 400×200 image is the design page at scale 2, so design point (x, y) lands on image pixel
    // (2x, 2y).
    QImage draw() {
        QImage image(400, 200, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        PagePainter().paint(painter, page, 2.0);
        return image;
    }

    // True when any pixel in the inclusive area has a grey level below 128.
    static bool anyDark(const QImage& image, QRect area) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (qGray(image.pixel(x, y)) < 128) {
                    return true;
                }
            }
        }
        return false;
    }

    ReportBand band{"Band", BandKind::Detail, 100};
    PageLayout page{1, 200, 100, {}};
};

TEST_F(PagePainterTest, FillsBandAndElementColoursAndDrawsChosenFrameSides) {
    // Colours are 0xRRGGBB: 0xFF0000 paints as qRgb(255, 0, 0).
    band.color = 0xFF0000;
    ReportElement element = ReportElement::text("Box", {}, "");
    element.transparent = false;
    element.background = 0x0000FF;
    // Only the first side flag is set, drawn solid green and 3 wide; the checks below place it on
    // the left.
    element.frame = {true, false, false, false, FrameStyle::Solid, 0x00FF00, 3};
    // The first item has no element and fills the band's colour. The second is the element at
    // design (50, 20, 100, 60), which covers image x 100 to 300 and y 40 to 160.
    page.items.push_back({{0, 0, 200, 100}, &band, nullptr, {}});
    page.items.push_back({{50, 20, 100, 60}, &band, &element, {}});
    const QImage image = draw();
    EXPECT_EQ(image.pixel(20, 20), qRgb(255, 0, 0));   // band
    EXPECT_EQ(image.pixel(200, 100), qRgb(0, 0, 255)); // element background
    EXPECT_EQ(image.pixel(100, 100), qRgb(0, 255, 0)); // left side of the frame at x = 50 design px
    EXPECT_EQ(image.pixel(299, 100), qRgb(0, 0, 255)); // no right side
}

TEST_F(PagePainterTest, AlignsTextInsideItsRectangle) {
    ReportElement element = ReportElement::text("Text", {}, "");
    element.font.pointSize = 12;
    const auto textArea = [&](Alignment alignment) {
        element.alignment = alignment;
        // The item's design rows 10 to 40 become image rows 20 to 79; the three 120 px strips
        // start at x 0, 140 and 280 with gaps between them.
        page.items = {{{0, 10, 200, 30}, &band, &element, "MMM"}};
        const QImage image = draw();
        return std::array<bool, 3>{anyDark(image, {0, 20, 120, 60}), anyDark(image, {140, 20, 120, 60}),
                                   anyDark(image, {280, 20, 120, 60})};
    };
    // "MMM" at 12 pt darkens only the strip that matches the alignment.
    EXPECT_EQ(textArea(Alignment::Left), (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(textArea(Alignment::Centre), (std::array<bool, 3>{false, true, false}));
    EXPECT_EQ(textArea(Alignment::Right), (std::array<bool, 3>{false, false, true}));
}

class ReportPreviewTest : public ::testing::Test {
protected:
    // 1000 rows give a long report, so the preview's on-demand layout can be seen.
    ReportDesign design = sampleDesign();
    MemoryDataSource source = sampleSource(1000);
    ReportPreview preview{design, source, {"12.03.2004", "9:00:00"}};
};

TEST_F(ReportPreviewTest, ShowsFirstPageBeforeLayingOutTheRest) {
    // Construction lays out and shows page 1 only; the label gives no total while the page count
    // is unknown.
    EXPECT_EQ(preview.pages().laidOut(), 1);
    EXPECT_FALSE(preview.pages().complete());
    EXPECT_FALSE(child<QLabel>(preview, "PageView")->pixmap().isNull());
    EXPECT_EQ(child<QLabel>(preview, "PageLabel")->text(), QStringLiteral("Page 1"));
    EXPECT_FALSE(child<QPushButton>(preview, "PriorPageButton")->isEnabled());
}

TEST_F(ReportPreviewTest, PagesForwardBackAndToTheEnd) {
    QTest::mouseClick(child<QPushButton>(preview, "NextPageButton"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(preview, "NextPageButton"), Qt::LeftButton);
    // currentPage starts at 0, so two Next clicks from the first page give 2.
    EXPECT_EQ(preview.currentPage(), 2);
    QTest::mouseClick(child<QPushButton>(preview, "PriorPageButton"), Qt::LeftButton);
    EXPECT_EQ(preview.currentPage(), 1);

    // Last lays out every remaining page, after which the label shows the total.
    QTest::mouseClick(child<QPushButton>(preview, "LastPageButton"), Qt::LeftButton);
    const int count = preview.pages().laidOut();
    EXPECT_TRUE(preview.pages().complete());
    EXPECT_EQ(preview.currentPage(), count - 1);
    EXPECT_EQ(child<QLabel>(preview, "PageLabel")->text(), QStringLiteral("Page %1 of %1").arg(count));
    EXPECT_FALSE(child<QPushButton>(preview, "NextPageButton")->isEnabled());
    QTest::mouseClick(child<QPushButton>(preview, "NextPageButton"), Qt::LeftButton); // disabled: nothing happens
    EXPECT_EQ(preview.currentPage(), count - 1);

    QTest::mouseClick(child<QPushButton>(preview, "FirstPageButton"), Qt::LeftButton);
    EXPECT_EQ(preview.currentPage(), 0);
}

TEST_F(ReportPreviewTest, ZoomScalesThePage) {
    auto* zoom = child<QComboBox>(preview, "ZoomBox");
    auto* view = child<QLabel>(preview, "PageView");
    // A width of 2100 tenths of a millimetre at 96 dpi, with 254 tenths per inch, gives the 100%
    // width in device-independent pixels.
    const double width = preview.pages().laidOut() > 0 ? 2100 * 96.0 / 254.0 : 0;
    zoom->setCurrentIndex(zoom->findText(QStringLiteral("100%")));
    EXPECT_NEAR(view->pixmap().deviceIndependentSize().width(), width, 1);
    zoom->setCurrentIndex(zoom->findText(QStringLiteral("200%")));
    EXPECT_NEAR(view->pixmap().deviceIndependentSize().width(), 2 * width, 1);
    // Changing the zoom redraws the same page and does not move to another.
    EXPECT_EQ(preview.currentPage(), 0);
}

TEST_F(ReportPreviewTest, ExportsEveryPageToPdf) {
    kn::testing::TempFolder folder;
    const QString path = QString::fromStdString((folder.path() / "preview.pdf").string());
    // Export lays out every page first; each exported page adds one form feed to the text.
    ASSERT_EQ(preview.exportPdf(path), QString());
    EXPECT_TRUE(preview.pages().complete());
    const QString text = pdfText(path);
    EXPECT_EQ(text.count(QLatin1Char('\f')), preview.pages().laidOut());
    EXPECT_TRUE(text.contains(QStringLiteral("Report summary:")));
}

TEST(ReportPreviewWindowTest, OpensModalAndMaximized) {
    ReportDesign design = sampleDesign();
    MemoryDataSource source = sampleSource(10);
    bool checked = false;
    // Runs once showModal's event loop starts, checks the window, then closes it so that showModal
    // returns.
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        EXPECT_EQ(modal->objectName(), QStringLiteral("ReportPreview"));
        EXPECT_TRUE(modal->windowState() & Qt::WindowMaximized);
        checked = true;
        modal->close();
    });
    ReportPreview::showModal(design, source, {"12.03.2004", "9:00:00"}, nullptr);
    // Shows the timer ran inside the modal loop, so the checks above really executed.
    EXPECT_TRUE(checked);
}

} // namespace
} // namespace kn::testing
