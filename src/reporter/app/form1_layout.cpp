#include "reporter/app/form1.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

namespace kn {

namespace {

QLabel* namedLabel(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

} // namespace

void TForm1::createMenus() {
    File1 = menuBar()->addMenu(QStringLiteral("File"));
    File1->setObjectName(QStringLiteral("File1"));
    Options1 = File1->addAction(QStringLiteral("Options"), this, &TForm1::Options1Click);
    Options1->setObjectName(QStringLiteral("Options1"));
    Savereporttemplate1 = File1->addAction(QStringLiteral("Save report template..."));
    Savereporttemplate1->setObjectName(QStringLiteral("Savereporttemplate1"));
    Openreporttemplate1 = File1->addAction(QStringLiteral("Open report template..."));
    Openreporttemplate1->setObjectName(QStringLiteral("Openreporttemplate1"));
    File1->addSeparator();
    Exit1 = File1->addAction(QStringLiteral("Exit"), this, &TForm1::aExitExecute);
    Exit1->setObjectName(QStringLiteral("Exit1"));

    View1 = menuBar()->addMenu(QStringLiteral("View"));
    View1->setObjectName(QStringLiteral("View1"));
    Showtotalschart1 = View1->addAction(QStringLiteral("Show totals chart"));
    Showtotalschart1->setObjectName(QStringLiteral("Showtotalschart1"));
    Showtotalschart1->setCheckable(true);
    Showtotalschart1->setChecked(true);
    ShowllogGanntchart1 = View1->addAction(QStringLiteral("Showl log Gannt chart"));
    ShowllogGanntchart1->setObjectName(QStringLiteral("ShowllogGanntchart1"));
    ShowllogGanntchart1->setCheckable(true);
    ShowllogGanntchart1->setChecked(true);

    Help1 = menuBar()->addAction(QStringLiteral("Help"), this, &TForm1::Help1Click);
    Help1->setObjectName(QStringLiteral("Help1"));
}

void TForm1::createTopBar(QWidget* parent) {
    Panel3 = new QFrame(parent);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFixedHeight(34);
    auto* layout = new QHBoxLayout(Panel3);
    layout->setContentsMargins(10, 2, 10, 2);
    Label1 = namedLabel(QStringLiteral("Label1"), QString(), Panel3);
    QFont captionFont = Label1->font();
    captionFont.setBold(true);
    captionFont.setPointSizeF(captionFont.pointSizeF() * 1.4);
    Label1->setFont(captionFont);
    Label3 = namedLabel(QStringLiteral("Label3"), QStringLiteral("Total time:"), Panel3);
    Label2 = namedLabel(QStringLiteral("Label2"), QStringLiteral("0:00:00"), Panel3);
    Label4 = namedLabel(QStringLiteral("Label4"), QStringLiteral("Total rate:"), Panel3);
    DBText1 = namedLabel(QStringLiteral("DBText1"), QStringLiteral("0.00"), Panel3);
    for (QLabel* value : {Label2, DBText1}) {
        QFont bold = value->font();
        bold.setBold(true);
        value->setFont(bold);
    }
    layout->addWidget(Label1, 1);
    layout->addWidget(Label3);
    layout->addWidget(Label2);
    layout->addSpacing(14);
    layout->addWidget(Label4);
    layout->addWidget(DBText1);
}

void TForm1::createStatusBar() {
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusPanel0 = namedLabel(QStringLiteral("StatusPanel0"), QString(), StatusBar1);
    StatusPanel0->setMinimumWidth(150);
    StatusPanel1 = namedLabel(QStringLiteral("StatusPanel1"), QString(), StatusBar1);
    StatusPanel1->setMinimumWidth(50);
    StatusBar1->addWidget(StatusPanel0);
    StatusBar1->addWidget(StatusPanel1, 1);
    setStatusBar(StatusBar1);
}

// Coloured panels paint their own background, so no desktop style can wash them out.
void TForm1::keepPanelColours() {
    setStyleSheet(QStringLiteral(
        "QFrame#Panel3 { background: #1d3a56; }"
        "QFrame#Panel3 QLabel { color: #ffffff; }"
        "QFrame#Panel3 QLabel#Label3, QFrame#Panel3 QLabel#Label4 { color: #b9cfe2; }"
        "QLabel#Panel10, QLabel#Panel12 { background: #2f5f86; color: #ffffff; padding: 3px 6px; }"
        "QLabel#Panel10[pressed=\"true\"], QLabel#Panel12[pressed=\"true\"] { background: #21486a; }"
        "QFrame#Panel2 { background: #d5dde5; color: #50606e; }"
        "QFrame#Panel2[pressed=\"true\"] { background: #b7c4d0; }"
        "QFrame#Panel5 { background: #eef3f7; }"));
    for (QWidget* panel : {static_cast<QWidget*>(Panel3), static_cast<QWidget*>(Panel2),
                           static_cast<QWidget*>(Panel5), static_cast<QWidget*>(Panel10),
                           static_cast<QWidget*>(Panel12)}) {
        panel->setAttribute(Qt::WA_StyledBackground);
        panel->setAutoFillBackground(true);
    }
}

} // namespace kn
