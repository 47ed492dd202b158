/*
 * Fuzz entry for the report expression language. Any text is parsed, bound against a one-row
 * in-memory source, printed, accumulated twice, printed again and copied. It checks that validity
 * agrees with an empty error text, that an invalid expression prints only its error marker, and
 * that a copy prints the same text as the original.
 */
#include "fuzz_entries.h"
#include "toolkit/report/expression.h"
#include "toolkit/report/memory_data_source.h"

#include <string>
#include <vector>

namespace kn::fuzz {

using namespace kn::report;

namespace {

// A single DisplayLog row with both number and text fields, so expressions can bind to either
// kind.
MemoryDataSource oneRecord() {
    MemoryDataSource source("DisplayLog", {"Year", "sMonth", "Project", "ProjectLevel1", "Seconds", "dRate"});
    source.addRow({ReportValue::number(2004), ReportValue::text("May"), ReportValue::text("Clients\\Acme\\Web"),
                   ReportValue::number(7), ReportValue::number(5400), ReportValue::number(37.5)});
    return source;
}

void checkText(const Expression& expression, const EvaluationContext& context) {
    const std::string text = expression.evaluateText(context);
    // A valid expression may print anything; only a malformed one is held to printing exactly its
    // error marker.
    if (!expression.isValid() && text != errorMarker(expression.error())) {
        throw PropertyBroken("a malformed expression does not print its error");
    }
}

} // namespace

// The expression language on any text: parsing, binding, summing and printing never fail other
// than with an error marker.
int reportExpression(const std::uint8_t* data, std::size_t size) {
    const Expression expression(std::string(reinterpret_cast<const char*>(data), size));
    if (expression.isValid() != expression.error().empty()) {
        throw PropertyBroken("validity and error text disagree");
    }
    MemoryDataSource source = oneRecord();
    const std::vector<int> fields = expression.bindFields(source);
    std::vector<double> sums(expression.sumCount(), 0.0);
    const EvaluationContext context{&source, fields, sums, 12, "09.05.2004", "14:05:09"};
    checkText(expression, context);
    // Both accumulations run between the two prints, so the second print is checked after the sums
    // were updated.
    expression.accumulate(context, sums);
    expression.accumulate(context, sums);
    checkText(expression, context);
    const Expression copy = expression;
    if (copy.evaluateText(context) != expression.evaluateText(context)) {
        throw PropertyBroken("a copied expression prints another text");
    }
    return 0;
}

} // namespace kn::fuzz
