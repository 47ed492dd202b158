/*
 * Reads, writes and moves A1-style cell references, with columns counted in base 26 without a zero
 * digit. shiftFormula walks a formula once, copies quoted texts unchanged, and asks referenceAt at
 * each position that does not follow a name character; each reference it finds is moved and
 * rebuilt through makeReference.
 */
#include "reporter/export/cell_reference.h"

#include <cctype>
#include <charconv>

namespace kn {

namespace {

// The sheet's limits: anything beyond them is no reference, or #REF! after a shift.
constexpr long kLastRow = 1048576;
constexpr long kLastColumn = 16384; // XFD

bool isLetter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// A character that continues a name, so a reference cannot begin or end next to it.
bool continuesName(char c) {
    return isLetter(c) || isDigit(c) || c == '_' || c == '.';
}

// A reference at the start of the text: [$]letters[$]digits, with its length; 0 when there is none.
struct FoundReference {
    std::size_t length = 0;
    bool absoluteColumn = false;
    bool absoluteRow = false;
    CellPosition position;
};

FoundReference referenceAt(std::string_view text) {
    FoundReference found;
    std::size_t i = 0;
    found.absoluteColumn = i < text.size() && text[i] == '$';
    i += found.absoluteColumn ? 1 : 0;
    const std::size_t letters = i;
    // Up to four letters are read so that a longer run, such as the start of a sheet name, is
    // rejected rather than taken as a three-letter column.
    for (; i < text.size() && isLetter(text[i]) && i - letters < 4; ++i) {
        found.position.column =
            found.position.column * 26 + (std::toupper(static_cast<unsigned char>(text[i])) - 'A' + 1);
    }
    if (i == letters || i - letters > 3) {
        return {};
    }
    found.absoluteRow = i < text.size() && text[i] == '$';
    i += found.absoluteRow ? 1 : 0;
    const std::size_t digits = i;
    for (; i < text.size() && isDigit(text[i]); ++i) {
    }
    // Digits followed by a letter, digit, underscore, dot or '(' belong to a name or a function
    // such as LOG10(, so nothing is found.
    if (i == digits || (i < text.size() && (continuesName(text[i]) || text[i] == '('))) {
        return {};
    }
    // A digit run too long for long leaves row at 0, which the range check then rejects.
    std::from_chars(text.data() + digits, text.data() + i, found.position.row);
    if (found.position.row < 1 || found.position.row > kLastRow || found.position.column > kLastColumn) {
        return {};
    }
    found.length = i;
    return found;
}

} // namespace

CellPosition parseReference(std::string_view reference) {
    CellPosition position;
    std::size_t i = 0;
    // Only upper-case letters count and no '$' is skipped; AB12 gives column 1*26+2 = 28 and row
    // 12.
    for (; i < reference.size() && reference[i] >= 'A' && reference[i] <= 'Z'; ++i) {
        position.column = position.column * 26 + (reference[i] - 'A' + 1);
    }
    std::from_chars(reference.data() + i, reference.data() + reference.size(), position.row);
    return position;
}

std::string makeReference(long row, long column) {
    std::string letters;
    // For column 28, (27 % 26) gives B, then c becomes 1 and gives A, so the result is AB; column
    // 0 gives no letters.
    for (long c = column; c > 0; c = (c - 1) / 26) {
        letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
    }
    return letters + std::to_string(row);
}

std::string shiftFormula(std::string_view formula, long rows, long columns) {
    std::string shifted;
    shifted.reserve(formula.size());
    for (std::size_t i = 0; i < formula.size();) {
        const char c = formula[i];
        if (c == '"' || c == '\'') { // a text, or a quoted sheet name; a doubled quote stays inside
            std::size_t end = i + 1;
            while (end < formula.size() &&
                   !(formula[end] == c && (end + 1 >= formula.size() || formula[end + 1] != c))) {
                // A doubled quote is skipped as a pair, so 'it''s' ends at its last quote; an
                // unterminated text runs to the end.
                end += formula[end] == c ? 2 : 1;
            }
            end = std::min(end + 1, formula.size());
            shifted.append(formula.substr(i, end - i));
            i = end;
            continue;
        }
        const FoundReference found =
            i > 0 && continuesName(formula[i - 1]) ? FoundReference{} : referenceAt(formula.substr(i));
        if (found.length == 0) {
            shifted += c;
            ++i;
            continue;
        }
        const long row = found.position.row + (found.absoluteRow ? 0 : rows);
        const long column = found.position.column + (found.absoluteColumn ? 0 : columns);
        if (row < 1 || row > kLastRow || column < 1 || column > kLastColumn) {
            shifted += "#REF!";
        } else {
            const std::string reference = makeReference(row, column);
            // A1 moved one row and one column gives B2, B$2 gives C$2, and $A$1 stays. The split
            // at the first digit puts each $ back before its own part.
            const std::size_t digits = reference.find_first_of("0123456789");
            shifted += found.absoluteColumn ? "$" : "";
            shifted.append(reference, 0, digits);
            shifted += found.absoluteRow ? "$" : "";
            shifted.append(reference, digits);
        }
        i += found.length;
    }
    return shifted;
}

} // namespace kn
