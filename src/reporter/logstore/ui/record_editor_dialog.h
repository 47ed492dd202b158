#pragma once

#include "platform/clock.h"
#include "reporter/logstore/editable_days.h"
#include "reporter/logstore/record_editing.h"

#include <QDialog>
#include <QStringList>
#include <functional>
#include <optional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;

namespace kn {

// The record editor: a modal dialog that takes a record's project, task, day, times and rate.
// "OK" runs its checks in order and closes only when they pass; "Cancel" closes without checks.
class TForm3 : public QDialog {
    Q_OBJECT

public:
    struct Services {
        const Clock& clock;
        const EditableDays& editableDays;
        std::function<bool()> trackerRunning;
        // FillTasksOne: the tasks of one project.
        std::function<QStringList(const QString& project)> tasksOf;
        // Shows one of the editor's messages; warning or information icon.
        std::function<void(QWidget* parent, const QString& text, bool warning)> showMessage;
    };

    TForm3(Services services, QWidget* parent = nullptr);

    // What the caller puts into the dialog before showing it. The lists and texts are set without
    // running the project's change handler.
    struct Contents {
        QString caption;
        QStringList projects;
        QStringList tasks;
        QString project;
        QString task;
        Date date = 0;
        TimeMs timeStart = 0;
        TimeMs timeEnd = 0;
        TimeMs timeDelta = 0;
        QString rate;
    };
    void fill(const Contents& contents);
    // The values as the record takes them: times to whole seconds, the rate in hundredths.
    RecordValues values() const;

    void TimeStartChange();
    void TimeEndChange();
    void TimeDeltaChange();
    void ComboProjectChange();
    // True when the key is refused (its message was shown).
    bool ComboProjectKeyPress(const QString& typed);
    bool ComboTasksKeyPress(const QString& typed);
    void ButOKClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool refuseTyped(const QString& typed, const char* symbolsMessage, const char* characterMessage);

    Services services_;
    QComboBox* ComboProject;
    QComboBox* ComboTasks;
    QDateEdit* RecordDate;
    QLineEdit* Rate;
    QTimeEdit* TimeStart;
    QTimeEdit* TimeEnd;
    QTimeEdit* TimeDelta;
    QPushButton* ButOK;
    QPushButton* ButCancel;
};

} // namespace kn
