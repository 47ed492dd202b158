#pragma once

#include "toolkit/report/report_value.h"

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kn::report {

class ReportDataSource;
struct ExpressionNode;

// A fault found while parsing or evaluating; its text is shown in place of the value.
class ExpressionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A field named in an expression: "DisplayLog.Year" has data set "DisplayLog", "Year" none.
struct FieldReference {
    std::string dataSet;
    std::string field;
};

// What an evaluation reads besides the expression itself. An expression is immutable once parsed,
// so its running sums and its field numbers for one data source live here, with the one report
// run that prints it.
struct EvaluationContext {
    const ReportDataSource* source = nullptr; // null: fields read as empty text
    std::span<const int> fieldIndexes;        // per Expression::fields(); -1 for an unknown field
    std::span<const double> sums;             // per Expression::sumCount()
    int pageNumber = 0;
    std::string_view date;
    std::string_view time;
};

// An expression of the report language, parsed once into a tree. A malformed text gives an
// expression that is not valid and prints its error instead of a value.
class Expression {
public:
    Expression();
    explicit Expression(std::string text);
    ~Expression();
    Expression(const Expression&);
    Expression& operator=(const Expression&);
    Expression(Expression&&) noexcept;
    Expression& operator=(Expression&&) noexcept;

    const std::string& text() const { return text_; }
    bool isValid() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    const std::vector<FieldReference>& fields() const { return fields_; }
    int sumCount() const { return sumCount_; }

    // Throws ExpressionError when the expression is malformed or its values do not fit.
    ReportValue evaluate(const EvaluationContext& context) const;
    // The printed text; errors come back as a visible marker, never as an exception.
    std::string evaluateText(const EvaluationContext& context) const;
    // Adds the current row to every running sum; a sum that meets a non-number stays broken.
    void accumulate(const EvaluationContext& context, std::span<double> sums) const;

    // The field numbers of this expression's references in a data source.
    std::vector<int> bindFields(const ReportDataSource& source) const;

private:
    std::string text_;
    std::string error_;
    std::vector<ExpressionNode> nodes_;
    std::vector<FieldReference> fields_;
    std::vector<int> sumArguments_; // the argument node of each running sum
    int sumCount_ = 0;
    int root_ = -1;

    friend class ExpressionParser;
};

// The marker printed in place of a value that could not be computed.
std::string errorMarker(std::string_view message);

} // namespace kn::report
