#pragma once
// Splits one text into tokens, the way the definitions file is read: a line
// into a keyword and its arguments, an action signature into its pieces.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The character sets that shape the tokens.
struct TokenSets {
    std::string_view end;    // completes a token (every one is also a skip)
    std::string_view skip;   // passed over between tokens
    std::string_view open;   // inside a token, starts a group
    std::string_view close;  // inside a group, ends it
};

// Carriage return, line feed and "[" end the text, except inside a group.
// So "[" outside parentheses starts a comment that runs to the end of line.
constexpr std::string_view tokenTerminators = "\r\n[";

// Splits `text` into at most `limit` tokens. A zero byte ends the text.
// Tokens are runs of characters between skip characters; an open character
// in a token starts a group in which every character (blanks, terminators,
// further open characters) belongs to the token until the first close
// character, after which the token goes on. Groups do not nest. Once `limit`
// tokens exist, the text ends where a further token would start.
std::vector<std::string> tokenize(std::string_view text, const TokenSets& sets, size_t limit);
