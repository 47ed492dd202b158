#pragma once

#include "platform/ini_file.h"
#include "reporter/logstore/load_settings.h"

#include <QDialog>

class QGroupBox;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kn {

// Whether a days box refuses a key: only digits (while the box holds fewer than three characters)
// and Backspace are typed; keys that type nothing (arrows, Delete, Tab, Enter, Esc) keep their usual work.
bool isRefusedDaysKey(const QKeyEvent& event, int boxLength);

// The options dialog of the load range and the compaction ("File" > "Options").
class TForm7 : public QDialog {
    Q_OBJECT

public:
    explicit TForm7(QWidget* parent = nullptr);

    // Fills the dialog from the settings, shows it modally and, on "OK" only, writes the four keys.
    // Returns whether "OK" was pressed. A settings file that cannot be written is reported.
    bool execute(IniFile& settings);

    void fill(const LoadSettingsTexts& texts);
    LoadSettingsTexts texts() const;

    QGroupBox* GroupBox1;
    QRadioButton* rbAllDates;
    QRadioButton* rbCustomDates;
    QLineEdit* eDaysNum;
    QGroupBox* GroupBox2;
    QRadioButton* rCompactDisabled;
    QRadioButton* rCompactEnabled;
    QLineEdit* eCompactDays;
    QPushButton* OKButton;
    QPushButton* CancelButton;

    void rbCustomDatesClick();
    void rCompactEnabledClick();
    // Both days boxes; true when the key is refused.
    bool eDaysNumKeyPress(QLineEdit* box, const QKeyEvent& event);
    void FormShow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
};

} // namespace kn
