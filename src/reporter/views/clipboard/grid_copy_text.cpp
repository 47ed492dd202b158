/*
 * Decides how grid values go to the clipboard as text. A CopyTimeRule tests a column's field name
 * or caption. copyValueText then writes a time field in the long time format, or any value plainly
 * without the field's display format. copyRowText chains a row's columns with tabs. The log and
 * totals grids each get their own pair of rules.
 */
#include "reporter/views/clipboard/grid_copy_text.h"

#include "toolkit/table/display_format.h"

#include <algorithm>

namespace kn {

namespace {

// Only ASCII letters are lowered; other bytes stay as they are, so non-ASCII letters still compare
// by case.
char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string lowerAscii(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) { return lowerAscii(c); });
    return lower;
}

} // namespace

bool CopyTimeRule::matches(std::string_view fieldName, std::string_view caption) const {
    switch (test) {
    case Test::CaptionContains:
        return lowerAscii(caption).find(lowerAscii(text)) != std::string::npos;
    case Test::FieldNameBeginsWith:
        return fieldName.starts_with(text);
    case Test::FieldNameEndsWith:
        return fieldName.ends_with(text);
    }
    // Reached only for a test value outside the enumeration.
    return false;
}

GridCopyRules logGridCopyRules() {
    // A caption "Start time" matches the column rule. In a row, a field named "TimeStart" matches
    // whatever its caption.
    return {{CopyTimeRule::Test::CaptionContains, "time"}, {CopyTimeRule::Test::FieldNameBeginsWith, "Time"}};
}

GridCopyRules totalsGridCopyRules() {
    return {{CopyTimeRule::Test::FieldNameEndsWith, "Time"}, {CopyTimeRule::Test::FieldNameEndsWith, "Time"}};
}

std::string copyValueText(const table::RowView& row, table::FieldId field, bool asTime, const LocaleFormats& formats) {
    if (row.isNull(field)) {
        return {};
    }
    const table::FieldDef& def = row.field(field);
    // asTime only applies when the field's type is Time; otherwise the value is plain text.
    if (asTime && def.type == table::FieldType::Time) {
        return formatTime(row.asTime(field));
    }
    // Plain text ignores the grid's display format: "37.5", not "37.50".
    table::FieldDef plain = def;
    // The format is cleared on a copy, so the grid's own field definition keeps its format.
    plain.format.clear();
    return table::formatValue(row.value(field), plain, formats);
}

std::string copyRowText(const table::RowView& row, std::span<const CopyColumn> columns, const CopyTimeRule& rule,
                        const LocaleFormats& formats) {
    std::string line;
    for (const CopyColumn& column : columns) {
        const bool asTime = rule.matches(row.field(column.field).name, column.caption);
        line += copyValueText(row, column.field, asTime, formats);
        line += '\t';
    }
    return line;
}

} // namespace kn
