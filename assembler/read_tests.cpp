/*
 * Parses the single line that opens a test into its form, its bytes and its condition list.
 * readTestHeader makes up to two passes, first with the printed spellings and then with any, and
 * in each pass posn and said are tried before plain conditions. The attempts run on copies of the
 * text, and the caller's position moves only when the whole line has been read. Names are matched
 * by tryNames, whose callbacks accept a name only if what comes after it reads as well.
 */
#include "assembler/read_tests.h"

#include <string>

#include "assembler/read_names.h"
#include "lister/nesting.h"
#include "lister/script_elements.h"

namespace {

// Both comparisons, "==" and "!=", begin with one of these two characters.
constexpr std::string_view comparisonStart = "=!";
constexpr std::string_view firstWordEnd = ",";
constexpr std::string_view secondWordEnd = ")";
// The highest opcode of a test that calls an action: a posn test's first
// byte in the Idle script, a said test's first word in the Input script.
constexpr uint8_t lastTestOpcode = opConditionCall - 1;

// Appends two bytes for each condition and stops before the closing ")", which is left to the
// caller. If v5 names variable 5, "v5!=1" adds 5 and then 1 with notEqualBit set. At least one
// condition is required, so the empty list is handled in readConditionTest.
bool readConditions(ListingText& text, const ListingNames& names, Spellings spellings,
                    std::vector<uint8_t>& conditions, Failure& failure)
{
    for (;;) {
        bool found = tryNames(text, names.variables, comparisonStart, anywhere, spellings, [&](const NameEntry& entry,
                                                                          const ListingText& after) {
            ListingText rest = after;
            bool notEqual = skipWord(rest, "!=");
            if (!notEqual && !skipWord(rest, "==")) {
                return fail(failure, rest, "expected \"==\" or \"!=\"; found " + foundAt(rest));
            }
            uint8_t value = 0;
            // The limit keeps the value within 0 to 127, so that the comparison can share its
            // byte.
            if (!readNumber(rest, conditionValueMask, "a condition's value", value, failure)) {
                return false;
            }
            // Only looked at, on a copy: the loop below consumes the "&&", and the caller consumes
            // the ")".
            ListingText next = rest;
            skipBlanks(next);
            if (!startsWith(next, "&&") && !startsWith(next, ")")) {
                return fail(failure, next, "expected \"&&\" or \")\" after the condition; found " + foundAt(next));
            }
            // One name may stand for several numbers. The first that is not the list's end mark is
            // taken, since that number stored as a variable would cut the list short.
            for (uint8_t variable : numbersOf(names.variables, entry, spellings)) {
                if (variable != conditionListEnd) {
                    conditions.push_back(variable);
                    conditions.push_back(static_cast<uint8_t>(value | (notEqual ? notEqualBit : 0)));
                    text = rest;
                    return true;
                }
            }
            // The text has not moved since the name began, so past the blanks the message points
            // at the name itself.
            ListingText name = text;
            skipBlanks(name);
            return fail(failure, name, "variable " + std::to_string(conditionListEnd) +
                                           " cannot be tested: its number ends a condition list");
        });
        if (!found) {
            return failUnknownName(failure, text, names.variables, comparisonStart, "variable");
        }
        if (!skipToken(text, "&&")) {
            return true;
        }
    }
}

// What follows a posn or said test: conditions after "&&", then ") {".
bool readTestEnd(ListingText& text, const ListingNames& names, Spellings spellings, std::vector<uint8_t>& conditions,
                 Failure& failure)
{
    // Without "&&" the conditions stay as they were, so a posn or said test may come with none.
    if (skipToken(text, "&&") && !readConditions(text, names, spellings, conditions, failure)) {
        return false;
    }
    if (!skipToken(text, ")") || !skipToken(text, "{")) {
        // Skipping the blanks makes the message point at the sign that does not fit, not at the
        // space before it.
        skipBlanks(text);
        return fail(failure, text, "expected \") {\" to end the test; found " + foundAt(text));
    }
    if (!finishLine(text)) {
        skipBlanks(text);
        return fail(failure, text, "expected the end of the line after \"{\"; found " + foundAt(text));
    }
    return true;
}

bool readPosition(ListingText& text, ScriptKind script, const ListingNames& names, Spellings spellings,
                  TestHeader& header, Failure& failure)
{
    for (size_t i = 0; i < positionBytes; ++i) {
        if (i > 0 && !skipToken(text, ",")) {
            skipBlanks(text);
            return fail(failure, text, "expected \",\" and the next of four posn numbers; found " + foundAt(text));
        }
        bool opcode = script == ScriptKind::Idle && i == 0;
        // Kept from before the number, because by the time its value is checked the text has
        // already passed it.
        ListingText at = text;
        if (!readNumber(text, UINT8_MAX, "a posn number", header.bytes[i], failure)) {
            return false;
        }
        // The limit holds for the first number of an Idle test alone: 250 passes there and 251 is
        // refused, while in the Input script each of the four may go up to 255.
        if (opcode && header.bytes[i] > lastTestOpcode) {
            skipBlanks(at);
            return fail(failure, at,
                        "in the Idle script the first posn number is the test's opcode, at most " +
                            std::to_string(lastTestOpcode) + "; found " + std::to_string(header.bytes[i]));
        }
    }
    if (!skipToken(text, ")")) {
        skipBlanks(text);
        return fail(failure, text, "expected \")\" after the four posn numbers; found " + foundAt(text));
    }
    header.form = TestForm::Position;
    return readTestEnd(text, names, spellings, header.conditions, failure);
}

bool readSaid(ListingText& text, const ListingNames& names, Spellings spellings, TestHeader& header,
              Failure& failure)
{
    // Carries the position after the "{" out of the inner callback, while text stays at the first
    // word for the messages.
    ListingText end = text;
    bool found = tryNames(text, names.firstWords, firstWordEnd, anywhere, spellings, [&](const NameEntry& first,
                                                                                        const ListingText& after) {
        uint8_t firstWord = 0;
        bool opcode = false;
        // A word may have several codes, and the first that can be an opcode is used: with codes
        // 251 and 12 it is 12. The check runs for the Idle script too, although readTest refuses
        // the test there.
        for (uint8_t code : numbersOf(names.firstWords, first, spellings)) {
            if (code <= lastTestOpcode) {
                firstWord = code;
                opcode = true;
                break;
            }
        }
        if (!opcode) {
            return fail(failure, text, "the word " + quoted(textOf(names.firstWords, first)) + " has code " +
                                           std::to_string(numbersOf(names.firstWords, first, spellings)[0]) +
                                           ", but a said test's first word is its opcode, at most " +
                                           std::to_string(lastTestOpcode));
        }
        ListingText second = after;
        second.bytes.skip(1);  // the ","
        bool secondFound = tryNames(second, names.secondWords, secondWordEnd, anywhere, spellings, [&](const NameEntry& entry,
                                                                                   const ListingText& close) {
            ListingText rest = close;
            rest.bytes.skip(1);  // the ")"
            // A fresh list for each try, so conditions from a reading that failed later in the
            // line never reach the header.
            std::vector<uint8_t> conditions;
            if (!readTestEnd(rest, names, spellings, conditions, failure)) {
                return false;
            }
            // Written only after the rest of the line has been read. The second word is an operand
            // without the opcode limit, so its first code will do.
            header.bytes = {firstWord, numbersOf(names.secondWords, entry, spellings)[0]};
            header.conditions = std::move(conditions);
            end = rest;
            return true;
        });
        // A false result here also rejects the first word, as the two words have to fit the line
        // together.
        return secondFound || failUnknownName(failure, second, names.secondWords, secondWordEnd, "word");
    });
    if (!found) {
        return failUnknownName(failure, text, names.firstWords, firstWordEnd, "word");
    }
    header.form = TestForm::Said;
    text = end;
    return true;
}

bool readConditionTest(ListingText& text, const ListingNames& names, Spellings spellings, TestHeader& header,
                       Failure& failure)
{
    header.form = TestForm::Conditions;
    // Tried on a copy, so that without a ")" the conditions are read from the same place.
    ListingText empty = text;
    if (skipToken(empty, ")")) {
        text = empty;
        if (!skipToken(text, "{")) {
            skipBlanks(text);
            return fail(failure, text, "expected \"{\" to end the test; found " + foundAt(text));
        }
        if (!finishLine(text)) {
            skipBlanks(text);
            return fail(failure, text, "expected the end of the line after \"{\"; found " + foundAt(text));
        }
        return true;
    }
    if (!readConditions(text, names, spellings, header.conditions, failure)) {
        return false;
    }
    // readConditions has used up every "&&", so only ") {" and the end of the line are left to
    // check.
    return readTestEnd(text, names, spellings, header.conditions, failure);
}

}  // namespace

namespace {

bool readTestHeaderAs(ListingText& text, ScriptKind script, const ListingNames& names, Spellings spellings,
                      TestHeader& header, Failure& failure)
{
    if (!skipToken(text, "if") || !skipToken(text, "(")) {
        return fail(failure, text, "expected \"if (\"; found " + foundAt(text));
    }
    // A variable's name may itself start like posn( or said(: when the
    // test does not read as one, it is read as conditions.
    for (std::string_view test : {"posn", "said"}) {
        ListingText attempt = text;
        if (!skipToken(attempt, test) || !skipToken(attempt, "(")) {
            continue;
        }
        // Each reading has its own failure and header, so a failed try leaves no trace in the
        // caller's.
        Failure testFailure;
        TestHeader read;
        bool readOk = test == "posn" ? readPosition(attempt, script, names, spellings, read, testFailure)
                                     : readSaid(attempt, names, spellings, read, testFailure);
        if (readOk) {
            header = std::move(read);
            text = attempt;
            return true;
        }
        // Starts again right after "if (", so that "posn(" or "said(" can be read as the beginning
        // of a name.
        ListingText conditions = text;
        TestHeader asConditions;
        Failure ignored;
        if (readConditionTest(conditions, names, spellings, asConditions, ignored)) {
            header = std::move(asConditions);
            text = conditions;
            return true;
        }
        // When neither reading fits, the reason given is the one from the posn or said reading;
        // the other is dropped.
        failure = testFailure;
        return false;
    }
    return readConditionTest(text, names, spellings, header, failure);
}

}  // namespace

bool readTestHeader(ListingText& text, ScriptKind script, const ListingNames& names, TestHeader& header,
                    Failure& failure)
{
    // The printed spellings go first, so a line that reads with them is never given another
    // meaning by a looser spelling.
    for (Spellings spellings : {Spellings::Printed, Spellings::Any}) {
        ListingText attempt = text;
        header = {};
        // fail keeps the first reason it is given, so without this reset the second pass could not
        // report its own. A line that fails twice is reported with the reason from the second
        // pass.
        failure = {};
        if (readTestHeaderAs(attempt, script, names, spellings, header, failure)) {
            text = attempt;
            return true;
        }
    }
    return false;
}
