#include "sample_report.h"
#include "support/temp_folder.h"
#include "toolkit/report/qt/qt_text_measurer.h"
#include "toolkit/report/qt/report_output.h"
#include "toolkit/report/qt/report_preview.h"

#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace kn::report {
namespace {

using testing::sampleDesign;
using testing::sampleSource;

std::string timeText(long long seconds) {
    const auto two = [](long long v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    return two(seconds / 3600) + ":" + two(seconds / 60 % 60) + ":" + two(seconds % 60);
}

QString pdfText(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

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
    EXPECT_TRUE(summary.contains(QString::number(money, 'f', 2))) << summary.toStdString();

    const qsizetype pages = text.count(QLatin1Char('\f'));
    EXPECT_GT(pages, 1);
    EXPECT_TRUE(text.contains(QStringLiteral("Kestrin Page: %1").arg(pages)));
}

TEST(ReportPdfTest, UnwritableFileGivesReasonAndNoFile) {
    kn::testing::TempFolder folder;
    const std::filesystem::path path = folder.path() / "missing" / "report.pdf";
    ReportDesign design = sampleDesign();
    MemoryDataSource source = sampleSource(5);
    QtTextMeasurer measurer;
    Paginator paginator(design, source, measurer, {});
    const QString error = writePdf(QString::fromStdString(path.string()), QStringLiteral("Sample"),
                                   [&](PageLayout& page) { return paginator.nextPage(page); });
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(QtTextMeasurerTest, WrapsLongTextOntoMoreLines) {
    QtTextMeasurer measurer;
    Font font;
    const double oneLine = measurer.wrappedHeight(font, "Design", 400);
    EXPECT_GT(oneLine, 10);
    EXPECT_LT(oneLine, 25);
    const double wrapped = measurer.wrappedHeight(font, "Clients Acme Web Design Build Review Meeting", 100);
    EXPECT_GE(wrapped, 3 * oneLine - 1);
    Font large = font;
    large.pointSize = 20;
    EXPECT_GT(measurer.wrappedHeight(large, "Design", 400), 1.8 * oneLine);
}

class ReportPreviewTest : public ::testing::Test {
protected:
    template <typename T>
    T* child(const char* name) {
        T* found = preview.findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    ReportDesign design = sampleDesign();
    MemoryDataSource source = sampleSource(3000);
    ReportPreview preview{design, source};
};

TEST_F(ReportPreviewTest, ShowsFirstPageBeforeLayingOutTheRest) {
    EXPECT_EQ(preview.pages().laidOut(), 1);
    EXPECT_FALSE(preview.pages().complete());
    EXPECT_FALSE(child<QLabel>("PageView")->pixmap().isNull());
    EXPECT_EQ(child<QLabel>("PageLabel")->text(), QStringLiteral("Page 1"));
    EXPECT_FALSE(child<QPushButton>("PriorPageButton")->isEnabled());
}

TEST_F(ReportPreviewTest, PagesForwardBackAndToTheEnd) {
    QTest::mouseClick(child<QPushButton>("NextPageButton"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>("NextPageButton"), Qt::LeftButton);
    EXPECT_EQ(preview.currentPage(), 2);
    QTest::mouseClick(child<QPushButton>("PriorPageButton"), Qt::LeftButton);
    EXPECT_EQ(preview.currentPage(), 1);

    QTest::mouseClick(child<QPushButton>("LastPageButton"), Qt::LeftButton);
    const int count = preview.pages().laidOut();
    EXPECT_TRUE(preview.pages().complete());
    EXPECT_EQ(preview.currentPage(), count - 1);
    EXPECT_EQ(child<QLabel>("PageLabel")->text(), QStringLiteral("Page %1 of %1").arg(count));
    EXPECT_FALSE(child<QPushButton>("NextPageButton")->isEnabled());
    QTest::mouseClick(child<QPushButton>("NextPageButton"), Qt::LeftButton); // disabled: nothing happens
    EXPECT_EQ(preview.currentPage(), count - 1);

    QTest::mouseClick(child<QPushButton>("FirstPageButton"), Qt::LeftButton);
    EXPECT_EQ(preview.currentPage(), 0);
}

TEST_F(ReportPreviewTest, ExportsEveryPageToPdf) {
    kn::testing::TempFolder folder;
    const QString path = QString::fromStdString((folder.path() / "preview.pdf").string());
    ASSERT_EQ(preview.exportPdf(path), QString());
    EXPECT_TRUE(preview.pages().complete());
    const QString text = pdfText(path);
    EXPECT_EQ(text.count(QLatin1Char('\f')), preview.pages().laidOut());
    EXPECT_TRUE(text.contains(QStringLiteral("Report summary:")));
}

} // namespace
} // namespace kn::report
