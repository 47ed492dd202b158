#pragma once

#include "platform/locale_formats.h"
#include "toolkit/table/row_view.h"

#include <span>
#include <string>
#include <string_view>

namespace kn {

// Which grid values a copy writes as a time in the long time format; the rest are plain text.
struct CopyTimeRule {
    enum class Test { CaptionContains, FieldNameBeginsWith, FieldNameEndsWith };
    Test test = Test::FieldNameEndsWith;
    std::string text; // CaptionContains compares without regard to letter case

    bool matches(std::string_view fieldName, std::string_view caption) const;
};

// The rules of one grid's copy menu: one for a single column's value, one for the entire row.
struct GridCopyRules {
    CopyTimeRule column;
    CopyTimeRule row;
};

// The log grid: a column whose title holds "time"; in a row, the fields named "Time...".
GridCopyRules logGridCopyRules();
// The totals grid: the fields whose name ends in "Time", for a column and a row alike.
GridCopyRules totalsGridCopyRules();

// A field's value as a copy puts it on the clipboard: a time in the long time format when asked
// for and the field holds a time; otherwise plain text (dates in the short date format, numbers
// without fixed decimals). Null gives an empty text.
std::string copyValueText(const table::RowView& row, table::FieldId field, bool asTime, const LocaleFormats& formats);

// One visible grid column, left to right.
struct CopyColumn {
    table::FieldId field = 0;
    std::string caption;
};

// Every column's value, each followed by a tab (the last one too).
std::string copyRowText(const table::RowView& row, std::span<const CopyColumn> columns, const CopyTimeRule& rule,
                        const LocaleFormats& formats);

} // namespace kn
