#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kn::report {

enum class TokenKind : std::uint8_t {
    Number,
    Text,
    Name,
    Dot,
    Comma,
    OpenParen,
    CloseParen,
    Plus,
    Minus,
    Star,
    Slash,
    Greater,
    Less,
    GreaterOrEqual,
    LessOrEqual,
    Equal,
    NotEqual,
    End,
};

struct Token {
    TokenKind kind = TokenKind::End;
    std::size_t begin = 0; // byte positions in the expression text
    std::size_t end = 0;
    double number = 0;
    std::string text; // the literal's text without quotes, or the name
};

// Splits an expression into tokens; throws ExpressionError at the first character it cannot read.
std::vector<Token> tokenize(std::string_view text);

} // namespace kn::report
