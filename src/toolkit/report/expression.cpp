/*
 * Holds the Expression members that need ExpressionNode complete: copy, move and destruction, the
 * printing wrapper that turns evaluation errors into markers, and field binding.
 */
#include "toolkit/report/expression.h"

#include "toolkit/report/data_source.h"
#include "toolkit/report/expression_node.h"

namespace kn::report {

// An empty text parses to a constant empty text, so a default expression is valid and prints
// nothing.
Expression::Expression() : Expression(std::string()) {}
Expression::~Expression() = default;
Expression::Expression(const Expression&) = default;
Expression& Expression::operator=(const Expression&) = default;
Expression::Expression(Expression&&) noexcept = default;
Expression& Expression::operator=(Expression&&) noexcept = default;

std::string errorMarker(std::string_view message) {
    std::string marker = "#ERROR: ";
    marker += message;
    return marker;
}

std::string Expression::evaluateText(const EvaluationContext& context) const {
    try {
        return evaluate(context).toText();
    } catch (const ExpressionError& error) {
        return errorMarker(error.what());
    }
}

std::vector<int> Expression::bindFields(const ReportDataSource& source) const {
    std::vector<int> indexes;
    indexes.reserve(fields_.size());
    for (const FieldReference& reference : fields_) {
        // A reference qualified with another data set's name gets -1, which evaluation reports as
        // an unknown field; entries follow fields() order, so a field node's slot indexes them.
        const bool ownDataSet = reference.dataSet.empty() || sameName(reference.dataSet, source.name());
        indexes.push_back(ownDataSet ? source.fieldIndex(reference.field) : -1);
    }
    return indexes;
}

} // namespace kn::report
