#include "lister/actions.h"

#include <array>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "common/byte_reader.h"
#include "lister/printed_names.h"

namespace {

// What a record of the signature takes after its code: every argument's
// bytes and, for a message offset, the message up to its zero byte; and
// how many slots, from the first, hold anything to print.
struct RecordNeeds {
    size_t argumentBytes = 0;
    bool message = false;
    size_t usedSlots = 0;
};

RecordNeeds needsOf(const ActionSignature& signature)
{
    RecordNeeds needs;
    for (size_t slot = 0; slot < signature.args.size(); ++slot) {
        ArgType type = signature.args[slot];
        needs.argumentBytes += argumentBytes(type);
        needs.message |= type == ArgType::MsgOfs;
        needs.usedSlots = type == ArgType::None ? needs.usedSlots : slot + 1;
    }
    return needs;
}

enum class RecordCheck {
    Complete,
    ArgumentRanOut,  // an argument's own bytes are cut off
    MessageRanOut,   // a message begins or runs on past the end of the data
};

// How many bytes of `bytes` come before the first `value` (all of them
// when there is none). memchr: every message is searched for its end and
// for its line breaks.
//
// Out of line: inlined into the listing of a sequence, GCC 12 loses the
// bound of the room's data and warns of the search as one of unbounded
// length (-Wstringop-overread).
[[gnu::noinline]] size_t lengthBefore(std::span<const uint8_t> bytes, uint8_t value)
{
    if (bytes.empty()) {
        return 0;  // memchr takes no null pointer, not even for no bytes
    }
    const auto* found = static_cast<const uint8_t*>(std::memchr(bytes.data(), value, bytes.size()));
    return found == nullptr ? bytes.size() : static_cast<size_t>(found - bytes.data());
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
    recordFaultLine(out);
    printIndent(listing);
    appendText(out, "; Invalid action ");
    appendHex(out, code, codeDigits);
    appendText(out, " at position ");
    appendHex(out, static_cast<unsigned>(codeAt - listing.room.actionStart));
    appendChar(out, '\n');
}

// Whether the arguments of a record are all there, checked slot by slot
// in the order printing reads them, so that the first fault found is the
// one reported. `cursor` is a copy: nothing is consumed.
RecordCheck checkArguments(const ScriptListing& listing, const ActionSignature& signature,
                           ByteReader cursor)
{
    for (ArgType type : signature.args) {
        if (type != ArgType::MsgOfs) {
            cursor.skip(argumentBytes(type));
            if (cursor.ranOut) {
                return RecordCheck::ArgumentRanOut;
            }
            continue;
        }
        uint16_t offset = cursor.le16();
        if (cursor.ranOut) {
            return RecordCheck::ArgumentRanOut;
        }
        std::span<const uint8_t> message;
        if (!findMessage(listing.room, offset, message)) {
            return RecordCheck::MessageRanOut;
        }
    }
    return RecordCheck::Complete;
}

// Checks the whole record before any of it is printed, so that a cut-off
// argument leaves no half line behind; false, with the error line printed,
// when something is cut off. Most records hold no message, and then one
// look at the bytes left settles it.
bool recordIsWhole(ScriptListing& listing, const ActionSignature& signature,
                   const RecordNeeds& needs, const ByteReader& cursor)
{
    if (!needs.message && cursor.has(needs.argumentBytes)) {
        return true;
    }
    switch (checkArguments(listing, signature, cursor)) {
    case RecordCheck::Complete:
        return true;
    case RecordCheck::ArgumentRanOut:
        printRanPastEnd(listing, "Action arguments");
        return false;
    case RecordCheck::MessageRanOut:
        printRanPastEnd(listing, "Message text");
        return false;
    }
    return false;
}

// Reads one argument of `type` at `cursor` and appends it: a number, a
// variable or object name, or a message in double quotes with each 13
// shown as "\n" (each a named piece of use Argument). None (and any unknown
// type) reads and prints nothing.
void printActionArg(ScriptListing& listing, uint8_t code, ArgType type, ByteReader& cursor)
{
    ListingWriter& out = listing.out;
    switch (type) {
    case ArgType::Num:
        appendDecimal(out, cursor.u8());
        break;
    case ArgType::Var:
        printVariable(out, listing.printed, cursor.u8(), NameUse::Argument, code);
        break;
    case ArgType::Object:
        printObject(out, listing.printed, cursor.u8(), code);
        break;
    case ArgType::MsgOfs: {
        const uint16_t offset = cursor.le16();
        std::span<const uint8_t> message;
        findMessage(listing.room, offset, message);  // found when the record was checked
        const size_t start = listingPosition(out);
        printMessage(out, message);
        recordPiece(out, start,
                    {.kind = NameKind::Message, .use = NameUse::Argument, .action = code, .message = offset});
        break;
    }
    default:
        break;
    }
}

// "name(arg,arg);" at the listing's depth, for a record already checked.
// Each slot is printed by itself: a None slot prints nothing, but the
// slots after the first still put a comma before their argument.
void printActionLine(ScriptListing& listing, uint8_t code, const ActionSignature& signature,
                     const RecordNeeds& needs, ByteReader& cursor)
{
    ListingWriter& out = listing.out;
    printIndent(listing);
    printActionName(out, listing.printed, code);
    appendChar(out, '(');
    for (size_t slot = 0; slot < needs.usedSlots; ++slot) {
        ArgType type = signature.args[slot];
        if (type == ArgType::None) {
            continue;
        }
        if (slot > 0) {
            appendChar(out, ',');
        }
        printActionArg(listing, code, type, cursor);
    }
    appendText(out, ");\n");
}

// The sequence at `start`, decoded and printed line by line.
bool printSequence(ScriptListing& listing, size_t start)
{
    ByteReader cursor{listing.room.data, start};
    size_t actionEnd = listing.room.idleStart;
    while (cursor.pos < actionEnd) {
        size_t codeAt = cursor.pos;
        uint8_t code = cursor.u8();
        if (code == sequenceEnd) {
            return true;
        }
        if (code > lastActionCode) {
            printInvalidAction(listing, code, codeAt);
            break;
        }
        const ActionSignature& signature = listing.names.actions[code];
        RecordNeeds needs = needsOf(signature);
        if (!recordIsWhole(listing, signature, needs, cursor)) {
            return false;
        }
        printActionLine(listing, code, signature, needs, cursor);
    }
    recordFaultLine(listing.out);
    appendText(listing.out, "\t; Warning: printAction ended without return()!\n");
    return true;
}

// Lists the sequence at `start` by itself, at depth 0, and keeps its lines
// when it is whole and holds no fault line.
ListedSequences::Sequence listSequenceAlone(ScriptListing& listing, size_t start)
{
    ListingOut alone;
    std::vector<size_t> faultLines;
    alone.faultLines = &faultLines;
    ScriptListing scratch{listing.room, listing.names, listing.printed, startWriting(alone), {}};
    std::vector<size_t> lineStarts;
    scratch.state.lineStarts = &lineStarts;
    // The scratch listing records its fault lines, so it decodes.
    const bool complete = printAction(scratch, start);
    stopWriting(scratch.out);
    ListedSequences& listed = listing.state.sequences;
    ListedSequences::Sequence sequence;
    if (!complete || !faultLines.empty()) {
        return sequence;
    }
    sequence.reusable = true;
    sequence.firstLine = static_cast<uint32_t>(listed.lines.size());
    const size_t base = listed.text.size();
    listed.text += alone.text;
    lineStarts.push_back(alone.text.size());
    for (size_t line = 0; line + 1 < lineStarts.size(); ++line) {
        listed.lines.push_back({static_cast<uint32_t>(base + lineStarts[line]),
                                static_cast<uint32_t>(lineStarts[line + 1] - lineStarts[line])});
    }
    sequence.lineCount = static_cast<uint32_t>(listed.lines.size()) - sequence.firstLine;
    return sequence;
}

}  // namespace

bool printAction(ScriptListing& listing, size_t start)
{
    // A listing that records its pieces or fault lines needs their places
    // in the whole text, which only decoding gives.
    const ListingOut& out = listing.out.out;
    if (out.pieces == nullptr && out.faultLines == nullptr) {
        ListedSequences& listed = listing.state.sequences;
        auto found = listed.byStart.find(start);
        if (found == listed.byStart.end()) {
            found = listed.byStart.emplace(start, listSequenceAlone(listing, start)).first;
        }
        const ListedSequences::Sequence& sequence = found->second;
        if (sequence.reusable) {
            const std::string_view text = listed.text;
            const size_t depth = listing.state.indentDepth();
            for (uint32_t line = sequence.firstLine; line < sequence.firstLine + sequence.lineCount; ++line) {
                const ListedSequences::Line& place = listed.lines[line];
                appendTabs(listing.out, depth);
                appendText(listing.out, text.substr(place.start, place.length));
            }
            return true;
        }
    }
    return printSequence(listing, start);
}
