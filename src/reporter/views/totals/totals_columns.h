#pragma once

#include <array>
#include <optional>
#include <string>

namespace kn {

// How a totals-grid column draws its values.
enum class TotalsLook { Plain, SpentTime, Money };

// One column of the totals grid (DBGrid2): the totals set's field it shows, its title, width
// in pixels (-1: the view's default), look and whether it is shown.
struct TotalsColumn {
    std::string field;
    std::string title;
    int width = 200;
    TotalsLook look = TotalsLook::Plain;
    bool visible = false;
};

// The totals grid's nine columns in their order. Columns 0 to 5 are the item columns: a tree
// selection shows one of them, a calendar day two (Project and Task). The fillers change the
// visibility and the titles; the grid, the chart's labels and the exports read them.
class TotalsColumns {
public:
    enum Column { Year, Month, Day, Project, Task, RecordDate, TotalTime, TotalTimeS, Rate, kCount };

    TotalsColumns();

    const std::array<TotalsColumn, kCount>& columns() const { return columns_; }
    const TotalsColumn& operator[](int column) const { return columns_.at(static_cast<std::size_t>(column)); }

    // "Year", "Month", "Day", "Project", "Task" for the first five columns again.
    void resetTitles();
    // A tree selection: only this item column, with the hours text as the spent time. Its title
    // follows the prefix: "Project" for "*", "Project/" + title below a project's path.
    void showTreeItem(int itemColumn, const std::optional<std::string>& prefix);
    // A calendar day: Project and Task, with the time-of-day column.
    void showCalendarItems();

    // The item column whose field labels the chart's bars: the tree's item column, or Task.
    int labelColumn() const { return labelColumn_; }
    // Whether the spent time is the calendar's time of day (else the tree's hours).
    bool timeOfDay() const { return columns_[TotalTime].visible; }

private:
    std::array<TotalsColumn, kCount> columns_;
    int labelColumn_ = Task;
};

} // namespace kn
