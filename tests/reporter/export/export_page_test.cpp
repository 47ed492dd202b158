/*
 * Drives the export page through its controls and checks what the fixture's services and temporary
 * folder record. The tests cover the initial captions and states, and which controls each
 * destination and scope enables. They also cover radio buttons clicked twice and text exports with
 * different options. Failures and cancels must leave the earlier file and the record store as they
 * were. Further tests cover the spreadsheet checks made before writing, the browse dialogs'
 * requests and the centring of the Export button.
 */
#include "export_page_fixture.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kn::testing {
namespace {

// Converts a filesystem path to the QString form that the line edits and recorded opens hold, so
// the two compare as strings.
QString path(const std::filesystem::path& file) {
    return QString::fromStdString(file.string());
}

// A missing control ends the test through ASSERT_NE before its caption or state is read.
TEST_F(ExportPageTest, StartsWithTheDocumentedControls) {
    struct Check {
        const char* name;
        const char* caption;
        bool checked;
    };
    // Defaults are selected records, totals, 24 h, a text file with tabulation that is opened
    // after writing, and a new sheet for the spreadsheet.
    const Check buttons[] = {
        {"ExportAllRecords", "All log records", false},
        {"ExportSelectedRecords", "Selected records", true},
        {"ExportScopeTotals", "Totals", true},
        {"ExportScopeLogrecords", "Log records", false},
        {"InsertTitles", "Insert titles", true},
        {"TF24", "24 h", true},
        {"TF12", "12 h", false},
        {"ExportMSExcelRadio", "MS Excel", false},
        {"ExportTextRadio", "Text file", true},
        {"Tabulation", "Tabulation", true},
        {"Custom", "Custom", false},
        {"ExportTextOpen", "Open composed text file", true},
        {"RadioExcelNew", "New sheet", true},
        {"RadioExcelTemplate", "Use template", false},
    };
    for (const Check& check : buttons) {
        auto* button = child<QAbstractButton>(*page, check.name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QString::fromLatin1(check.caption)) << check.name;
        EXPECT_EQ(button->isChecked(), check.checked) << check.name;
    }
    // Group titles keep their surrounding spaces, so the comparison is exact.
    EXPECT_EQ(child<QGroupBox>(*page, "DataSourceBox")->title(), QStringLiteral(" Data source "));
    EXPECT_EQ(child<QGroupBox>(*page, "GroupBox3")->title(), QStringLiteral(" Time format "));
    EXPECT_EQ(child<QGroupBox>(*page, "FieldsDelimiterMode")->title(), QStringLiteral(" Fields delimeter "));
    EXPECT_EQ(child<QGroupBox>(*page, "GroupBox2")->title(), QStringLiteral(" Excel sheet "));
    EXPECT_EQ(child<QLabel>(*page, "Label11")->text(), QStringLiteral("File path:"));
    EXPECT_EQ(child<QLabel>(*page, "Label23")->text(), QStringLiteral("File path:"));
    EXPECT_EQ(child<QPushButton>(*page, "RunExport")->text(), QStringLiteral("Export"));
    EXPECT_EQ(child<QLineEdit>(*page, "FieldsDelimiter")->text(), QStringLiteral("~"));
    EXPECT_EQ(child<QLineEdit>(*page, "ExcelCol")->text(), QStringLiteral("2"));
    EXPECT_EQ(child<QLineEdit>(*page, "ExcelRow")->text(), QStringLiteral("2"));
    // Both default paths sit in the fixture's temporary folder.
    EXPECT_EQ(child<QLineEdit>(*page, "ExportTextFilePath")->text(), path(folder.path() / "report.txt"));
    EXPECT_EQ(child<QLineEdit>(*page, "ExcelTemplateFilePath")->text(), path(folder.path() / "knrtempl.xlsx"));

    auto* pages = child<QTabWidget>(*page, "ExportPageControl");
    // Tabs run down the left side, and the Scope page is shown first.
    EXPECT_EQ(pages->tabPosition(), QTabWidget::West);
    EXPECT_EQ(pages->currentWidget()->objectName(), QStringLiteral("ScopePage"));
    EXPECT_EQ(pages->tabText(0), QStringLiteral("Scope"));
    EXPECT_EQ(pages->tabText(1), QStringLiteral("Destination"));
}

TEST_F(ExportPageTest, DestinationDecidesWhichControlsAreEnabled) {
    const char* textControls[] = {"Tabulation",         "Custom",  "FieldsDelimiter", "FieldsDelimiterMode", "Label11",
                                  "ExportTextFilePath", "Button6", "ExportTextOpen"};
    const char* excelControls[] = {"ExcelCol", "ExcelRow", "RadioExcelNew", "RadioExcelTemplate", "GroupBox2"};
    const char* templateControls[] = {"Label23", "ExcelTemplateFilePath", "Button1"};
    // Accepts any array of names; "when" labels each failure with the step being checked.
    const auto expectEnabled = [&](const auto& names, bool enabled, const char* when) {
        for (const char* name : names) {
            EXPECT_EQ(child<QWidget>(*page, name)->isEnabled(), enabled) << name << " " << when;
        }
    };
    expectEnabled(textControls, true, "at start");
    expectEnabled(excelControls, false, "at start");
    expectEnabled(templateControls, false, "at start");
    auto* excelGroup = child<QGroupBox>(*page, "GroupBox2");
    // A disabled group box must show its caption in the palette's disabled text colour and switch
    // to the active colour once enabled. This is checked here for the sheet group and below for
    // the delimiter group.
    const QColor grey = QApplication::palette().color(QPalette::Disabled, QPalette::WindowText);
    const QColor windowText = QApplication::palette().color(QPalette::Active, QPalette::WindowText);
    EXPECT_EQ(excelGroup->palette().color(QPalette::WindowText), grey);

    click("ExportMSExcelRadio");
    expectEnabled(textControls, false, "for MS Excel");
    expectEnabled(excelControls, true, "for MS Excel");
    // Template controls need both the spreadsheet destination and Use template, so with New sheet
    // chosen they stay off.
    expectEnabled(templateControls, false, "for a new sheet");
    EXPECT_EQ(excelGroup->palette().color(QPalette::WindowText), windowText);
    EXPECT_EQ(child<QGroupBox>(*page, "FieldsDelimiterMode")->palette().color(QPalette::WindowText), grey);

    click("RadioExcelTemplate");
    expectEnabled(templateControls, true, "for a template");
    click("RadioExcelTemplate"); // clicking what is chosen changes nothing
    expectEnabled(templateControls, true, "for a template again");
    // Returning to text disables every spreadsheet control, template ones included, without
    // unchoosing the template.
    click("ExportTextRadio");
    expectEnabled(textControls, true, "back to text");
    expectEnabled(excelControls, false, "back to text");
    expectEnabled(templateControls, false, "back to text");
    // The template radio stayed chosen while disabled, so its controls come back with the
    // spreadsheet destination.
    click("ExportMSExcelRadio");
    expectEnabled(templateControls, true, "the template stays chosen");
    click("RadioExcelNew");
    expectEnabled(templateControls, false, "new sheet again");
}

TEST_F(ExportPageTest, ClickingAChosenRadioButtonKeepsItChosen) {
    // Pairs in an order that keeps each pair enabled when its turn comes: "MS Excel" enables
    // the sheet's own pair.
    const std::pair<const char*, const char*> groups[] = {
        {"ExportSelectedRecords", "ExportAllRecords"}, {"ExportScopeTotals", "ExportScopeLogrecords"}, {"TF24", "TF12"},
        {"ExportMSExcelRadio", "ExportTextRadio"},     {"RadioExcelNew", "RadioExcelTemplate"},
    };
    // Every radio button whose state is snapshotted: the five pairs plus the delimiter pair, which
    // is enabled only with the text destination.
    const auto names = [&] {
        std::vector<const char*> all;
        for (const auto& [first, second] : groups) {
            all.push_back(first);
            all.push_back(second);
        }
        all.push_back("Tabulation");
        all.push_back("Custom");
        return all;
    }();
    // Takes a fresh snapshot of every listed button's checked state on each call.
    const auto states = [&] {
        std::map<std::string, bool> checked;
        for (const char* name : names) {
            checked[name] = child<QRadioButton>(*page, name)->isChecked();
        }
        return checked;
    };
    // The page is shown so that real mouse clicks land on visible buttons.
    page->show();
    auto* pages = child<QTabWidget>(*page, "ExportPageControl");
    const auto clickTwice = [&](const char* name, const char* partner) {
        auto* button = child<QRadioButton>(*page, name);
        // Brings up the tab holding the button: tab 0 when its page contains the button, otherwise
        // tab 1.
        pages->setCurrentWidget(pages->widget(pages->widget(0)->isAncestorOf(button) ? 0 : 1));
        ASSERT_TRUE(button->isEnabled()) << name;
        // The click must check the button and uncheck its partner while every other listed button
        // keeps its state. Both clicks are held to this same expectation, so the second click on a
        // chosen button must change nothing.
        std::map<std::string, bool> expected = states();
        expected[name] = true;
        expected[partner] = false;
        for (int click = 0; click < 2; ++click) {
            // A real mouse press, 6 pixels in from the left edge and halfway down, so the button's
            // own mouse handling runs rather than a programmatic click.
            QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
            EXPECT_EQ(states(), expected) << name << " after click " << click + 1;
        }
    };
    // For each pair: choose the first, switch to the second, click the second again, then go back
    // to the first; every call clicks twice.
    for (const auto& [first, second] : groups) {
        clickTwice(first, second);
        clickTwice(second, first);
        clickTwice(second, first);
        clickTwice(first, second);
    }
    // The spreadsheet pair ended with MS Excel chosen, which disables the delimiter pair, so
    // choosing text first re-enables it.
    clickTwice("ExportTextRadio", "ExportMSExcelRadio");
    clickTwice("Tabulation", "Custom");
    clickTwice("Custom", "Tabulation");
    EXPECT_TRUE(child<QWidget>(*page, "FieldsDelimiter")->isEnabled());
}

// All log records disables the data source box and both scope buttons and greys the box caption;
// Selected records reverses both.
TEST_F(ExportPageTest, AllLogRecordsDisablesTheDataSourceWithAGreyCaption) {
    auto* group = child<QGroupBox>(*page, "DataSourceBox");
    click("ExportAllRecords");
    for (const char* name : {"DataSourceBox", "ExportScopeTotals", "ExportScopeLogrecords"}) {
        EXPECT_FALSE(child<QWidget>(*page, name)->isEnabled()) << name;
    }
    EXPECT_EQ(group->palette().color(QPalette::WindowText),
              QApplication::palette().color(QPalette::Disabled, QPalette::WindowText));
    click("ExportSelectedRecords");
    for (const char* name : {"DataSourceBox", "ExportScopeTotals", "ExportScopeLogrecords"}) {
        EXPECT_TRUE(child<QWidget>(*page, name)->isEnabled()) << name;
    }
    EXPECT_EQ(group->palette().color(QPalette::WindowText),
              QApplication::palette().color(QPalette::Active, QPalette::WindowText));
}

// The defaults write the totals' four visible columns with titles, tab-separated and CRLF-ended.
// 90000 seconds prints as 25:00:00 and 1234.567 as 1234.57. The file then goes to shellOpen, and
// the totals table's views are resumed.
TEST_F(ExportPageTest, DefaultExportWritesTheTotalsAndOpensTheFile) {
    click("RunExport");
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
    EXPECT_EQ(readFile(folder.path() / "report.txt"), "Project\tTask\tSpent time\tRate\t\r\n"
                                                      "Clients\\Acme\tDesign\t1:30:00\t7.00\r\n"
                                                      "Internal\tMail\t25:00:00\t1234.57\r\n");
    EXPECT_EQ(opened, QStringList{path(folder.path() / "report.txt")});
    EXPECT_FALSE(sources.totalsSet->table().viewsSuspended());
}

// The log-records scope on the selected day gives only the day-13 record. 12 h puts start and end
// in AM/PM form but not the spent time. The empty custom delimiter runs the fields together.
TEST_F(ExportPageTest, PageChoicesReachTheTextFile) {
    click("ExportScopeLogrecords");
    click("TF12");
    child<QCheckBox>(*page, "InsertTitles")->setChecked(false);
    child<QCheckBox>(*page, "ExportTextOpen")->setChecked(false);
    click("Custom");
    setText("FieldsDelimiter", QString());
    click("RunExport");
    EXPECT_EQ(readFile(folder.path() / "report.txt"), "13.03.2004"
                                                      "9:00:00 AM"
                                                      "9:01:00 AM"
                                                      "0:01:00"
                                                      "Late day"
                                                      "Clients\\Acme"
                                                      "0.60\r\n");
    // Open composed text file is unchecked, so shellOpen is not called.
    EXPECT_TRUE(opened.isEmpty());
}

// With the columns cut to Task, all three records come out by start time across both days.
// Afterwards the store is back on its index with the one-day range and one record.
TEST_F(ExportPageTest, AllLogRecordsExportsEveryRecordAndRestoresTheCalendarDay) {
    click("ExportAllRecords");
    child<QCheckBox>(*page, "InsertTitles")->setChecked(false);
    sources.logColumns = {{"Name", "Task", true}};
    click("RunExport");
    EXPECT_EQ(readFile(folder.path() / "report.txt"), "First\r\nSecond\r\nLate day\r\n");
    EXPECT_EQ(sources.store.table().currentIndex().name, LogRecords::kTasksByProject);
    EXPECT_EQ(sources.store.table().recordCount(), 1u);
    EXPECT_FALSE(sources.store.table().viewsSuspended());
}

// A column naming no field makes the write fail: one warning, the earlier file's bytes untouched,
// nothing opened, and the store restored.
TEST_F(ExportPageTest, AFailedWriteKeepsTheEarlierFileAndRestoresTheRecordStore) {
    const auto target = folder.path() / "report.txt";
    std::ofstream(target, std::ios::binary) << "earlier";
    sources.logColumns.push_back({"NoSuchField", "Broken", true});
    click("ExportAllRecords");
    click("RunExport");
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_EQ(readFile(target), "earlier");
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(sources.store.table().currentIndex().name, LogRecords::kTasksByProject);
    EXPECT_EQ(sources.store.table().recordCount(), 1u);
    EXPECT_FALSE(sources.store.table().viewsSuspended());

    // For the second failure, the path's parent is a regular file, so the warning carries the
    // system's "Not a directory" text.
    warnings.clear();
    // Drops the unknown column so that only the path can fail.
    sources.logColumns.pop_back();
    std::ofstream(folder.path() / "plain") << "x";
    setText("ExportTextFilePath", path(folder.path() / "plain" / "report.txt"));
    click("RunExport");
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_EQ(warnings.front(),
              QStringLiteral("Cannot write \"%1\": Not a directory").arg(path(folder.path() / "plain" / "report.txt")));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(sources.store.table().recordCount(), 1u);
}

// The text file holds Windows-1252 bytes; a delimiter outside them is refused naming that file.
TEST_F(ExportPageTest, ADelimiterTheTextFileCannotHoldIsRefused) {
    // U+0101 lies outside Windows-1252; the refusal comes before any file exists, so report.txt
    // never appears.
    click("Custom");
    setText("FieldsDelimiter", QStringLiteral("\u0101"));
    click("RunExport");
    EXPECT_EQ(warnings, QStringList{QStringLiteral("The text \"\u0101\" holds characters that the text file cannot "
                                                   "store.")});
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "report.txt"));
    EXPECT_TRUE(opened.isEmpty());
}

// A long export shows a progress dialog with the records written and "Cancel" once it has run a
// moment; a cancel ends it without a word, leaves no file, keeps the earlier one and gives the
// record store its state back, for both destinations.
TEST_F(ExportPageTest, ACancelledExportLeavesNoFileAndRestoresTheRecordStore) {
    // 2000 more records plus the fixture's three give the 2003 that the progress label counts,
    // since All log records exports every record.
    for (int i = 0; i < 2000; ++i) {
        sources.store.append(logRecord(14, hms(8, 0, 0), 60, "Many", 0, 100 + i));
    }
    const auto target = folder.path() / "report.txt";
    std::ofstream(target, std::ios::binary) << "earlier";
    click("ExportAllRecords");
    // Runs once per destination, with All log records still chosen.
    for (const char* destination : {"ExportTextRadio", "ExportMSExcelRadio"}) {
        click(destination);
        QString label;
        QString button;
        // The zero-delay timer relies on the export spinning the event loop while its progress
        // dialog is up. It captures the label and button text, then cancels.
        QTimer::singleShot(0, page.get(), [&] {
            auto* dialog = page->findChild<QProgressDialog*>(QStringLiteral("ExportProgress"));
            ASSERT_NE(dialog, nullptr);
            label = dialog->labelText();
            button = dialog->findChild<QPushButton*>()->text();
            dialog->cancel();
        });
        // click returns once the export has ended, so the captured texts can be checked right
        // away.
        click("RunExport");
        EXPECT_TRUE(label.endsWith(QStringLiteral("of 2003 records written"))) << label.toStdString();
        EXPECT_EQ(button, QStringLiteral("Cancel"));
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
        EXPECT_TRUE(opened.isEmpty());
        EXPECT_EQ(readFile(target), "earlier");
        // Only the earlier report.txt is left, so no partial or extra file remains for either
        // destination.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1) << destination;
        EXPECT_EQ(sources.store.table().currentIndex().name, LogRecords::kTasksByProject);
        EXPECT_EQ(sources.store.table().recordCount(), 1u);
        EXPECT_FALSE(sources.store.table().viewsSuspended());
        EXPECT_EQ(page->findChild<QProgressDialog*>(), nullptr);
    }
}

// Each refusal comes before anything is written: no registered spreadsheet application, an invalid
// start column, then a missing template.
TEST_F(ExportPageTest, SpreadsheetExportChecksBeforeWritingAnything) {
    click("ExportMSExcelRadio");
    const auto filesInFolder = [this] { return std::distance(std::filesystem::directory_iterator(folder.path()), {}); };

    // registered is read when Export runs, so flipping it here takes effect at once.
    registered = false;
    click("RunExport");
    EXPECT_EQ(warnings, QStringList{QStringLiteral("Kestrin have not found the MS Excel on you computer")});

    registered = true;
    // Empty text, zero and text with a letter are each refused with the entered text quoted.
    for (const char* text : {"", "0", "x1"}) {
        warnings.clear();
        setText("ExcelCol", QString::fromLatin1(text));
        click("RunExport");
        EXPECT_EQ(warnings,
                  QStringList{QStringLiteral("'%1' is not a valid integer value").arg(QString::fromLatin1(text))});
    }
    setText("ExcelCol", QStringLiteral("2"));

    warnings.clear();
    // No template file was created in the temporary folder, so the default template path fails the
    // check.
    click("RadioExcelTemplate");
    click("RunExport");
    EXPECT_EQ(warnings, QStringList{QStringLiteral(
                            "Kestrin can not found template file.\n\rPlease, define the template file path")});
    // None of the refused runs wrote a file.
    EXPECT_EQ(filesInFolder(), 0);
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(ExportPageTest, NewSheetIsWrittenToAFreshWorkbookAndOpened) {
    click("ExportMSExcelRadio");
    setText("ExcelTemplateFilePath", QStringLiteral("/nowhere/at/all.xlsx")); // not looked at
    click("RunExport");
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
    ASSERT_EQ(opened.size(), 1);
    // A new workbook is written and handed to shellOpen; it must be a non-empty .xlsx file.
    EXPECT_TRUE(opened.front().endsWith(QStringLiteral(".xlsx")));
    EXPECT_TRUE(std::filesystem::file_size(opened.front().toStdString()) > 0);
    // A second run must produce a different file rather than reuse the first.
    click("RunExport");
    ASSERT_EQ(opened.size(), 2);
    EXPECT_NE(opened[0], opened[1]);
}

// Typed characters other than digits are dropped, so "a1-b2 " leaves "12", and backspace then
// removes the last digit.
TEST_F(ExportPageTest, StartCellFieldsTakeOnlyDigits) {
    click("ExportMSExcelRadio");
    auto* column = child<QLineEdit>(*page, "ExcelCol");
    column->clear();
    QTest::keyClicks(column, QStringLiteral("a1-b2 "));
    EXPECT_EQ(column->text(), QStringLiteral("12"));
    QTest::keyClick(column, Qt::Key_Backspace);
    EXPECT_EQ(column->text(), QStringLiteral("1"));
}

// Each browse button passes its filters, default suffix and starting folder to askOpenFile. The
// text button starts in the fixture folder; the template button passes no folder.
TEST_F(ExportPageTest, BrowseButtonsAskTheSharedDialogWithTheirFilters) {
    nextChosenFile = QStringLiteral("/data/out.txt");
    click("Button6");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].filters,
              (QStringList{QStringLiteral("Text files (*.txt)"), QStringLiteral("All files (*)")}));
    EXPECT_EQ(requests[0].defaultSuffix, QStringLiteral("txt"));
    EXPECT_EQ(requests[0].folder, QString::fromStdString(folder.path().string()));
    EXPECT_EQ(child<QLineEdit>(*page, "ExportTextFilePath")->text(), nextChosenFile);

    nextChosenFile.clear(); // cancelled: the field keeps its text
    click("ExportMSExcelRadio");
    click("RadioExcelTemplate");
    const QString before = child<QLineEdit>(*page, "ExcelTemplateFilePath")->text();
    // The empty answer leaves the template path unchanged.
    click("Button1");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].filters, QStringList{QStringLiteral("Excel workbooks (*.xlsx)")});
    EXPECT_EQ(requests[1].defaultSuffix, QStringLiteral("xlsx"));
    EXPECT_TRUE(requests[1].folder.isEmpty());
    EXPECT_EQ(child<QLineEdit>(*page, "ExcelTemplateFilePath")->text(), before);
}

// The button's x must equal half the free width, rounded by std::nearbyint. Under the default
// rounding mode a half rounds to even, so a free width of 321 gives 160.5, which becomes 160.
// Widths 400 and 401 leave free widths of opposite parity.
TEST_F(ExportPageTest, ExportButtonStaysCentred) {
    auto* button = child<QPushButton>(*page, "RunExport");
    for (const int width : {400, 401, 777}) {
        page->resize(width, 300);
        page->show();
        // Processing events lets the layout run, so the button's geometry matches the new width.
        QApplication::processEvents();
        EXPECT_EQ(button->x(), static_cast<int>(std::nearbyint((width - button->width()) / 2.0))) << width;
    }
}

} // namespace
} // namespace kn::testing
