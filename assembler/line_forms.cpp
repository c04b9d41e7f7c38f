/*
 * Classifies the line at the reading position by its first bytes. skipToStatement must come first,
 * because lineForm switches on the very first byte and an indented line would come out as Other.
 * damageDescribed then puts into words a line that lineForm found to be Damage. Only
 * skipToStatement moves the caller's position.
 */
#include "assembler/line_forms.h"

namespace {

constexpr std::string_view errorLine = "Error: ";
constexpr std::string_view invalidActionLine = "; Invalid action ";
constexpr std::string_view warningLine = "; Warning: ";

// Whether the rest of the line is `words`, spaced as a user may space them.
bool lineIs(const ListingText& text, std::initializer_list<std::string_view> words)
{
    // The tokens are passed on a copy, so even a match leaves the caller's position where it was.
    ListingText at = text;
    for (std::string_view word : words) {
        if (!skipToken(at, word)) {
            return false;
        }
    }
    // Only blanks may follow the last token, so "} else { x" is not an Else line.
    return finishLine(at);
}

}  // namespace

void skipToStatement(ListingText& text)
{
    std::span<const uint8_t> rest = restOf(text);
    size_t at = 0;
    size_t lineStart = text.lineStart;
    for (;;) {
        at += blanksAhead(rest.subspan(at));
        // A carriage return belongs to the line end only when a line feed follows. Otherwise the
        // loop stops in front of it and leaves it for the statement.
        size_t lineEnd = at < rest.size() && rest[at] == carriageReturn ? at + 1 : at;
        if (lineEnd >= rest.size() || rest[lineEnd] != lineFeed) {
            break;
        }
        at = lineEnd + 1;
        text.line += 1;
        // The reader itself moves only after the loop, so pos + at is the next line's absolute
        // start. For two blanks, a line feed, a tab and "if" read from 0, lineStart becomes 3 and
        // at ends at 4, which is column 2.
        lineStart = text.bytes.pos + at;
    }
    text.bytes.skip(at);
    text.lineStart = lineStart;
}

LineForm lineForm(const ListingText& text)
{
    std::span<const uint8_t> rest = restOf(text);
    if (rest.empty()) {
        return LineForm::End;
    }
    // Most lines are action lines: the first byte tells nearly every line
    // from them at once.
    switch (rest[0]) {
    case ';':
        if (lineIs(text, {idleBanner})) {
            return LineForm::IdleBanner;
        }
        if (lineIs(text, {inputBanner})) {
            return LineForm::InputBanner;
        }
        if (startsWith(rest, invalidActionLine) || startsWith(rest, warningLine)) {
            return LineForm::Damage;
        }
        break;
    case 'E':
        if (startsWith(rest, errorLine)) {
            return LineForm::Damage;
        }
        break;
    case '}':
        if (lineIs(text, {"}"})) {
            return LineForm::Close;
        }
        if (lineIs(text, {"}", "else", "{"})) {
            return LineForm::Else;
        }
        break;
    case '{':
        if (lineIs(text, {"{"})) {
            return LineForm::Brace;
        }
        break;
    case 'i': {
        if (lineIs(text, {"ignore", "{"})) {
            return LineForm::Ignore;
        }
        ListingText test = text;
        // Only the opening is matched, since the condition follows on the same line; "if(" passes
        // as well.
        if (skipToken(test, "if") && skipToken(test, "(")) {
            return LineForm::Test;
        }
        break;
    }
    case 'r':
        if (lineIs(text, {"return", "(", ")", ";"})) {
            return LineForm::Return;
        }
        break;
    default:
        break;
    }
    return LineForm::Other;
}

std::string_view damageDescribed(const ListingText& text)
{
    if (startsWith(text, invalidActionLine)) {
        return "an action code the game does not run";
    }
    if (startsWith(text, warningLine)) {
        return "an action sequence without its end byte";
    }
    if (startsWith(text, "Error: command FD")) {
        return "opcode 253 in the Idle script";
    }
    if (startsWith(text, "Error: got past the end")) {
        return "a script without its return";
    }
    // What is left for a Damage line is one starting with "Error: " that neither prefix above
    // matched.
    return "data that ended inside an element";
}
