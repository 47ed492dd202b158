#pragma once

#include "platform/date_time.h"
#include "reporter/logstore/record_store.h"
#include "toolkit/table/table.h"

#include <optional>
#include <string>
#include <vector>

namespace kn {

// What the "Filter settings" page asks for; a box that is not ticked is nothing.
struct FilterSettings {
    struct DateRange {
        Date first = 0;
        Date last = 0;
    };
    std::optional<DateRange> dates;
    std::optional<std::vector<std::string>> projects; // names as stored (Windows-1252)
    std::optional<std::vector<std::string>> tasks;

    friend bool operator==(const FilterSettings&, const FilterSettings&) = default;
};

// The filter the record store applies while the display set is copied, and keeps afterwards as
// the filter in force. Its rules:
//  - dates: a record passes when its RecordDate lies from the first to the last day, both
//    included; a record without a date does not pass;
//  - projects and tasks: a record passes when its Project (Name) equals one of the listed names
//    exactly, letter case included; a sub-project is a name of its own;
//  - a ticked box with an empty list restricts nothing (nothing was chosen to narrow by);
//  - the conditions hold together.
// The text names every condition, so two filters with the same text pick the same records:
//   RecordDate >= '2004-03-12' and RecordDate <= '2004-03-31' and Project in ('Clients\Acme',
//   'Internal') and Name in ('Paint')
// Quotes inside names are doubled. With nothing restricting, the text is empty.
class FilterExpression {
public:
    explicit FilterExpression(FilterSettings settings);

    const std::string& text() const { return text_; }
    // The lists in force, empty when they do not restrict.
    const std::vector<std::string>& projects() const { return projects_; }
    const std::vector<std::string>& tasks() const { return tasks_; }

    table::Table::RowPredicate predicate(const LogRecords::Fields& fields) const;

private:
    std::optional<FilterSettings::DateRange> dates_;
    std::vector<std::string> projects_;
    std::vector<std::string> tasks_;
    std::string text_;
};

} // namespace kn
