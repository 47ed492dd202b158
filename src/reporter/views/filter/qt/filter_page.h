#pragma once

#include "reporter/views/filter/saved_view_settings.h"

#include <QStringList>
#include <QWidget>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kn {

class CalendarArea;
class DataTreeArea;
class GroupingOrderPage;
class StatusLine;
class TForm5;
struct ViewState;

// The "Filter settings" page: date range, projects and tasks, and "Apply", which rebuilds the
// display set and the data tree from the filter and the grouping order.
class FilterPage : public QWidget {
    Q_OBJECT

public:
    struct Areas {
        StatusLine& status;
        CalendarArea& calendar;
        GroupingOrderPage& grouping;
        DataTreeArea& tree;
    };

    FilterPage(ViewState& state, Areas areas, QWidget* parent = nullptr);

    // The first and last day of the loaded records, offered until a range is chosen.
    void setDateRange(Date first, Date last);
    // The settings of the last session; a part that is absent stays off.
    void restore(const SavedViewSettings& saved);
    FilterSettings filterSettings() const;
    // The chosen names, shown joined by ", "; kept as a list, so a name may hold ", " itself.
    void setProjectNames(const QStringList& names);
    void setTaskNames(const QStringList& names);

    void StartQueryButtonClick();
    void CheckerFromToClick();
    void CheckerProjectsClick();
    void CheckerTasksClick();
    void Button2Click();
    void Button3Click();
    void FillProjects(QStringList& list);
    void FillTasks(QStringList& list, const QStringList& projects);
    void FillTasksOne(QStringList& list, const QString& project);

signals:
    // The display set and the tree are new.
    void rebuilt();

private:
    void createControls();
    void layOutControls();
    void connectControls();
    void showEmptyResult();

    ViewState& state_;
    Areas areas_;
    TForm5* Form5 = nullptr;
    QStringList projectNames_;
    QStringList taskNames_;

    QCheckBox* CheckerFromTo = nullptr;
    QLabel* LabelFrom = nullptr;
    QLabel* LabelTo = nullptr;
    QDateEdit* FilterFrom = nullptr;
    QDateEdit* FilterTo = nullptr;
    QCheckBox* CheckerProjects = nullptr;
    QLabel* LabelProjects = nullptr;
    QLineEdit* FilterProjects = nullptr;
    QPushButton* Button2 = nullptr;
    QCheckBox* CheckerTasks = nullptr;
    QLabel* LabelTasks = nullptr;
    QLineEdit* FilterTasks = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* StartQueryButton = nullptr;
};

} // namespace kn
