#include "lister/definitions/tokenize.h"

namespace {

enum class TokenState {
    Between,  // passing over skip characters
    InToken,  // ends at an end character
    InGroup,  // ends at a close character, back in the token
};

bool contains(std::string_view set, char c)
{
    return set.find(c) != std::string_view::npos;
}

}  // namespace

std::vector<std::string> tokenize(std::string_view text, const TokenSets& sets, size_t limit)
{
    std::vector<std::string> tokens;
    TokenState state = TokenState::Between;
    for (char c : text) {
        if (c == '\0' || (state != TokenState::InGroup && contains(tokenTerminators, c))) {
            break;
        }
        switch (state) {
        case TokenState::Between:
            if (contains(sets.skip, c)) {
                break;
            }
            if (tokens.size() == limit) {
                return tokens;
            }
            // The character that starts a token is the token's first.
            tokens.emplace_back();
            state = TokenState::InToken;
            [[fallthrough]];
        case TokenState::InToken:
            if (contains(sets.open, c)) {
                tokens.back() += c;
                state = TokenState::InGroup;
            } else if (contains(sets.end, c)) {
                state = TokenState::Between;
            } else {
                tokens.back() += c;
            }
            break;
        case TokenState::InGroup:
            tokens.back() += c;
            if (contains(sets.close, c)) {
                state = TokenState::InToken;
            }
            break;
        }
    }
    return tokens;
}
