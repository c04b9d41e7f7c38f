#include "lister/actions.h"

#include <algorithm>
#include <string_view>

#include "lister/printed_names.h"

namespace {

// The message at `offset` in the message area, up to its zero byte; false
// when the data ends before the zero byte.
bool findMessage(const RoomAreas& room, uint16_t offset, std::span<const uint8_t>& message)
{
    ByteReader reader{room.data, room.messageStart + offset};
    std::span<const uint8_t> rest = reader.take(reader.remaining());
    auto end = std::find(rest.begin(), rest.end(), messageEnd);
    if (end == rest.end()) {
        return false;
    }
    message = rest.first(static_cast<size_t>(end - rest.begin()));
    return true;
}

std::string_view textOf(std::span<const uint8_t> bytes)
{
    return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// The text between the line breaks goes out in runs, each 13 as "\n".
void printMessage(ListingOut& out, std::span<const uint8_t> message)
{
    appendChar(out, '"');
    auto run = message.begin();
    for (;;) {
        auto lineBreak = std::find(run, message.end(), messageLineBreak);
        appendText(out, textOf({run, lineBreak}));
        if (lineBreak == message.end()) {
            break;
        }
        appendText(out, "\\n");
        run = lineBreak + 1;
    }
    appendChar(out, '"');
}

void printInvalidAction(ScriptListing& listing, uint8_t code, size_t codeAt)
{
    constexpr size_t codeDigits = 2;
    ListingOut& out = listing.out;
    printIndent(listing);
    appendText(out, "; Invalid action ");
    appendHex(out, code, codeDigits);
    appendText(out, " at position ");
    appendHex(out, static_cast<unsigned>(codeAt - listing.room.actionStart));
    appendChar(out, '\n');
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
    ListingOut& out = listing.out;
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

bool printAction(ScriptListing& listing, size_t start)
{
    ByteReader cursor{listing.room.data, start};
    size_t actionEnd = listing.room.idleStart;
    while (cursor.pos < actionEnd) {
        size_t codeAt = cursor.pos;
        ActionRecord record{cursor.u8(), {}};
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
