/*
 * Prints the Idle and Input scripts as indented text. listScript empties the nesting stacks and
 * calls listElement until the position leaves the script or a step answers End. listElement reads
 * one element, which alone moves the cursor, prints its header line, and leaves braces, action
 * lines and closing to the nesting functions. lastOpcode in the shared state carries over from the
 * Idle listing into the Input listing, so the order of the two matters.
 */
#include "lister/nesting.h"
#include "lister/printed_names.h"
#include "lister/script_elements.h"
#include "lister/scripts.h"

namespace {

// What an element leaves for the listing to do next.
enum class Step { Next, End };

const char* nameOf(Script script)
{
    return script == Script::Idle ? "Idle script" : "Input script";
}

// The tail of a test that calls an action sequence; `cursor` lies past
// the element, its else marker included.
Step actionBlock(ScriptListing& listing, const ScriptElement& call, size_t cursor, Script script)
{
    // A false result has already printed its error line; End makes listScript return without
    // adding the past-the-end line.
    return printActionBlock(listing, call, cursor, nameOf(script)) ? Step::Next : Step::End;
}

void printSaid(ScriptListing& listing, std::span<const uint8_t, 2> words)
{
    appendText(listing.out, "said(");
    printWord(listing.out, listing.printed, firstWordPlace, words[0]);
    appendChar(listing.out, ',');
    printWord(listing.out, listing.printed, secondWordPlace, words[1]);
    appendChar(listing.out, ')');
}

Step listElement(ScriptListing& listing, Script script, ByteReader& cursor)
{
    const ScriptElement element = readScriptElement(script, cursor);
    // Recorded before the CutOff test, so an element cut off among its operands still counts. If
    // the data ended before an opcode, the earlier value stays.
    if (element.opcode) {
        listing.state.lastOpcode = element.opcode;
    }
    if (element.kind == ElementKind::CutOff) {
        printRanPastEnd(listing, nameOf(script));
        return Step::End;
    }
    if (element.kind == ElementKind::Refused) {
        recordFaultLine(listing.out);  // the line starts with its indentation
    }
    printIndent(listing);
    switch (element.kind) {
    case ElementKind::PositionCall:
        appendText(listing.out, "if (");
        printPosition(listing, element.position);
        printConditionsAfterTest(listing, element.conditions);
        appendText(listing.out, ") ");
        return actionBlock(listing, element, cursor.pos, script);
    case ElementKind::ConditionCall:
        // Without conditions the line holds only the "{".
        if (!element.conditions.empty()) {
            appendText(listing.out, "if (");
            printConditions(listing, element.conditions);
            appendText(listing.out, ") ");
        }
        return actionBlock(listing, element, cursor.pos, script);
    case ElementKind::SaidCall:
        appendText(listing.out, "if (");
        printSaid(listing, element.words);
        printConditionsAfterTest(listing, element.conditions);
        appendText(listing.out, ") ");
        return actionBlock(listing, element, cursor.pos, script);
    case ElementKind::ConditionBlock:
        // An empty list still prints "if () {" here, unlike the condition call above.
        appendText(listing.out, "if (");
        printConditions(listing, element.conditions);
        appendText(listing.out, ") ");
        printNestedBlock(listing, cursor.pos, element.blockLength);
        return Step::Next;
    case ElementKind::PositionBlock:
        appendText(listing.out, "if (");
        printPosition(listing, element.position);
        printConditionsAfterTest(listing, element.conditions);
        appendText(listing.out, ") ");
        printNestedBlock(listing, cursor.pos, element.blockLength);
        return Step::Next;
    case ElementKind::IgnoreBlock:
        appendText(listing.out, "ignore ");
        printNestedBlock(listing, cursor.pos, element.blockLength);
        return Step::Next;
    case ElementKind::Refused:
        // The byte after it is read as the next opcode.
        appendText(listing.out, "Error: command FD encountered in Idle script!\n");
        // The refused opcode is an element of one byte, and a block may end right after it.
        closeBlocks(listing, cursor.pos);
        return Step::Next;
    case ElementKind::Return:
        appendText(listing.out, "return();\n");
        // Closes just the blocks that end directly behind the return. The listing then stops, even
        // if the script's area holds more bytes.
        closeBlocks(listing, cursor.pos);
        return Step::End;
    // Already returned on above; with it the switch names every ElementKind.
    case ElementKind::CutOff:
        break;
    }
    return Step::End;
}

void listScript(ScriptListing& listing, Script script)
{
    resetNesting(listing.state);
    // The reader covers the whole file rather than one area, so cursor.pos, the area starts and
    // the block ends all count from the file's first byte and can be compared directly.
    ByteReader cursor{listing.room.data, scriptStart(script, listing.room)};
    while (insideScript(script, listing.room, cursor.pos)) {
        if (listElement(listing, script, cursor) == Step::End) {
            return;
        }
    }
    // A return leaves through the loop's End, so a script that had an element read and still gets
    // here prints the line. If nothing was read, the value from before decides: with an Input
    // script of length 0, an Idle listing that ended in a return keeps the line away, while an
    // empty lastOpcode differs from opReturn and prints it.
    if (listing.state.lastOpcode != opReturn) {
        recordFaultLine(listing.out);
        appendText(listing.out, "Error: got past the end of the ");
        appendText(listing.out, nameOf(script));
        appendText(listing.out, "!\n");
    }
}

}  // namespace

void listIdleScript(ScriptListing& listing)
{
    // Otherwise a return left by an earlier listing could suppress the past-the-end line of an
    // Idle script in which nothing is read.
    listing.state.lastOpcode.reset();
    listScript(listing, Script::Idle);
}

void listInputScript(ScriptListing& listing)
{
    // The last opcode is not reset: until the first Input opcode is read it
    // is the Idle listing's last one.
    listScript(listing, Script::Input);
}
