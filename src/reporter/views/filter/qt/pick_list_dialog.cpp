/*
 * A reusable check-list dialog that lets the user tick names from a list and press OK or Cancel.
 * The constructor builds a list above an OK and a Cancel button. setItems fills the rows and ticks
 * the wanted ones before each showing. After exec returns Accepted, checkedItems reads the ticks
 * back from the same rows.
 */
#include "reporter/views/filter/qt/pick_list_dialog.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kn {

TForm5::TForm5(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Select projects"));
    CheckListBox1 = new QListWidget(this);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    OkButton = new QPushButton(QStringLiteral("OK"), this);
    OkButton->setObjectName(QStringLiteral("OkButton"));
    // As the default button, OK is pressed by Enter, which accepts the dialog.
    OkButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    // Stretch factor 1 gives the list all spare height while the button row keeps its own.
    layout->addWidget(CheckListBox1, 1);
    layout->addLayout(buttons);
    resize(300, 360);
}

void TForm5::setItems(const QStringList& items, const QStringList& checked) {
    // Clearing first means rows from an earlier showing never carry over.
    CheckListBox1->clear();
    for (const QString& text : items) {
        auto* item = new QListWidgetItem(text, CheckListBox1);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // Matching is by exact text, so a name in checked that is not among items is simply
        // dropped.
        item->setCheckState(checked.contains(text) ? Qt::Checked : Qt::Unchecked);
    }
}

QStringList TForm5::checkedItems() const {
    QStringList texts;
    for (int row = 0; row < CheckListBox1->count(); ++row) {
        // Rows are read top to bottom, so the result follows list order, not the order of checked.
        if (CheckListBox1->item(row)->checkState() == Qt::Checked) {
            texts << CheckListBox1->item(row)->text();
        }
    }
    return texts;
}

} // namespace kn
