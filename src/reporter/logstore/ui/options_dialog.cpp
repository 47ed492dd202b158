/*
 * Builds the Options dialog: two groups, each holding a pair of radio buttons and a days box.
 * execute loads the load-settings texts into it and writes them back on OK. The constructor lays
 * out the widgets and sets default checks. It then syncs each days box's enabled state with its
 * radio before any toggled signal is connected. An event filter on both days boxes sends key
 * presses through isRefusedDaysKey, which keeps each box to at most three digits. execute reads
 * the settings first and never shows the dialog when that read fails.
 */
#include "reporter/logstore/ui/options_dialog.h"

#include "platform/qt/named_widget.h"

#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace kn {

namespace {

// Fixed pixel width shared by both days boxes.
constexpr int kDaysBoxWidth = 41;
// Length at which a days box refuses further digits, compared in isRefusedDaysKey with the box's
// current text length.
constexpr int kDaysBoxMaxDigits = 3;
// Inner margin of each group box and of the dialog's outer layout.
constexpr int kGroupMargin = 6;
// The dialog keeps its fixed size, so its captions use the compact dialog font size.
constexpr qreal kDialogFontPointSize = 8;

// A days box gets only its name and fixed width here; the constructor installs the key filter
// later.
QLineEdit* makeDaysBox(const char* name) {
    auto* box = named(new QLineEdit, name);
    box->setFixedWidth(kDaysBoxWidth);
    return box;
}

// The first radio sits on its own row. The second radio shares a row with the days box, and a
// trailing stretch keeps both at the left. The group owns the layouts and widgets once they are
// added.
QGroupBox* makeGroup(const char* name, const char* caption, QRadioButton* first, QRadioButton* second,
                     QLineEdit* daysBox) {
    auto* group = named(new QGroupBox(QString::fromLatin1(caption)), name);
    auto* secondRow = new QHBoxLayout;
    secondRow->addWidget(second);
    secondRow->addWidget(daysBox);
    secondRow->addStretch();
    auto* rows = new QVBoxLayout(group);
    rows->setContentsMargins(kGroupMargin, kGroupMargin, kGroupMargin, kGroupMargin);
    rows->addWidget(first);
    rows->addLayout(secondRow);
    return group;
}

QRadioButton* makeRadio(const char* name, const char* caption) {
    return named(new QRadioButton(QString::fromLatin1(caption)), name);
}

} // namespace

// The listed edit keys pass at any length, so a full box can still be emptied or left. Any other
// key that produces no text, such as an arrow, also passes. A key with text passes only as one
// ASCII digit in a box shorter than three: with "12" a "3" passes, with "123" a "4" is refused,
// and a letter is always refused.
bool isRefusedDaysKey(const QKeyEvent& event, int boxLength) {
    switch (event.key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return false;
    default:
        break;
    }
    const QString text = event.text();
    if (text.isEmpty()) {
        return false;
    }
    const bool digit = text.size() == 1 && text[0] >= QLatin1Char('0') && text[0] <= QLatin1Char('9');
    return !digit || boxLength >= kDaysBoxMaxDigits;
}

TForm7::TForm7(QWidget* parent)
    : QDialog(parent), rbAllDates(makeRadio("rbAllDates", "All records")),
      rbCustomDates(makeRadio("rbCustomDates", "Records for numbers of last days: ")),
      eDaysNum(makeDaysBox("eDaysNum")), rCompactDisabled(makeRadio("rCompactDisabled", "Disable compacting")),
      rCompactEnabled(makeRadio("rCompactEnabled", "Enable compacting for days older then")),
      eCompactDays(makeDaysBox("eCompactDays")), OKButton(named(new QPushButton(QStringLiteral("OK")), "OKButton")),
      CancelButton(named(new QPushButton(QStringLiteral("Cancel")), "CancelButton")) {
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QStringLiteral("Options"));
    setFixedSize(335, 239);
    QFont dialogFont = font();
    // std::min only ever shrinks the font, so a system font already smaller than 8 points is kept.
    dialogFont.setPointSizeF(std::min(dialogFont.pointSizeF(), kDialogFontPointSize));
    setFont(dialogFont);

    GroupBox1 = makeGroup("GroupBox1", " Load options ", rbAllDates, rbCustomDates, eDaysNum);
    GroupBox2 = makeGroup("GroupBox2", " Compact options ", rCompactDisabled, rCompactEnabled, eCompactDays);
    OKButton->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kGroupMargin, kGroupMargin, kGroupMargin, kGroupMargin);
    layout->addWidget(GroupBox1);
    layout->addWidget(GroupBox2);
    layout->addStretch();
    layout->addLayout(buttons);

    // Defaults before any fill: all records, compaction enabled.
    rbAllDates->setChecked(true);
    rCompactEnabled->setChecked(true);
    // Signals are not connected yet, so these calls set the enabled states by hand: eDaysNum
    // starts disabled and eCompactDays enabled.
    rbCustomDatesClick();
    rCompactEnabledClick();

    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Both radios of a pair emit toggled when the choice switches. The handler reads only the
    // checked state, so the last call sees the final state.
    for (QRadioButton* radio : {rbAllDates, rbCustomDates}) {
        connect(radio, &QRadioButton::toggled, this, &TForm7::rbCustomDatesClick);
    }
    for (QRadioButton* radio : {rCompactDisabled, rCompactEnabled}) {
        connect(radio, &QRadioButton::toggled, this, &TForm7::rCompactEnabledClick);
    }
    // The dialog filters the boxes' key presses itself, in eventFilter.
    eDaysNum->installEventFilter(this);
    eCompactDays->installEventFilter(this);
}

// A failed read returns false without showing the dialog. After OK, a failed write is reported but
// still returns true, because OK was pressed.
bool TForm7::execute(IniFile& settings) {
    try {
        fill(readLoadSettingsTexts(settings));
    } catch (const IniReadError& error) {
        // Showing defaults instead would let "OK" overwrite what the user set.
        QMessageBox::warning(parentWidget(), windowTitle(), QString::fromLocal8Bit(error.what()));
        return false;
    }
    // Cancel, Esc or closing the window returns false and leaves the settings untouched.
    if (exec() != QDialog::Accepted) {
        return false;
    }
    try {
        writeLoadSettingsTexts(settings, texts());
    } catch (const std::runtime_error& error) {
        // IniReadError when the file became unreadable meanwhile, IniWriteError otherwise.
        QMessageBox::warning(parentWidget(), windowTitle(), QString::fromLocal8Bit(error.what()));
    }
    return true;
}

void TForm7::fill(const LoadSettingsTexts& texts) {
    (texts.allRecords ? rbAllDates : rbCustomDates)->setChecked(true);
    // Latin-1 both here and in texts(), so the settings' bytes survive fill followed by texts().
    eDaysNum->setText(QString::fromLatin1(texts.lastDays));
    (texts.compactDisabled ? rCompactDisabled : rCompactEnabled)->setChecked(true);
    eCompactDays->setText(QString::fromLatin1(texts.compactAfterDays));
}

// Built in the field order of LoadSettingsTexts: all-records flag, last-days text,
// compact-disabled flag, compact-days text.
LoadSettingsTexts TForm7::texts() const {
    return LoadSettingsTexts{
        rbAllDates->isChecked(),
        eDaysNum->text().toLatin1().toStdString(),
        rCompactDisabled->isChecked(),
        eCompactDays->text().toLatin1().toStdString(),
    };
}

void TForm7::rbCustomDatesClick() {
    eDaysNum->setEnabled(rbCustomDates->isChecked());
}

void TForm7::rCompactEnabledClick() {
    eCompactDays->setEnabled(rCompactEnabled->isChecked());
}

// The box's current length decides whether another digit still fits.
bool TForm7::eDaysNumKeyPress(QLineEdit* box, const QKeyEvent& event) {
    return isRefusedDaysKey(event, static_cast<int>(box->text().size()));
}

// Re-syncs eDaysNum on every show.
void TForm7::FormShow() {
    rbCustomDatesClick();
}

// Returning true swallows the key before the box sees it. Other events and other watched objects
// go to QDialog's default.
bool TForm7::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (watched == eDaysNum || watched == eCompactDays)) {
        return eDaysNumKeyPress(static_cast<QLineEdit*>(watched), static_cast<const QKeyEvent&>(*event));
    }
    return QDialog::eventFilter(watched, event);
}

// The base handler runs first, then the enabled state is refreshed.
void TForm7::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

} // namespace kn
