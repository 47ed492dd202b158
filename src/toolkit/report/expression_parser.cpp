/*
 * Parses a tokenized expression into the Expression's node list by recursive descent. Each parse
 * step appends its node and returns the node's index, so children always come before their parent.
 * Field references are collected once for each distinct name, and Sum calls get shared running-sum
 * slots. Two depth limits stop deep input before it can exhaust the stack. On any ExpressionError,
 * the Expression constructor discards what was built and keeps the message.
 */
#include "toolkit/report/data_source.h"
#include "toolkit/report/expression.h"
#include "toolkit/report/expression_lexer.h"
#include "toolkit/report/expression_node.h"

#include <algorithm>
#include <array>
#include <map>

namespace kn::report {

namespace {

// Deep enough for any real expression, shallow enough that neither parsing nor evaluating any
// input exhausts the stack: one limit for nested parentheses and signs while parsing, one for the
// tree (a long chain such as 1+1+...+1 nests without parentheses).
constexpr int kMaxDepth = 200;
// Caps the height of the node tree as counted in add(): a leaf is 1 and a node is one more than
// its tallest child, so a chain of 1001 operands joined by + is refused.
constexpr int kMaxTreeDepth = 1000;

struct FunctionInfo {
    std::string_view name;
    NodeKind kind;
    int argumentCount;
};

// Function names match without regard to letter case, so "if" and "IF" both find If; argumentCount
// is what call() demands between the parentheses.
constexpr std::array kFunctions{
    FunctionInfo{"If", NodeKind::If, 3},     FunctionInfo{"Int", NodeKind::Int, 1},
    FunctionInfo{"Str", NodeKind::Str, 1},   FunctionInfo{"DIV", NodeKind::WholeDivide, 2},
    FunctionInfo{"Copy", NodeKind::Copy, 3}, FunctionInfo{"FORMATNUMERIC", NodeKind::FormatNumeric, 2},
    FunctionInfo{"Sum", NodeKind::Sum, 1},   FunctionInfo{"PAGENUMBER", NodeKind::PageNumber, 0},
    FunctionInfo{"Date", NodeKind::Date, 0}, FunctionInfo{"Time", NodeKind::Time, 0},
};

const FunctionInfo* findFunction(std::string_view name) {
    const auto found = std::find_if(kFunctions.begin(), kFunctions.end(),
                                    [&](const FunctionInfo& info) { return sameName(info.name, name); });
    return found == kFunctions.end() ? nullptr : &*found;
}

struct BinaryOperator {
    TokenKind token;
    NodeKind kind;
};

constexpr std::array kComparisons{
    BinaryOperator{TokenKind::Greater, NodeKind::Greater},
    BinaryOperator{TokenKind::Less, NodeKind::Less},
    BinaryOperator{TokenKind::GreaterOrEqual, NodeKind::GreaterOrEqual},
    BinaryOperator{TokenKind::LessOrEqual, NodeKind::LessOrEqual},
    BinaryOperator{TokenKind::Equal, NodeKind::Equal},
    BinaryOperator{TokenKind::NotEqual, NodeKind::NotEqual},
};
constexpr std::array kAdditions{BinaryOperator{TokenKind::Plus, NodeKind::Add},
                                BinaryOperator{TokenKind::Minus, NodeKind::Subtract}};
constexpr std::array kMultiplications{BinaryOperator{TokenKind::Star, NodeKind::Multiply},
                                      BinaryOperator{TokenKind::Slash, NodeKind::Divide}};

// Returns the entry for the token, or null, which ends binaryChain's loop.
template <std::size_t N>
const BinaryOperator* findOperator(const std::array<BinaryOperator, N>& operators, TokenKind token) {
    const auto found =
        std::find_if(operators.begin(), operators.end(), [&](const BinaryOperator& op) { return op.token == token; });
    return found == operators.end() ? nullptr : &*found;
}

std::string position(const Token& token) {
    return std::to_string(token.begin + 1);
}

} // namespace

// Recursive descent, lowest precedence first: comparison, then + and -, then * and /, then signs.
class ExpressionParser {
public:
    ExpressionParser(Expression& target, std::string_view text)
        : target_(target), text_(text), tokens_(tokenize(text)) {}

    void run() {
        // Text with no tokens, empty or all blanks, becomes an empty-text constant and so prints
        // nothing.
        if (peek().kind == TokenKind::End) {
            target_.root_ = add({NodeKind::Constant, -1, {-1, -1, -1}, ReportValue::text({})});
            return;
        }
        target_.root_ = comparison();
        // Tokens left after a full expression, as in "1 2", are an error rather than ignored.
        if (peek().kind != TokenKind::End) {
            throw ExpressionError("Unexpected text at position " + position(peek()));
        }
    }

private:
    // References stay valid because tokens_ never changes after construction.
    const Token& peek() const { return tokens_[at_]; }
    const Token& take() { return tokens_[at_++]; }

    void expect(TokenKind kind, const char* what) {
        if (peek().kind != kind) {
            throw ExpressionError(std::string("Expected ") + what + " at position " + position(peek()));
        }
        ++at_;
    }

    // Takes the new node's height from its children's heights, which were recorded when those
    // children were added, so the check costs one lookup per child.
    int add(ExpressionNode node) {
        int depth = 1;
        for (const int arg : node.args) {
            if (arg >= 0) {
                depth = std::max(depth, treeDepths_[arg] + 1);
            }
        }
        if (depth > kMaxTreeDepth) {
            throw ExpressionError("Expression is nested too deeply");
        }
        treeDepths_.push_back(depth);
        target_.nodes_.push_back(std::move(node));
        return static_cast<int>(target_.nodes_.size()) - 1;
    }

    int binary(NodeKind kind, int left, int right) { return add({kind, -1, {left, right, -1}, {}}); }

    template <std::size_t N, typename Operand>
    int binaryChain(const std::array<BinaryOperator, N>& operators, Operand operand) {
        // Left-associative: 8-3-2 builds (8-3)-2, and comparisons chain the same way.
        int left = (this->*operand)();
        while (const BinaryOperator* op = findOperator(operators, peek().kind)) {
            ++at_;
            left = binary(op->kind, left, (this->*operand)());
        }
        return left;
    }

    int comparison() {
        // Counted here, the entry point for parentheses and function arguments, so each nesting
        // level uses one step of kMaxDepth.
        const DepthGuard guard(*this);
        return binaryChain(kComparisons, &ExpressionParser::addition);
    }
    int addition() { return binaryChain(kAdditions, &ExpressionParser::multiplication); }
    int multiplication() { return binaryChain(kMultiplications, &ExpressionParser::sign); }

    int sign() {
        if (peek().kind == TokenKind::Minus || peek().kind == TokenKind::Plus) {
            const NodeKind kind = take().kind == TokenKind::Minus ? NodeKind::Negate : NodeKind::Identity;
            // Each stacked sign also counts, since "----1" recurses without parentheses.
            const DepthGuard guard(*this);
            return add({kind, -1, {sign(), -1, -1}, {}});
        }
        return primary();
    }

    int primary() {
        const Token& token = take();
        switch (token.kind) {
        case TokenKind::Number:
            return add({NodeKind::Constant, -1, {-1, -1, -1}, ReportValue::number(token.number)});
        case TokenKind::Text:
            return add({NodeKind::Constant, -1, {-1, -1, -1}, ReportValue::text(token.text)});
        case TokenKind::OpenParen: {
            // Parentheses leave no node of their own; the inner expression's index stands for
            // them.
            const int inner = comparison();
            expect(TokenKind::CloseParen, "')'");
            return inner;
        }
        case TokenKind::Name:
            return name(token);
        default:
            throw ExpressionError("Expected a value at position " + position(token));
        }
    }

    int name(const Token& token) {
        // A dot makes the name a data set, so a qualified reference is a field even when its field
        // part spells a function name.
        if (peek().kind == TokenKind::Dot) {
            ++at_;
            const Token& field = take();
            if (field.kind != TokenKind::Name) {
                throw ExpressionError("Expected a field name at position " + position(field));
            }
            return fieldNode(token.text, field.text);
        }
        // An unqualified name that is a function name is taken as that function, so a field called
        // Date or Time must be qualified to be read.
        const FunctionInfo* function = findFunction(token.text);
        if (function == nullptr) {
            if (peek().kind == TokenKind::OpenParen) {
                throw ExpressionError("Unknown function '" + token.text + "'");
            }
            return fieldNode({}, token.text);
        }
        if (function->argumentCount == 0) {
            if (peek().kind == TokenKind::OpenParen) { // PAGENUMBER() as well as PAGENUMBER
                ++at_;
                expect(TokenKind::CloseParen, "')'");
            }
            return add({function->kind, -1, {-1, -1, -1}, {}});
        }
        return call(*function, token);
    }

    int call(const FunctionInfo& function, const Token& nameToken) {
        expect(TokenKind::OpenParen, "'('");
        ExpressionNode node{function.kind, -1, {-1, -1, -1}, {}};
        // Remembers where the arguments begin so that Sum can key its slot by their text.
        const std::size_t firstArgument = at_;
        for (int i = 0; i < function.argumentCount; ++i) {
            if (i > 0) {
                if (peek().kind != TokenKind::Comma) {
                    throw ExpressionError(std::string(function.name) + " needs " +
                                          std::to_string(function.argumentCount) + " arguments");
                }
                ++at_;
            }
            node.args[i] = comparison();
        }
        // Too many arguments stop here: the extra comma is not a closing parenthesis.
        if (peek().kind != TokenKind::CloseParen) {
            throw ExpressionError(std::string(function.name) + " at position " + position(nameToken) + " needs " +
                                  std::to_string(function.argumentCount) + " argument" +
                                  (function.argumentCount == 1 ? "" : "s"));
        }
        if (function.kind == NodeKind::Sum) {
            // at_ still points at the closing parenthesis, so the key spans exactly the argument's
            // tokens.
            node.slot = sumSlot(firstArgument, at_, node.args[0]);
        }
        ++at_;
        return add(std::move(node));
    }

    // Sums over the same argument share one running total, so the many copies of a sum in a
    // long expression cost one addition per row.
    int sumSlot(std::size_t firstToken, std::size_t endToken, int argument) {
        // The key is each argument token's source text followed by a blank, so spacing does not
        // matter but letter case does: Sum(a+b) and Sum( a + b ) share a slot, while Sum(A) and
        // Sum(a) do not.
        std::string key;
        for (std::size_t i = firstToken; i < endToken; ++i) {
            key += text_.substr(tokens_[i].begin, tokens_[i].end - tokens_[i].begin);
            key += ' ';
        }
        const auto [found, inserted] = sumSlots_.try_emplace(key, target_.sumCount_);
        if (inserted) {
            ++target_.sumCount_;
            // Only the first occurrence's argument node is kept for accumulate; later copies only
            // read the total.
            target_.sumArguments_.push_back(argument);
        }
        return found->second;
    }

    int fieldNode(const std::string& dataSet, const std::string& field) {
        auto& fields = target_.fields_;
        // Data set and field names compare without regard to case, so Year and YEAR share one slot
        // and one bound field number.
        const auto found = std::find_if(fields.begin(), fields.end(), [&](const FieldReference& known) {
            return sameName(known.dataSet, dataSet) && sameName(known.field, field);
        });
        // When the name is new, slot equals the old size, which is the index the push below gives
        // it.
        const int slot = static_cast<int>(found - fields.begin());
        if (found == fields.end()) {
            fields.push_back({dataSet, field});
        }
        return add({NodeKind::Field, slot, {-1, -1, -1}, {}});
    }

    // Keeps depth_ balanced on every exit, including when a deeper step throws.
    struct DepthGuard {
        explicit DepthGuard(ExpressionParser& parser) : parser(parser) {
            if (++parser.depth_ > kMaxDepth) {
                throw ExpressionError("Expression is nested too deeply");
            }
        }
        ~DepthGuard() { --parser.depth_; }
        ExpressionParser& parser;
    };

    Expression& target_;
    std::string_view text_;
    std::vector<Token> tokens_;
    std::size_t at_ = 0;
    int depth_ = 0;
    std::map<std::string, int> sumSlots_;
    std::vector<int> treeDepths_; // per node
};

Expression::Expression(std::string text) : text_(std::move(text)) {
    try {
        // The parser fills this object's members directly through friendship.
        ExpressionParser(*this, text_).run();
    } catch (const ExpressionError& error) {
        // Everything built before the error is dropped, so an invalid expression has no nodes,
        // fields or sums, and bindFields and accumulate have nothing to do.
        error_ = error.what();
        nodes_.clear();
        fields_.clear();
        sumArguments_.clear();
        sumCount_ = 0;
        root_ = -1;
    }
}

} // namespace kn::report
