/*
 * Walks a parsed expression tree and computes its value. Expression::evaluate builds an Evaluator
 * over the node list and the context, then recurses from the root. Each node kind checks its
 * operands' kinds and throws ExpressionError on a mismatch, which evaluateText turns into a
 * marker. Expression::accumulate reuses the same walk on each running sum's argument node, once
 * per row. A sum that failed holds NaN, which the Sum node later reports as an error.
 */
#include "toolkit/report/data_source.h"
#include "toolkit/report/expression.h"
#include "toolkit/report/expression_node.h"
#include "toolkit/report/number_format.h"

#include <cmath>
#include <limits>

namespace kn::report {

namespace {

// Whole numbers beyond this cannot be held exactly, nor converted to an integer type.
constexpr double kLargestWhole = 9007199254740992.0; // 2^53

// Throws with the operator's name in the message, as in "'*' needs a number".
double numberOf(const ReportValue& value, const char* what) {
    if (!value.isNumber()) {
        throw ExpressionError(std::string(what) + " needs a number");
    }
    return value.asNumber();
}

// Moves the string out when the value is already text; other kinds go through toText.
std::string textOf(ReportValue&& value) {
    if (value.isText()) {
        return std::move(value.asText());
    }
    return value.toText();
}

long long wholeNumberOf(const ReportValue& value, const char* what) {
    const double number = std::trunc(numberOf(value, what));
    // Written as a negated <= so that a NaN, which fails every comparison, is refused along with
    // infinities and values past 2^53.
    if (!(std::abs(number) <= kLargestWhole)) {
        throw ExpressionError(std::string(what) + " needs a smaller number");
    }
    return static_cast<long long>(number);
}

// With any text operand, + joins: the left side becomes text and the right is appended in its own
// printed form.
ReportValue join(ReportValue&& left, const ReportValue& right) {
    std::string text = textOf(std::move(left));
    right.appendTo(text);
    return ReportValue::text(std::move(text));
}

// Texts are ordered byte by byte, so letter case counts; numbers are ordered by value.
ReportValue compare(NodeKind kind, const ReportValue& left, const ReportValue& right) {
    if (left.kind() != right.kind()) {
        throw ExpressionError("Cannot compare a text with a number");
    }
    int order = 0;
    if (left.isText()) {
        order = left.asText().compare(right.asText());
    } else {
        order = left.asNumber() < right.asNumber() ? -1 : (left.asNumber() > right.asNumber() ? 1 : 0);
    }
    switch (kind) {
    case NodeKind::Greater:
        return ReportValue::boolean(order > 0);
    case NodeKind::Less:
        return ReportValue::boolean(order < 0);
    case NodeKind::GreaterOrEqual:
        return ReportValue::boolean(order >= 0);
    case NodeKind::LessOrEqual:
        return ReportValue::boolean(order <= 0);
    case NodeKind::Equal:
        return ReportValue::boolean(order == 0);
    // Only the six comparison kinds are passed in, so this is NotEqual.
    default:
        return ReportValue::boolean(order != 0);
    }
}

// The byte `count` characters on from byte `at`: texts are UTF-8, and Copy counts characters,
// so a cut never falls inside one.
std::size_t characterStart(const std::string& text, std::size_t at, long long count) {
    // Steps over one lead byte and its 10xxxxxx continuation bytes for each character. In "né"
    // (bytes n, C3, A9), two characters counted from byte 0 end at byte 3. Stops at the end of the
    // text when count outruns it.
    for (; at < text.size() && count > 0; --count) {
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) {
            ++at;
        }
    }
    return at;
}

// Copy counts characters from 1; a start before the text counts from 1, a negative count copies
// nothing.
ReportValue copy(ReportValue&& text, long long first, long long count) {
    // Copy('Hello', 2, 3): start skips one character to byte 1, and end moves three more to byte
    // 4, giving "ell". A start past the end gives empty text.
    std::string whole = textOf(std::move(text));
    if (count <= 0) {
        return ReportValue::text({});
    }
    const std::size_t start = characterStart(whole, 0, std::max(1LL, first) - 1);
    const std::size_t end = characterStart(whole, start, count);
    return ReportValue::text(whole.substr(start, end - start));
}

class Evaluator {
public:
    Evaluator(const std::vector<ExpressionNode>& nodes, const std::vector<FieldReference>& fields,
              const EvaluationContext& context)
        : nodes_(nodes), fields_(fields), context_(context) {}

    // Recursion follows the tree, whose height the parser caps at kMaxTreeDepth.
    ReportValue run(int index) const {
        const ExpressionNode& node = nodes_[index];
        switch (node.kind) {
        case NodeKind::Constant:
            return node.constant;
        case NodeKind::Field:
            return field(node.slot);
        case NodeKind::PageNumber:
            return ReportValue::number(context_.pageNumber);
        case NodeKind::Date:
            return ReportValue::text(std::string(context_.date));
        case NodeKind::Time:
            return ReportValue::text(std::string(context_.time));
        case NodeKind::Negate:
            return ReportValue::number(-numberOf(run(node.args[0]), "A minus sign"));
        case NodeKind::Identity:
            return run(node.args[0]);
        case NodeKind::Add:
            return add(run(node.args[0]), run(node.args[1]));
        case NodeKind::Subtract:
            return ReportValue::number(numberOf(run(node.args[0]), "'-'") - numberOf(run(node.args[1]), "'-'"));
        case NodeKind::Multiply:
            return ReportValue::number(numberOf(run(node.args[0]), "'*'") * numberOf(run(node.args[1]), "'*'"));
        case NodeKind::Divide:
            return divide(numberOf(run(node.args[0]), "'/'"), numberOf(run(node.args[1]), "'/'"));
        case NodeKind::Greater:
        case NodeKind::Less:
        case NodeKind::GreaterOrEqual:
        case NodeKind::LessOrEqual:
        case NodeKind::Equal:
        case NodeKind::NotEqual:
            return compare(node.kind, run(node.args[0]), run(node.args[1]));
        case NodeKind::If:
            // Only the chosen branch runs, so an error in the other branch never shows.
            return run(condition(run(node.args[0])) ? node.args[1] : node.args[2]);
        case NodeKind::Int:
            return ReportValue::number(std::trunc(numberOf(run(node.args[0]), "Int")));
        case NodeKind::Str:
            return ReportValue::text(textOf(run(node.args[0])));
        case NodeKind::WholeDivide:
            // Both operands are truncated first, and the quotient truncates toward zero, so
            // DIV(-7, 2) is -3.
            return wholeDivide(wholeNumberOf(run(node.args[0]), "DIV"), wholeNumberOf(run(node.args[1]), "DIV"));
        case NodeKind::Copy:
            return copy(run(node.args[0]), wholeNumberOf(run(node.args[1]), "Copy"),
                        wholeNumberOf(run(node.args[2]), "Copy"));
        case NodeKind::FormatNumeric:
            return ReportValue::text(
                formatNumeric(textOf(run(node.args[0])), numberOf(run(node.args[1]), "FORMATNUMERIC")));
        case NodeKind::Sum:
            return sum(node.slot);
        }
        throw ExpressionError("Unknown operation");
    }

private:
    ReportValue field(int slot) const {
        // A slot past the bound indexes, as when no binding was made, reads as unknown. With a
        // null source, a known field reads as empty text.
        const int index = slot < static_cast<int>(context_.fieldIndexes.size()) ? context_.fieldIndexes[slot] : -1;
        if (index < 0) {
            throw ExpressionError("Unknown field '" + nameOf(slot) + "'");
        }
        return context_.source != nullptr ? context_.source->fieldValue(index) : ReportValue::text({});
    }

    std::string nameOf(int slot) const;

    static ReportValue add(ReportValue&& left, ReportValue&& right) {
        if (left.isNumber() && right.isNumber()) {
            return ReportValue::number(left.asNumber() + right.asNumber());
        }
        if (left.isText() || right.isText()) {
            return join(std::move(left), right);
        }
        throw ExpressionError("'+' cannot add truth values");
    }

    static ReportValue divide(double left, double right) {
        if (right == 0) {
            throw ExpressionError("Division by zero");
        }
        return ReportValue::number(left / right);
    }

    static ReportValue wholeDivide(long long left, long long right) {
        if (right == 0) {
            throw ExpressionError("Division by zero");
        }
        return ReportValue::number(static_cast<double>(left / right));
    }

    // Any non-text value is taken by asBoolean.
    static bool condition(const ReportValue& value) {
        if (value.isText()) {
            throw ExpressionError("If needs a condition, not a text");
        }
        return value.asBoolean();
    }

    ReportValue sum(int slot) const {
        // A context that carries fewer sums than the expression reads the missing ones as 0.
        if (slot >= static_cast<int>(context_.sums.size())) {
            return ReportValue::number(0);
        }
        const double total = context_.sums[slot];
        // NaN marks a sum that met a non-number or an error in some row.
        if (std::isnan(total)) {
            throw ExpressionError("Sum needs numbers");
        }
        return ReportValue::number(total);
    }

    const std::vector<ExpressionNode>& nodes_;
    const std::vector<FieldReference>& fields_;
    const EvaluationContext& context_;
};

// Rebuilds the qualified spelling for messages: "DisplayLog.Year" or "Year".
std::string Evaluator::nameOf(int slot) const {
    const FieldReference& reference = fields_[slot];
    return reference.dataSet.empty() ? reference.field : reference.dataSet + "." + reference.field;
}

} // namespace

ReportValue Expression::evaluate(const EvaluationContext& context) const {
    // A malformed expression rethrows its parse message, so evaluateText prints that message as
    // the marker.
    if (!isValid()) {
        throw ExpressionError(error_);
    }
    const Evaluator evaluator(nodes_, fields_, context);
    return evaluator.run(root_);
}

void Expression::accumulate(const EvaluationContext& context, std::span<double> sums) const {
    const Evaluator evaluator(nodes_, fields_, context);
    // Runs each distinct sum's argument once for the current row. The loop also stops at the
    // caller's span size, and an expression that failed to parse has no sums.
    for (int slot = 0; slot < sumCount_ && slot < static_cast<int>(sums.size()); ++slot) {
        try {
            const ReportValue value = evaluator.run(sumArguments_[slot]);
            // NaN added to a sum stays NaN in every later row, so one bad row breaks the sum for
            // good.
            sums[slot] += value.isNumber() ? value.asNumber() : std::numeric_limits<double>::quiet_NaN();
        } catch (const ExpressionError&) {
            sums[slot] = std::numeric_limits<double>::quiet_NaN();
        }
    }
}

} // namespace kn::report
