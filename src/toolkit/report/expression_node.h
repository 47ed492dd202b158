#pragma once

#include "toolkit/report/report_value.h"

#include <array>
#include <cstdint>

namespace kn::report {

enum class NodeKind : std::uint8_t {
    Constant,
    Field,
    PageNumber,
    Date,
    Time,
    Negate,
    Identity,
    Add,
    Subtract,
    Multiply,
    Divide,
    Greater,
    Less,
    GreaterOrEqual,
    LessOrEqual,
    Equal,
    NotEqual,
    If,
    Int,
    Str,
    WholeDivide,
    Copy,
    FormatNumeric,
    Sum,
};

// One node of a parsed expression; children are indexes into the expression's node list.
struct ExpressionNode {
    NodeKind kind = NodeKind::Constant;
    int slot = -1; // field reference or running sum
    std::array<int, 3> args{-1, -1, -1};
    ReportValue constant;
};

} // namespace kn::report
