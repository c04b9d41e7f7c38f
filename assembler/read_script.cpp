/*
 * Turns the lines of one script into a flat vector of statements, keeping the nesting in a stack
 * of open block indexes. readScript looks at the form of each line and hands it to one routine,
 * which has to move the reader past that line or the loop would meet it again. Statements refer to
 * each other, to conditions and to action lines by index. Most mistakes are added as errors while
 * the statement is still recorded, so that the lines after it are judged in the right nesting.
 * finishScript then checks how the script ended.
 */
#include "assembler/read_script.h"

#include <optional>
#include <string>
#include <vector>

#include "assembler/line_forms.h"
#include "assembler/read_actions.h"
#include "assembler/read_tests.h"
#include "lister/actions.h"
#include "lister/script_elements.h"

namespace {

// The order has to follow the values of ScriptKind, because finishScript uses the kind as the
// index.
constexpr std::string_view scriptNames[scriptKinds] = {"Idle script", "Input script"};

// lineForm reads the closing lines, "{", "ignore {" and "return();" whole,
// so their routines only pass the line.

struct ScriptReading {
    ListingReader& reader;
    ScriptKind kind;
    ParsedScript& script;
    std::vector<size_t> open;         // per open block: the statement that opened it
    std::vector<size_t> markerCalls;  // calls that may still carry a marker, the nearest last
    bool returned = false;
    bool followReported = false;
};

std::string lineNumber(size_t line)
{
    return "line " + std::to_string(line);
}

// Returns an index and not a reference, because a later push_back may move the statements in
// memory.
size_t addStatement(ScriptReading& reading, Statement statement)
{
    reading.script.statements.push_back(statement);
    return reading.script.statements.size() - 1;
}

// Empty before the first statement. Lines that add no statement, such as damage lines, do not
// change the answer, so closings are judged as if those lines were absent.
std::optional<StatementKind> lastKind(const ScriptReading& reading)
{
    const std::vector<Statement>& statements = reading.script.statements;
    if (statements.empty()) {
        return std::nullopt;
    }
    return statements.back().kind;
}

// All statements share one condition vector. The start has to be taken before the insert: with 6
// bytes already there, two conditions of two bytes each give start 6 and length 4. hasConditions
// is set for an empty list too, which is what tells "if () {" from "ignore {".
void addConditions(ScriptReading& reading, Statement& statement, const std::vector<uint8_t>& conditions)
{
    statement.hasConditions = true;
    statement.conditionsStart = static_cast<uint32_t>(reading.script.conditions.size());
    statement.conditionsLength = static_cast<uint32_t>(conditions.size());
    reading.script.conditions.insert(reading.script.conditions.end(), conditions.begin(), conditions.end());
}

// The form of the next statement's line; nothing is read.
LineForm nextForm(const ListingReader& reader)
{
    ListingText next = reader.text;
    skipToStatement(next);
    return lineForm(next);
}

// The lines scriptlist prints for damaged bytes describe bytes that no
// listing line stands for; without them the room is the sound one.
void refuseDamage(ListingReader& reader)
{
    // The error comes before skipLine, since both its place and the quoted damage are read at the
    // current position.
    addError(reader, placeOf(reader.text),
             "this line describes damaged bytes (" + std::string(damageDescribed(reader.text)) +
                 "); remove the line and scriptasm writes the room in its sound form");
    skipLine(reader.text);
}

// Whether the lines after an Idle "if (conditions) {" make it an action
// call: action lines, or "}" at once.
bool actionLinesFollow(const ListingReader& reader)
{
    LineForm next = nextForm(reader);
    // Any other form, such as a nested test, "} else {" or the script's own return, makes the test
    // a block.
    return next == LineForm::Other || next == LineForm::Close ||
           (next == LineForm::Return && returnIsAction(reader));
}

// The action lines of a call, up to its "}", become its sequence.
void readCallBody(ScriptReading& reading, size_t call)
{
    ListingReader& reader = reading.reader;
    ParsedListing& listing = reader.listing;
    // The buffer belongs to the reader and serves one call after another, so the bytes of the
    // previous call have to go first.
    reader.sequence.clear();
    uint32_t firstAction = static_cast<uint32_t>(listing.actionLines.size());
    size_t callLine = reading.script.statements[call].line;
    while (stillReading(reader)) {
        recallActionLines(reader);
        skipToStatement(reader.text);
        size_t line = reader.text.line;
        LineForm form = lineForm(reader.text);
        // This "}" ends a call, not a block: it adds no Close statement and leaves the open blocks
        // and the marker calls alone.
        if (form == LineForm::Close) {
            skipLine(reader.text);
            break;
        }
        if (form == LineForm::Other || (form == LineForm::Return && returnIsAction(reader))) {
            if (readActionLine(reader)) {
                listing.actionLines.push_back(static_cast<uint32_t>(line));
            }
            continue;
        }
        if (form == LineForm::Damage) {
            refuseDamage(reader);
            continue;
        }
        // The unexpected line is not skipped. The call ends here as if it were closed, and
        // readScript reads the line as a statement of its own.
        addError(reader, placeOf(reader.text),
                 "expected an action line or the \"}\" that ends the action call of " + lineNumber(callLine) +
                     "; found " + foundAt(reader.text));
        break;
    }
    // Added after an error and for an empty body too, so "{" followed at once by "}" stores a
    // sequence of this byte alone.
    reader.sequence.push_back(sequenceEnd);
    uint16_t offset = sequenceOffset(reader, {callLine, 1});
    Statement& statement = reading.script.statements[call];
    statement.sequence = offset;
    statement.firstAction = firstAction;
    // Counted as a difference: if the list held 7 lines before the body and holds 10 now,
    // firstAction is 7 and the count is 3.
    statement.actionCount = static_cast<uint32_t>(listing.actionLines.size() - firstAction);
    reading.markerCalls.push_back(call);
}

// The kind and conditions are set before addStatement, which stores a copy. The body then fills in
// the stored statement through its index.
void readCall(ScriptReading& reading, Statement call, const std::vector<uint8_t>& conditions)
{
    call.kind = StatementKind::Call;
    addConditions(reading, call, conditions);
    readCallBody(reading, addStatement(reading, call));
}

// The index pushed here stays on the stack until a "}" or "} else {" takes it off. Only "ignore {"
// comes without conditions.
void openBlock(ScriptReading& reading, Statement block, const std::vector<uint8_t>& conditions, bool withConditions)
{
    block.kind = StatementKind::Block;
    if (withConditions) {
        addConditions(reading, block, conditions);
    }
    reading.open.push_back(addStatement(reading, block));
}

// Leaves the kind to the caller. Closings and else branches pass 0, as no opcode is stored for
// them.
Statement statementAt(size_t line, uint8_t opcode)
{
    Statement statement;
    statement.line = line;
    statement.opcode = opcode;
    return statement;
}

// A test whose first line does not read is still a call or a block, so
// that the lines after it are read for what they are.
void readBrokenTest(ScriptReading& reading, size_t line)
{
    // The broken line is already skipped, so the lines seen here are its body. They alone decide,
    // whichever script it is, and an empty list stands in for the conditions.
    if (actionLinesFollow(reading.reader)) {
        readCall(reading, statementAt(line, opConditionCall), {});
    } else {
        openBlock(reading, statementAt(line, opConditionBlock), {}, true);
    }
}

// The script and the form of the header decide the outcome: posn is a call in the Idle script and
// a block in the Input script, said is a call in both, and conditions alone are a block in the
// Input script but depend on the next lines in the Idle script.
void readTest(ScriptReading& reading)
{
    ListingReader& reader = reading.reader;
    size_t line = reader.text.line;
    TestHeader header;
    Failure failure;
    // A copy is read, so that after a failure the reader still stands on the test's line and
    // skipLine passes exactly that line.
    ListingText text = reader.text;
    if (!readTestHeader(text, reading.kind, reader.names, header, failure)) {
        addFailure(reader, failure);
        skipLine(reader.text);
        readBrokenTest(reading, line);
        return;
    }
    // Has to come before actionLinesFollow, which looks at the line where the reader stands.
    reader.text = text;
    Statement statement = statementAt(line, 0);
    bool idle = reading.kind == ScriptKind::Idle;
    switch (header.form) {
    case TestForm::Position:
        if (idle) {
            // The first position byte is the opcode.
            statement.opcode = header.bytes[0];
            // posn(010,020,030,040) gives opcode 10 here and the three operands 20, 30 and 40.
            statement.operandCount = positionBytes - 1;
            std::copy(header.bytes.begin() + 1, header.bytes.end(), statement.operands.begin());
            readCall(reading, statement, header.conditions);
        } else {
            // In the Input script the opcode is fixed, so the same four numbers are all operands.
            statement.opcode = opPositionBlock;
            statement.operandCount = positionBytes;
            statement.operands = header.bytes;
            openBlock(reading, statement, header.conditions, true);
        }
        return;
    case TestForm::Said:
        // The test is recorded as a call in spite of the error, so its action lines are read as
        // its body and not reported one by one.
        if (idle) {
            addError(reader, {line, 1}, "a said test belongs to the Input script, not the Idle script");
        }
        statement.opcode = header.bytes[0];
        statement.operandCount = 1;
        statement.operands[0] = header.bytes[1];
        readCall(reading, statement, header.conditions);
        return;
    case TestForm::Conditions:
        // An empty list is settled before the next lines are looked at: "if () {" opens a block
        // even when action lines follow it.
        if (idle && !header.conditions.empty() && actionLinesFollow(reader)) {
            statement.opcode = opConditionCall;
            readCall(reading, statement, header.conditions);
        } else {
            // In the Input script a block carries the opcode that means a call in the Idle script,
            // so the nesting has to be read from the kind, not from the opcode.
            statement.opcode = idle ? opConditionBlock : opConditionCall;
            openBlock(reading, statement, header.conditions, true);
        }
        return;
    }
}

void readBrace(ScriptReading& reading)
{
    ListingReader& reader = reading.reader;
    size_t line = reader.text.line;
    // The call is still read after the error, which keeps its action lines and its "}" from being
    // taken for statements.
    if (reading.kind == ScriptKind::Input) {
        addError(reader, placeOf(reader.text),
                 "\"{\" alone is an action call of the Idle script; in the Input script every test starts "
                 "with \"if (\"");
    }
    skipLine(reader.text);
    readCall(reading, statementAt(line, opConditionCall), {});
}

void readClose(ScriptReading& reading)
{
    ListingReader& reader = reading.reader;
    TextPlace place = placeOf(reader.text);
    skipLine(reader.text);
    // Returns without adding a Close, so the statements hold no closing that lacks a block.
    if (reading.open.empty()) {
        addError(reader, place, "this \"}\" closes no block");
        return;
    }
    // The empty branch is reported but still closed below, so the outer blocks keep their own
    // closings.
    if (lastKind(reading) == StatementKind::Else) {
        addError(reader, place,
                 "the else branch of " + lineNumber(reading.script.statements.back().line) +
                     " is empty; a branch holds at least one byte, so \"} else {\" cannot be followed by \"}\"");
    }
    reading.open.pop_back();
    // Calls before this "}" can announce no later else branch, whether they stand inside the
    // closed block or before it.
    reading.markerCalls.clear();
    Statement close = statementAt(place.line, 0);
    close.kind = StatementKind::Close;
    addStatement(reading, close);
}

void readElse(ScriptReading& reading)
{
    ListingReader& reader = reading.reader;
    TextPlace place = placeOf(reader.text);
    skipLine(reader.text);
    if (reading.open.empty()) {
        addError(reader, place, "this \"} else {\" closes no block");
        return;
    }
    std::optional<StatementKind> last = lastKind(reading);
    if (last == StatementKind::Close) {
        addError(reader, place,
                 "\"} else {\" cannot follow \"}\": blocks that end at the same place close with \"}\" lines "
                 "or with a single \"} else {\"");
    } else if (last == StatementKind::Else) {
        addError(reader, place,
                 "the else branch of " + lineNumber(reading.script.statements.back().line) +
                     " is empty; a branch holds at least one byte, so \"} else {\" cannot follow \"} else {\"");
    }
    // After a Close the marker calls are always empty, so without this flag one misplaced "} else
    // {" would be reported twice.
    bool placeReported = last == StatementKind::Close || last == StatementKind::Else;
    Statement branch = statementAt(place.line, 0);
    branch.kind = StatementKind::Else;
    if (reading.markerCalls.empty() && !placeReported) {
        addError(reader, place,
                 "no action call can announce this else branch: its marker follows the nearest action call "
                 "before it that announces no other, with no \"}\" in between");
    } else if (!reading.markerCalls.empty()) {
        // The nearest call is taken and removed, so a call announces at most one branch. With
        // calls 1 and 3 waiting, this branch takes 3 and a later one could take 1.
        branch.elseCarrier = static_cast<uint32_t>(reading.markerCalls.back());
        reading.markerCalls.pop_back();
        reading.script.statements[branch.elseCarrier].announcesElse = true;
    }
    // The branch replaces the block it ends, so the depth stays the same and the next "}" closes
    // the branch.
    reading.open.pop_back();
    reading.open.push_back(addStatement(reading, branch));
}

void readReturn(ScriptReading& reading)
{
    ListingReader& reader = reading.reader;
    size_t line = reader.text.line;
    skipLine(reader.text);
    Statement statement = statementAt(line, opReturn);
    statement.kind = StatementKind::Return;
    addStatement(reading, statement);
    // From here on readScript lets through only what mayFollowReturn allows. Blocks still open
    // stay on the stack, and finishScript does not object to them.
    reading.returned = true;
}

// After return() the listing of the script ends; only the closings printed
// there, "}" lines or one "} else {", come after it.
bool mayFollowReturn(const ScriptReading& reading, LineForm form)
{
    std::optional<StatementKind> last = lastKind(reading);
    // The last statement carries the state: "return();", "}", "}" passes, but "} else {" after one
    // of those "}" does not, and nothing but damage lines passes after an else.
    return form == LineForm::Damage ||
           (form == LineForm::Close && (last == StatementKind::Return || last == StatementKind::Close)) ||
           (form == LineForm::Else && last == StatementKind::Return);
}

void finishScript(ScriptReading& reading)
{
    ListingReader& reader = reading.reader;
    std::string name(scriptNames[static_cast<size_t>(reading.kind)]);
    // An Input script without statements is accepted, while an empty Idle script is an error.
    if (reading.returned || (reading.kind == ScriptKind::Input && reading.script.statements.empty())) {
        return;
    }
    addError(reader, placeOf(reader.text),
             reading.script.statements.empty()
                 ? "the " + name + " is empty; it needs at least \"return();\""
                 : "the " + name + " ends without \"return();\": a script's listing always ends at its return");
}

}  // namespace

void readScript(ListingReader& reader, ScriptKind script)
{
    ScriptReading reading{reader, script, scriptOf(reader.listing, script), {}, {}, false, false};
    while (stillReading(reader)) {
        skipToStatement(reader.text);
        LineForm form = lineForm(reader.text);
        // The banner is left unread, so the caller finds the reader standing on it.
        if (form == LineForm::End || form == LineForm::IdleBanner || form == LineForm::InputBanner) {
            break;
        }
        // What follows the closings after return() is reported once and
        // not read: the script's listing has ended.
        if (reading.returned && (reading.followReported || !mayFollowReturn(reading, form))) {
            if (!reading.followReported) {
                addError(reader, placeOf(reader.text),
                         "nothing but the closings printed right after \"return();\" may follow it: the "
                         "script's listing ends at its return");
            }
            reading.followReported = true;
            skipLine(reader.text);
            continue;
        }
        switch (form) {
        case LineForm::Damage:
            refuseDamage(reader);
            break;
        case LineForm::Close:
            readClose(reading);
            break;
        case LineForm::Else:
            readElse(reading);
            break;
        case LineForm::Brace:
            readBrace(reading);
            break;
        case LineForm::Ignore: {
            size_t line = reader.text.line;
            skipLine(reader.text);
            openBlock(reading, statementAt(line, opIgnoreBlock), {}, false);
            break;
        }
        case LineForm::Test:
            readTest(reading);
            break;
        case LineForm::Return:
            readReturn(reading);
            break;
        default:
            // Nothing is recorded for such a line. The text is quoted before skipLine moves past
            // it.
            addError(reader, placeOf(reader.text),
                     "expected a test, a block, a closing or \"return();\"; an action line such as " +
                         foundAt(reader.text) + " belongs inside the \"{\" of a test that calls it");
            skipLine(reader.text);
            break;
        }
    }
    finishScript(reading);
}
