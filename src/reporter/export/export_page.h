/*
 * Declares the export tab as a QWidget whose public click handlers are wired in connectHandlers
 * and may also be called directly. The widget pointers are filled by the build methods during
 * construction and are owned through Qt's parent chain once placed in layouts.
 */
#pragma once

#include "reporter/export/export_progress.h"
#include "reporter/export/export_services.h"

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace kn {

class DigitKeyFilter;

// The "Data Export" tab (TabSheet5): what to export (Scope page), where to (Destination page),
// and the Export button. It writes log records or totals through a grid's columns to a delimited
// text file or to an .xlsx workbook opened in the user's spreadsheet program.
class ExportPage : public QWidget {
    Q_OBJECT
public:
    // Builds both pages, sets default paths under services.programDir, connects handlers and
    // applies the Text file state; sources must outlive the page.
    ExportPage(ExportSources& sources, ExportPageServices services, QWidget* parent = nullptr);

    void RunExportClick();
    void ExportAllRecordsClick();
    void ExportSelectedRecordsClick();
    void ExportTextRadioClick();
    void ExportMSExcelRadioClick();
    void RadioExcelNewClick();
    void RadioExcelTemplateClick();
    void Button6Click();
    void Button1Click();
    // Centres RunExport across the page's width; it is called on each resize.
    void TabSheet5Resize();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildScopePage();
    QWidget* buildDestinationPage();
    QGroupBox* buildExcelGroup();
    // Must run after the build methods, since it connects the widgets they create.
    void connectHandlers();

    void writeTextFile(const table::Table& data, const std::vector<ExportColumn>& columns,
                       const ExportProgress& progress);
    void ExporttoMSExcel(const table::Table& data, const std::vector<ExportColumn>& columns,
                         const ExportProgress& progress);

    ExportSources& sources_;
    ExportPageServices services_;
    // A child of the page, installed on ExcelCol and ExcelRow, so it must exist before
    // buildExcelGroup runs.
    DigitKeyFilter* digitKeys_;

    QTabWidget* ExportPageControl;
    QWidget* ScopePage;
    QWidget* DCPage2;
    QPushButton* RunExport;
    // Has no layout; RunExport is placed in it by hand.
    QWidget* buttonStrip_;

    QRadioButton* ExportAllRecords;
    QRadioButton* ExportSelectedRecords;
    QGroupBox* DataSourceBox;
    QRadioButton* ExportScopeTotals;
    QRadioButton* ExportScopeLogrecords;
    QCheckBox* InsertTitles;
    QGroupBox* GroupBox3;
    QRadioButton* TF24;
    QRadioButton* TF12;

    QRadioButton* ExportMSExcelRadio;
    QRadioButton* ExportTextRadio;
    QGroupBox* FieldsDelimiterMode;
    QRadioButton* Tabulation;
    QRadioButton* Custom;
    QLineEdit* FieldsDelimiter;
    QLabel* Label11;
    QLineEdit* ExportTextFilePath;
    QPushButton* Button6;
    QCheckBox* ExportTextOpen;

    QGroupBox* GroupBox2;
    QLabel* excelColLabel_;
    QLineEdit* ExcelCol;
    QLabel* excelRowLabel_;
    QLineEdit* ExcelRow;
    QRadioButton* RadioExcelNew;
    QRadioButton* RadioExcelTemplate;
    QLabel* Label23;
    QLineEdit* ExcelTemplateFilePath;
    QPushButton* Button1;
};

} // namespace kn
