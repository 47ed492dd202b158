#pragma once

#include <QDialog>
#include <QPoint>

class QLabel;
class QMenu;
class QPushButton;

namespace kn {

// Tells the user that a task's planned time is over and asks what the tracker should do.
// The dialog's result is the answer: 0 close, 1 snooze, 2 change the plan, 3 stop, 4 task list.
class TAlarmForm : public QDialog {
    Q_OBJECT

public:
    enum Answer { CloseAnswer = 0, SnoozeAnswer = 1, ChangePlanAnswer = 2, StopTaskAnswer = 3, TaskListAnswer = 4 };

    explicit TAlarmForm(QWidget* parent = nullptr);

    void setTexts(const QString& heading, const QString& task, const QString& project);

    QLabel* HeadingLabel = nullptr;
    QLabel* TaskLabel = nullptr;
    QLabel* ProjectLabel = nullptr;
    QLabel* OverLabel = nullptr;
    QPushButton* ActionsButton = nullptr;
    QPushButton* CloseButton = nullptr;
    QMenu* ActionsMenu = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* makeLine(const char* name, bool bold);
    void addMenuItem(const QString& text, Answer answer);
    static void setLineText(QLabel* line, const QString& text);

    QPoint dragStart_;
};

} // namespace kn
