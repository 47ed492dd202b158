/*
 * Builds the export tab's widgets and layouts and connects their click handlers. The constructor
 * creates the tab widget with its Scope and Destination pages, then the Export button strip, and
 * stacks them in a vertical layout. It then fills the default file paths, connects the handlers
 * and finally calls ExportTextRadioClick so that the enabled state matches the default Text file
 * choice. Small helpers create named radios, check boxes, labels and browse buttons, and put radio
 * buttons into exclusive groups.
 */
#include "platform/qt/named_widget.h"
#include "reporter/export/digit_key_filter.h"
#include "reporter/export/export_page.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kn {

namespace {

QRadioButton* radio(const char* name, const char* caption, bool checked) {
    // Each helper reads its caption as Latin-1 and passes the widget through named with the given
    // object name.
    auto* button = named(new QRadioButton(QString::fromLatin1(caption)), name);
    button->setChecked(checked);
    return button;
}

// Radio buttons that share a parent with another group's buttons (a framed group inside the page)
// need a group of their own: otherwise a click on the chosen one can clear it.
void exclusive(QWidget* owner, std::initializer_list<QAbstractButton*> buttons) {
    // The group is a child of owner, so it is deleted with it; a QButtonGroup is exclusive by
    // default.
    auto* group = new QButtonGroup(owner);
    for (QAbstractButton* button : buttons) {
        group->addButton(button);
    }
}

QCheckBox* checkBox(const char* name, const char* caption, bool checked) {
    auto* box = named(new QCheckBox(QString::fromLatin1(caption)), name);
    box->setChecked(checked);
    return box;
}

QLabel* label(const char* name, const char* caption, QWidget* buddy) {
    auto* text = named(new QLabel(QString::fromLatin1(caption)), name);
    text->setBuddy(buddy);
    return text;
}

QPushButton* browseButton(const char* name) {
    auto* button = named(new QPushButton(QStringLiteral("...")), name);
    // The fixed width is four dots plus 16 pixels, enough for the three-dot caption and the button
    // frame.
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
    return button;
}

} // namespace

ExportPage::ExportPage(ExportSources& sources, ExportPageServices services, QWidget* parent)
    : QWidget(parent), sources_(sources), services_(std::move(services)), digitKeys_(new DigitKeyFilter(this)) {
    setObjectName(QStringLiteral("TabSheet5"));
    ExportPageControl = named(new QTabWidget(), "ExportPageControl");
    ExportPageControl->setTabPosition(QTabWidget::West);
    ScopePage = buildScopePage();
    DCPage2 = buildDestinationPage();
    ExportPageControl->addTab(ScopePage, QStringLiteral("Scope"));
    ExportPageControl->addTab(DCPage2, QStringLiteral("Destination"));

    // The button is placed by hand (TabSheet5Resize), so it sits in a strip without a layout.
    buttonStrip_ = new QWidget;
    RunExport = named(new QPushButton(QStringLiteral("Export"), buttonStrip_), "RunExport");
    RunExport->adjustSize();
    // This leaves 4 pixels above the button and 4 below, since the strip height adds 8.
    RunExport->move(0, 4);
    buttonStrip_->setFixedHeight(RunExport->height() + 8);

    auto* layout = new QVBoxLayout(this);
    // No margins, so the strip is as wide as the page and TabSheet5Resize can centre by the page
    // width.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ExportPageControl, 1);
    layout->addWidget(buttonStrip_);

    const QDir programDir(services_.programDir);
    // The default paths sit in the program folder and are shown with native separators.
    ExportTextFilePath->setText(QDir::toNativeSeparators(programDir.filePath(QStringLiteral("report.txt"))));
    ExcelTemplateFilePath->setText(QDir::toNativeSeparators(programDir.filePath(QStringLiteral("knrtempl.xlsx"))));
    connectHandlers();
    // Handlers are connected first; ExportTextRadioClick then greys the Excel controls, since Text
    // file is checked by default.
    ExportTextRadioClick();
    ExportPageControl->setCurrentWidget(ScopePage);
}

QWidget* ExportPage::buildScopePage() {
    auto* page = named(new QWidget(), "ScopePage");
    ExportAllRecords = radio("ExportAllRecords", "All log records", false);
    // The defaults are selected records, totals, titles on and the 24 h clock.
    ExportSelectedRecords = radio("ExportSelectedRecords", "Selected records", true);
    DataSourceBox = named(new QGroupBox(QStringLiteral(" Data source ")), "DataSourceBox");
    ExportScopeTotals = radio("ExportScopeTotals", "Totals", true);
    ExportScopeLogrecords = radio("ExportScopeLogrecords", "Log records", false);
    auto* sourceLayout = new QVBoxLayout(DataSourceBox);
    sourceLayout->addWidget(ExportScopeTotals);
    sourceLayout->addWidget(ExportScopeLogrecords);

    InsertTitles = checkBox("InsertTitles", "Insert titles", true);
    GroupBox3 = named(new QGroupBox(QStringLiteral(" Time format ")), "GroupBox3");
    TF24 = radio("TF24", "24 h", true);
    TF12 = radio("TF12", "12 h", false);
    auto* timeLayout = new QHBoxLayout(GroupBox3);
    timeLayout->addWidget(TF24);
    timeLayout->addWidget(TF12);
    timeLayout->addStretch();

    // Each of the three pairs gets its own exclusive group, so a choice in one pair never clears
    // another.
    exclusive(page, {ExportAllRecords, ExportSelectedRecords});
    exclusive(page, {ExportScopeTotals, ExportScopeLogrecords});
    exclusive(page, {TF24, TF12});

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(ExportAllRecords);
    layout->addWidget(ExportSelectedRecords);
    layout->addWidget(DataSourceBox);
    layout->addWidget(InsertTitles);
    layout->addWidget(GroupBox3);
    layout->addStretch();
    return page;
}

QWidget* ExportPage::buildDestinationPage() {
    auto* page = named(new QWidget(), "DCPage2");
    ExportMSExcelRadio = radio("ExportMSExcelRadio", "MS Excel", false);
    ExportTextRadio = radio("ExportTextRadio", "Text file", true);

    FieldsDelimiterMode = named(new QGroupBox(QStringLiteral(" Fields delimeter ")), "FieldsDelimiterMode");
    Tabulation = radio("Tabulation", "Tabulation", true);
    Custom = radio("Custom", "Custom", false);
    FieldsDelimiter = named(new QLineEdit(QStringLiteral("~")), "FieldsDelimiter");
    // The delimiter written between fields is limited to one character, a tilde by default, in a
    // field three W characters wide.
    FieldsDelimiter->setMaxLength(1);
    FieldsDelimiter->setFixedWidth(FieldsDelimiter->fontMetrics().horizontalAdvance(u'W') * 3);
    auto* delimiterLayout = new QHBoxLayout(FieldsDelimiterMode);
    delimiterLayout->addWidget(Tabulation);
    delimiterLayout->addWidget(Custom);
    delimiterLayout->addWidget(FieldsDelimiter);
    delimiterLayout->addStretch();

    ExportTextFilePath = named(new QLineEdit(), "ExportTextFilePath");
    Label11 = label("Label11", "File path:", ExportTextFilePath);
    Button6 = browseButton("Button6");
    ExportTextOpen = checkBox("ExportTextOpen", "Open composed text file", true);

    exclusive(page, {ExportMSExcelRadio, ExportTextRadio});
    exclusive(page, {Tabulation, Custom});

    auto* layout = new QGridLayout(page);
    layout->addWidget(ExportMSExcelRadio, 0, 0);
    // The grid columns are label, path field and browse button. Column 1 stretches with the page,
    // and row 5 takes the spare height so the rows stay at the top.
    layout->addWidget(ExportTextRadio, 0, 1, 1, 2);
    layout->addWidget(FieldsDelimiterMode, 1, 0, 1, 3);
    layout->addWidget(Label11, 2, 0);
    layout->addWidget(ExportTextFilePath, 2, 1);
    layout->addWidget(Button6, 2, 2);
    layout->addWidget(ExportTextOpen, 3, 0, 1, 3);
    // The Excel group spans all three columns under the text file rows.
    layout->addWidget(buildExcelGroup(), 4, 0, 1, 3);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(5, 1);
    return page;
}

QGroupBox* ExportPage::buildExcelGroup() {
    GroupBox2 = named(new QGroupBox(QStringLiteral(" Excel sheet ")), "GroupBox2");
    ExcelCol = named(new QLineEdit(QStringLiteral("2")), "ExcelCol");
    ExcelRow = named(new QLineEdit(QStringLiteral("2")), "ExcelRow");
    excelColLabel_ = label("ExcelColLabel", "Cell column:", ExcelCol);
    excelRowLabel_ = label("ExcelRowLabel", "Cell row:", ExcelRow);
    // Both fields start at 2 and accept only digit keys; they are seven zeros wide plus 12 pixels
    // of frame.
    for (QLineEdit* cell : {ExcelCol, ExcelRow}) {
        cell->installEventFilter(digitKeys_);
        cell->setMaximumWidth(cell->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
    }
    RadioExcelNew = radio("RadioExcelNew", "New sheet", true);
    RadioExcelTemplate = radio("RadioExcelTemplate", "Use template", false);
    ExcelTemplateFilePath = named(new QLineEdit(), "ExcelTemplateFilePath");
    ExcelTemplateFilePath->setToolTip(
        QStringLiteral("An .xlsx workbook. An old .xls workbook cannot be used: save it as .xlsx first."));
    Label23 = label("Label23", "File path:", ExcelTemplateFilePath);
    Button1 = browseButton("Button1");

    // The New or Template pair gets its own group inside GroupBox2.
    exclusive(GroupBox2, {RadioExcelNew, RadioExcelTemplate});

    auto* layout = new QGridLayout(GroupBox2);
    layout->addWidget(excelColLabel_, 0, 0);
    layout->addWidget(ExcelCol, 0, 1);
    layout->addWidget(RadioExcelNew, 0, 2, 1, 2);
    layout->addWidget(excelRowLabel_, 1, 0);
    layout->addWidget(ExcelRow, 1, 1);
    layout->addWidget(RadioExcelTemplate, 1, 2, 1, 2);
    layout->addWidget(Label23, 2, 0);
    layout->addWidget(ExcelTemplateFilePath, 2, 1, 1, 2);
    layout->addWidget(Button1, 2, 3);
    // Column 2 stretches so the radios and the template path widen with the group, while the
    // browse button stays in column 3.
    layout->setColumnStretch(2, 1);
    return GroupBox2;
}

void ExportPage::connectHandlers() {
    // clicked comes from user clicks and click(), not from setChecked, so setting a radio in code
    // runs no handler. Each handler is hooked to the radio being chosen, not to the one being
    // cleared.
    connect(RunExport, &QPushButton::clicked, this, &ExportPage::RunExportClick);
    connect(ExportAllRecords, &QRadioButton::clicked, this, &ExportPage::ExportAllRecordsClick);
    connect(ExportSelectedRecords, &QRadioButton::clicked, this, &ExportPage::ExportSelectedRecordsClick);
    connect(ExportTextRadio, &QRadioButton::clicked, this, &ExportPage::ExportTextRadioClick);
    connect(ExportMSExcelRadio, &QRadioButton::clicked, this, &ExportPage::ExportMSExcelRadioClick);
    connect(RadioExcelNew, &QRadioButton::clicked, this, &ExportPage::RadioExcelNewClick);
    connect(RadioExcelTemplate, &QRadioButton::clicked, this, &ExportPage::RadioExcelTemplateClick);
    connect(Button6, &QPushButton::clicked, this, &ExportPage::Button6Click);
    connect(Button1, &QPushButton::clicked, this, &ExportPage::Button1Click);
}

} // namespace kn
