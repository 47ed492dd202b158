/*
 * Turns expression text into a token list that ends in one End token. Blanks between tokens are
 * skipped. Each token records its byte range, so the parser can quote positions and rebuild
 * argument text. The first unreadable character, unclosed quote or overlarge number throws, with a
 * 1-based position.
 */
#include "toolkit/report/expression_lexer.h"

#include "toolkit/report/expression.h"

#include <charconv>

namespace kn::report {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isNameStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool isNamePart(char c) {
    return isNameStart(c) || isDigit(c);
}

class Lexer {
public:
    explicit Lexer(std::string_view text) : text_(text) {}

    // The End token is kept so the parser can always peek one token ahead.
    std::vector<Token> run() {
        std::vector<Token> tokens;
        while (true) {
            while (pos_ < text_.size() && isBlank(text_[pos_])) {
                ++pos_;
            }
            Token token = next();
            const bool end = token.kind == TokenKind::End;
            tokens.push_back(std::move(token));
            if (end) {
                return tokens;
            }
        }
    }

private:
    static bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

    // begin and end are byte offsets. End gets an empty range at the text's size, so messages
    // about it name one past the last character.
    Token make(TokenKind kind, std::size_t length) {
        Token token{kind, pos_, pos_ + length, 0, {}};
        pos_ += length;
        return token;
    }

    Token next() {
        if (pos_ >= text_.size()) {
            return make(TokenKind::End, 0);
        }
        const char c = text_[pos_];
        const char following = pos_ + 1 < text_.size() ? text_[pos_ + 1] : '\0';
        switch (c) {
        case '.':
            return make(TokenKind::Dot, 1);
        case ',':
            return make(TokenKind::Comma, 1);
        case '(':
            return make(TokenKind::OpenParen, 1);
        case ')':
            return make(TokenKind::CloseParen, 1);
        case '+':
            return make(TokenKind::Plus, 1);
        case '-':
            // A minus is always its own token: numbers carry no sign, and the parser builds
            // negation.
            return make(TokenKind::Minus, 1);
        case '*':
            return make(TokenKind::Star, 1);
        case '/':
            return make(TokenKind::Slash, 1);
        case '=':
            return make(TokenKind::Equal, 1);
        case '>':
            return following == '=' ? make(TokenKind::GreaterOrEqual, 2) : make(TokenKind::Greater, 1);
        case '<':
            if (following == '=') {
                return make(TokenKind::LessOrEqual, 2);
            }
            // <> is the not-equal operator, besides <= and <.
            return following == '>' ? make(TokenKind::NotEqual, 2) : make(TokenKind::Less, 1);
        case '\'':
            return textLiteral();
        default:
            break;
        }
        if (isDigit(c)) {
            return numberLiteral();
        }
        // Names are ASCII letters, digits and underscores and never start with a digit. Any other
        // byte, including one of a UTF-8 character outside quotes, falls to the error below.
        if (isNameStart(c)) {
            std::size_t end = pos_;
            while (end < text_.size() && isNamePart(text_[end])) {
                ++end;
            }
            Token token = make(TokenKind::Name, end - pos_);
            token.text = text_.substr(token.begin, token.end - token.begin);
            return token;
        }
        throw ExpressionError("Unexpected character at position " + std::to_string(pos_ + 1));
    }

    // Quotes inside a literal are doubled: 'It''s'.
    Token textLiteral() {
        // begin stays at the opening quote and end moves past the closing one, while text keeps
        // only the unescaped contents.
        Token token{TokenKind::Text, pos_, pos_, 0, {}};
        std::size_t at = pos_ + 1;
        while (true) {
            if (at >= text_.size()) {
                throw ExpressionError("Text at position " + std::to_string(pos_ + 1) + " has no closing quote");
            }
            if (text_[at] == '\'') {
                if (at + 1 < text_.size() && text_[at + 1] == '\'') {
                    token.text += '\'';
                    at += 2;
                    continue;
                }
                break;
            }
            token.text += text_[at++];
        }
        pos_ = at + 1;
        token.end = pos_;
        return token;
    }

    Token numberLiteral() {
        std::size_t end = pos_;
        while (end < text_.size() && isDigit(text_[end])) {
            ++end;
        }
        // A dot joins the number only when a digit follows, so "3." lexes as 3 and then a Dot
        // token.
        if (end + 1 < text_.size() && text_[end] == '.' && isDigit(text_[end + 1])) {
            ++end;
            while (end < text_.size() && isDigit(text_[end])) {
                ++end;
            }
        }
        Token token = make(TokenKind::Number, end - pos_);
        // from_chars reads the plain decimal digits; a value beyond the range of double fails with
        // an error code and is reported as too large.
        if (std::from_chars(text_.data() + token.begin, text_.data() + token.end, token.number).ec != std::errc()) {
            throw ExpressionError("Number at position " + std::to_string(token.begin + 1) + " is too large");
        }
        return token;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

} // namespace

std::vector<Token> tokenize(std::string_view text) {
    return Lexer(text).run();
}

} // namespace kn::report
