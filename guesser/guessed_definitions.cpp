/*
 * Turns a finished guess into text and into name tables. guessedDefinitions runs the writing: it
 * builds each directive with signatureLine and its remark with guessComment, then hands both to
 * appendCommented, which does the wrapping and ending of lines for all of them. surenessOf alone
 * decides how sure a code is, so the remark on a code and the counts of guessSummary agree.
 * namesWithGuess gives the same signatures without going through text. The guess is only read, and
 * the room numbers in it must be valid indexes into its roomNames.
 */
#include "guesser/guessed_definitions.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// Where the comment after a directive starts, when the directive is short.
constexpr size_t commentColumn = 40;
// Of the other layouts that fit, the most a comment names with what each
// loses; the rest are only counted.
constexpr size_t mostAlternativesShown = 3;
// Odds beyond this are written as "over".
constexpr double longestOdds = 1000;
// A guess is "likely" when every other layout that fits is at least this
// many times less likely; else "unsure".
constexpr double likelyOdds = 20;

constexpr char commentStart = '[';

std::string hex(size_t value)
{
    // Enough for "0x", the 16 digits of a 64-bit value and the terminator, 19 characters in all.
    char text[24];
    std::snprintf(text, sizeof text, "0x%zx", value);
    return text;
}

std::string counted(size_t count, std::string_view one, std::string_view many)
{
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// A room name as a comment shows it: a control character, which could end
// the line, becomes "?".
std::string shownName(std::string_view name)
{
    std::string shown(name);
    for (char& c : shown) {
        // The cast keeps bytes of 0x80 and above, which are negative where char is signed, from
        // being taken for control characters.
        if (static_cast<unsigned char>(c) < ' ' || c == '\x7f') {
            c = '?';
        }
    }
    return shown;
}

std::string roomsText(const Guess& guess, const std::vector<uint32_t>& rooms)
{
    std::string text;
    for (uint32_t room : rooms) {
        text += (text.empty() ? "" : ", ") + shownName(guess.roomNames[room]);
    }
    return text;
}

// Appends `text` as comment lines, the first after `first` (a directive
// or nothing), each within longestLine: words go to the next line whole,
// and a word too long for any line is cut.
void appendCommented(std::string& out, std::string first, std::string_view text)
{
    std::string line = std::move(first);
    if (!line.empty()) {
        // Pads to column 40, or by a single space when the directive is already that long: 30
        // characters grow to 40, but 53 grow to 54.
        line.resize(std::max(line.size() + 1, commentColumn), ' ');
    }
    line += commentStart;
    // A first line no longer than this holds no word yet, so ending it would only write an empty
    // comment.
    const size_t lineStart = line.size();
    auto endLine = [&] {
        out += line;
        out += '\n';
        // These three characters are the whole of a fresh continuation line, which is why the test
        // below compares with 3.
        line = std::string(1, commentStart) + "  ";
    };
    size_t at = 0;
    while (at < text.size()) {
        size_t wordEnd = text.find(' ', at);
        if (wordEnd == std::string_view::npos) {
            wordEnd = text.size();
        }
        std::string_view word = text.substr(at, wordEnd - at);
        // For the last word this lands past the end and stops the loop. Two spaces in a row make
        // an empty word, which still adds its space, so the gaps in a room name are kept within a
        // line.
        at = wordEnd + 1;
        // Room for " word" and the line feed.
        while (line.size() + 1 + word.size() + 1 > longestLine) {
            if (line.size() > lineStart && line.size() > 3) {
                endLine();
                continue;
            }
            // Cannot go below zero: the longest directive, with four MSGOFS arguments and a
            // three-digit code, has 53 characters, 55 with its space and comment sign. That leaves
            // 100 - 55 - 2 = 43 characters of the word for this line, the 2 being the space before
            // it and the line feed.
            const size_t fits = longestLine - line.size() - 2;
            line += ' ';
            line += word.substr(0, fits);
            word.remove_prefix(fits);
            endLine();
        }
        line += ' ';
        line += word;
    }
    out += line;
    out += '\n';
}

// Takes the natural logarithm of the odds: 3.0 is written "20 to 1 against", and anything beyond
// about 6.9 "over 1000 to 1 against".
std::string oddsText(double lnOdds)
{
    const double odds = std::exp(lnOdds);
    // Tested before rounding, because a large loss makes exp return infinity, which lround cannot
    // turn into a number.
    if (odds > longestOdds) {
        return "over " + std::to_string(static_cast<long>(longestOdds)) + " to 1 against";
    }
    // A loss below zero would give odds under one; these are shown as "1 to 1 against".
    return std::to_string(std::lround(std::max(odds, 1.0))) + " to 1 against";
}

// Why the chosen layout beats another that also fits, in the terms that
// weigh most: "(NUM, NUM), naming 10 fewer messages, over 1000 to 1
// against".
std::string lossText(const Alternative& alternative)
{
    std::string text = layoutText(alternative.layout) + ", ";
    // The counts are differences from the chosen layout, so a negative one is something the
    // alternative loses. Lost offsets are told only when the number of messages named does not
    // drop; with both negative, the messages alone are mentioned.
    if (alternative.messagesNamed < 0) {
        text += "naming " + std::to_string(-alternative.messagesNamed) + " fewer " +
                (alternative.messagesNamed == -1 ? "message" : "messages") + ", ";
    } else if (alternative.messageOffsets < 0) {
        text += "reading " + counted(static_cast<size_t>(-alternative.messageOffsets), "message offset",
                                     "message offsets") +
                " as numbers, ";
    }
    if (alternative.uncalledStarts > 0) {
        text += "starting " + counted(static_cast<size_t>(alternative.uncalledStarts), "sequence", "sequences") +
                " no script calls, ";
    }
    return text + oddsText(alternative.scoreLoss);
}

// Lists the set in order of id, so layouts with fewer arguments come first: ids 0 and 3 give "(),
// (NUM, NUM)". An empty set gives an empty text.
std::string layoutsText(LayoutSet layouts)
{
    std::string text;
    for (LayoutId id = 0; id < layoutCount; ++id) {
        if ((layouts & setOf(id)) != 0) {
            text += (text.empty() ? "" : ", ") + layoutText(id);
        }
    }
    return text;
}

}  // namespace

std::string guessComment(const CodeGuess& code, const Guess& guess)
{
    std::string text(surenessWord(surenessOf(code)));
    if (!code.evidence) {
        text += ": no room read whole reads it; the layout that reads the most of the rest";
    } else {
        text += ": read " + counted(code.records, "time", "times") + " in " + counted(code.rooms, "room", "rooms");
        if (code.messagesNamed > 0) {
            text += ", naming " + counted(code.messagesNamed, "message", "messages");
        }
        if (code.certain) {
            text += "; no other layout reads them all";
        } else if (code.alsoFit == 0 && code.notRuledOut == 0) {
            // A code in this state is called "likely", not "certain": surenessOf finds no
            // alternative that comes too close, as there is none.
            text += "; no other layout reads them all, but only one room rules some out";
        }
    }
    if (code.alsoFit != 0) {
        text += "; also fits: ";
        size_t shown = 0;
        for (const Alternative& alternative : code.alternatives) {
            // The count goes up before the separator is chosen, so it is 1 for the first
            // alternative, which gets no "; ". Of five alternatives three are written out, and the
            // line ends in "; and 2 more".
            if (shown++ < mostAlternativesShown) {
                text += (shown > 1 ? "; " : "") + lossText(alternative);
            }
        }
        if (code.alternatives.size() > mostAlternativesShown) {
            text += "; and " + std::to_string(code.alternatives.size() - mostAlternativesShown) + " more";
        }
    }
    if (code.notRuledOut != 0) {
        text += "; not ruled out: " + layoutsText(code.notRuledOut);
    }
    for (const Disagreement& disagreement : code.disagreements) {
        text += "; " + shownName(guess.roomNames[disagreement.room]) + " disagrees (it reads whole with " +
                layoutsText(disagreement.wouldFit) + ")";
    }
    return text;
}

namespace {

std::string_view faultText(ReadingFault fault)
{
    // There is no default case, so that a compiler can warn when a fault is added without a text.
    // None gives an empty text.
    switch (fault) {
    case ReadingFault::InvalidCode:
        return "a byte that is no action code where a code must be";
    case ReadingFault::RecordCutOff:
        return "an action whose arguments run past the area";
    case ReadingFault::NoMessage:
        return "a message offset that names no message";
    case ReadingFault::CallMidSequence:
        return "a script calls an offset inside a sequence";
    case ReadingFault::Unended:
        return "the area ends inside a sequence";
    case ReadingFault::None:
        break;
    }
    return "";
}

// Code 18 with layout 4, for instance, gives "#action action18(MSGOFS, NUM) 18".
std::string signatureLine(const CodeGuess& code)
{
    return "#action " + placeholderName(code.code) + layoutText(code.layout) + " " + std::to_string(code.code);
}

}  // namespace

Sureness surenessOf(const CodeGuess& code)
{
    // Comes before the test of certain, so a code without evidence is unsure whatever its other
    // fields say.
    if (!code.evidence) {
        return Sureness::Unsure;
    }
    if (code.certain) {
        return Sureness::Certain;
    }
    // One undecided layout is enough to make the guess unsure, since no odds are known for it. The
    // losses are logarithms: 3.0 is about 20.1 to 1 and passes, 2.9 is about 18.2 to 1 and does
    // not.
    const bool likely = code.notRuledOut == 0 &&
                        std::all_of(code.alternatives.begin(), code.alternatives.end(), [](const Alternative& a) {
                            return std::exp(a.scoreLoss) >= likelyOdds;
                        });
    return likely ? Sureness::Likely : Sureness::Unsure;
}

std::string_view surenessWord(Sureness sureness)
{
    switch (sureness) {
    case Sureness::Certain:
        return "certain";
    case Sureness::Likely:
        return "likely";
    case Sureness::Unsure:
        break;
    }
    return "unsure";
}

std::string guessSummary(const Guess& guess)
{
    // Indexed by the value of Sureness, so surenessKinds must match the number of its values, and
    // their order is the order of the words in the summary.
    std::array<size_t, surenessKinds> counts{};
    for (const CodeGuess& code : guess.codes) {
        ++counts[static_cast<size_t>(surenessOf(code))];
    }
    std::string text = counted(guess.codes.size(), "action", "actions") + " guessed";
    if (guess.codes.empty()) {
        return text;
    }
    text += ":";
    for (size_t kind = 0; kind < surenessKinds; ++kind) {
        text += (kind == 0 ? " " : ", ") + std::to_string(counts[kind]) + " " +
                std::string(surenessWord(static_cast<Sureness>(kind)));
    }
    return text;
}

// The code is part of the name, so no two guessed codes share one.
std::string placeholderName(uint8_t code)
{
    return "action" + std::to_string(code);
}

std::string guessedDefinitions(const Guess& guess)
{
    std::string out;
    std::vector<uint32_t> all(guess.roomNames.size());
    for (uint32_t room = 0; room < all.size(); ++room) {
        all[room] = room;
    }
    // With an empty directive the comment sign stands in the first column and no padding is added.
    appendCommented(out, "",
                    "Action signatures guessed by guessdefs from " +
                        counted(guess.roomNames.size(), "room", "rooms") + ": " + roomsText(guess, all));
    appendCommented(out, "",
                    "Rename an action by changing its name, the word before the \"(\"; keep its types and its "
                    "code. NUM stands for every one-byte argument: the bytes cannot tell a number from a "
                    "variable or an object, so write VAR or OBJECT where you know better.");
    for (const LeftOut& left : guess.leftOut) {
        appendCommented(out, "",
                        shownName(guess.roomNames[left.room]) + " is not read whole, and counts only where it " +
                            "agrees: at offset " + hex(left.offset) + " of its action area, " +
                            std::string(faultText(left.fault)) + ".");
    }
    if (guess.codes.empty()) {
        appendCommented(out, "", "No action to guess: the rooms call none that GAMEDEFS does not give.");
    }
    for (const CodeGuess& code : guess.codes) {
        appendCommented(out, signatureLine(code), guessComment(code, guess));
    }
    return out;
}

std::string definitionsWithGuess(const Guess& guess, std::string_view existing)
{
    // Plain joining is enough: the guessed text ends in a line feed even when no code was guessed,
    // so the first existing line stays a line of its own.
    return guessedDefinitions(guess) + std::string(existing);
}

NameTables namesWithGuess(const Guess& guess, const NameTables& given)
{
    NameTables names = given;
    for (const CodeGuess& code : guess.codes) {
        // Uses the same name and layout as signatureLine does, and must go on doing so for the
        // tables to match the written file. Codes that were not guessed keep what the given tables
        // say.
        names.actions[code.code] = ActionSignature{placeholderName(code.code), argumentsOf(code.layout)};
    }
    return names;
}
