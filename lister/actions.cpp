#include "lister/actions.h"

#include <array>
#include <cstring>
#include <span>
#include <string_view>

#include "common/byte_reader.h"
#include "lister/printed_names.h"

namespace {

// One decoded argument: a byte (NUM, VAR, OBJECT), or a message's text
// without its zero byte (MSGOFS).
struct ActionArg {
    ArgType type;
    uint8_t value;
    std::span<const uint8_t> message;
};

// A whole action record, read before any of it is printed. Reading the
// record writes every slot, so nothing is cleared beforehand: this is made
// once for each line of most listings.
struct ActionRecord {
    uint8_t code;
    std::array<ActionArg, actionArgSlots> args;
};

enum class ArgOutcome {
    Read,
    ArgumentRanOut,  // the argument's own bytes are cut off
    MessageRanOut,   // a message begins or runs on past the end of the data
};

// How many bytes of `bytes` come before the first `value` (all of them
// when there is none). memchr, since messages are searched twice each.
size_t lengthBefore(std::span<const uint8_t> bytes, uint8_t value)
{
    if (bytes.empty()) {
        return 0;  // memchr takes no null pointer, not even for no bytes
    }
    const void* found = std::memchr(bytes.data(), value, bytes.size());
    return found == nullptr ? bytes.size()
                            : static_cast<size_t>(static_cast<const uint8_t*>(found) - bytes.data());
}

// The message at `offset` in the message area, up to its zero byte; false
// when the data ends before the zero byte.
bool findMessage(const RoomAreas& room, uint16_t offset, std::span<const uint8_t>& message)
{
    ByteReader reader{room.data, room.messageStart + offset};
    std::span<const uint8_t> rest = reader.take(reader.remaining());
    size_t length = lengthBefore(rest, messageEnd);
    if (length == rest.size()) {
        return false;
    }
    message = rest.first(length);
    return true;
}

std::string_view textOf(std::span<const uint8_t> bytes)
{
    return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// The text between the line breaks goes out in runs, each 13 as "\n".
void printMessage(ListingWriter& out, std::span<const uint8_t> message)
{
    appendChar(out, '"');
    for (;;) {
        size_t run = lengthBefore(message, messageLineBreak);
        appendText(out, textOf(message.first(run)));
        if (run == message.size()) {
            break;
        }
        appendText(out, "\\n");
        message = message.subspan(run + 1);
    }
    appendChar(out, '"');
}

void printInvalidAction(ScriptListing& listing, uint8_t code, size_t codeAt)
{
    constexpr size_t codeDigits = 2;
    ListingWriter& out = listing.out;
    printIndent(listing);
    appendText(out, "; Invalid action ");
    appendHex(out, code, codeDigits);
    appendText(out, " at position ");
    appendHex(out, static_cast<unsigned>(codeAt - listing.room.actionStart));
    appendChar(out, '\n');
}

// Reads one argument of `type` at `cursor`. None (and any unknown type)
// reads nothing.
ArgOutcome readActionArg(const RoomAreas& room, ArgType type, ByteReader& cursor, ActionArg& arg)
{
    switch (type) {
    case ArgType::Num:
    case ArgType::Var:
    case ArgType::Object:
        arg = {type, cursor.u8(), {}};
        break;
    case ArgType::MsgOfs: {
        uint16_t offset = cursor.le16();
        if (cursor.ranOut) {
            break;
        }
        arg = {type, 0, {}};
        return findMessage(room, offset, arg.message) ? ArgOutcome::Read : ArgOutcome::MessageRanOut;
    }
    default:
        arg = {type, 0, {}};  // prints nothing but its comma
        return ArgOutcome::Read;
    }
    return cursor.ranOut ? ArgOutcome::ArgumentRanOut : ArgOutcome::Read;
}

// Appends one argument of the action `code`: a number, a variable or object
// name (a named piece of use Argument), or a message in double quotes with
// each 13 shown as "\n".
void printActionArg(ScriptListing& listing, uint8_t code, const ActionArg& arg)
{
    switch (arg.type) {
    case ArgType::Num:
        appendDecimal(listing.out, arg.value);
        break;
    case ArgType::Var:
        printVariable(listing.out, listing.names, arg.value, NameUse::Argument, code);
        break;
    case ArgType::Object:
        printObject(listing.out, listing.names, arg.value, code);
        break;
    case ArgType::MsgOfs:
        printMessage(listing.out, arg.message);
        break;
    default:
        break;
    }
}

// Reads the arguments of `record.code`; false, with the error line printed,
// when one is cut off.
bool readActionArgs(ScriptListing& listing, ByteReader& cursor, ActionRecord& record)
{
    const ActionSignature& signature = listing.names.actions[record.code];
    for (size_t slot = 0; slot < signature.args.size(); ++slot) {
        switch (readActionArg(listing.room, signature.args[slot], cursor, record.args[slot])) {
        case ArgOutcome::Read:
            break;
        case ArgOutcome::ArgumentRanOut:
            printRanPastEnd(listing, "Action arguments");
            return false;
        case ArgOutcome::MessageRanOut:
            printRanPastEnd(listing, "Message text");
            return false;
        }
    }
    return true;
}

// "name(arg,arg);" at the listing's depth. Each slot is printed by itself:
// a None slot prints nothing, but the slots after the first still put a
// comma before their argument.
void printActionLine(ScriptListing& listing, const ActionRecord& record)
{
    ListingWriter& out = listing.out;
    printIndent(listing);
    printActionName(out, listing.names, record.code);
    appendChar(out, '(');
    for (size_t slot = 0; slot < record.args.size(); ++slot) {
        const ActionArg& arg = record.args[slot];
        if (arg.type == ArgType::None) {
            continue;
        }
        if (slot > 0) {
            appendChar(out, ',');
        }
        printActionArg(listing, record.code, arg);
    }
    appendText(out, ");\n");
}

}  // namespace

bool printAction(ScriptListing& listing, size_t start)
{
    ByteReader cursor{listing.room.data, start};
    size_t actionEnd = listing.room.idleStart;
    while (cursor.pos < actionEnd) {
        size_t codeAt = cursor.pos;
        ActionRecord record;
        record.code = cursor.u8();
        if (record.code == sequenceEnd) {
            return true;
        }
        if (record.code > lastActionCode) {
            printInvalidAction(listing, record.code, codeAt);
            break;
        }
        // The whole record is read first, so that a cut-off argument leaves
        // no half line behind.
        if (!readActionArgs(listing, cursor, record)) {
            return false;
        }
        printActionLine(listing, record);
    }
    appendText(listing.out, "\t; Warning: printAction ended without return()!\n");
    return true;
}
