#include "assembler/read_actions.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "assembler/line_forms.h"
#include "assembler/read_names.h"
#include "lister/actions.h"

namespace {

constexpr std::string_view argumentEnds = ",)";
constexpr std::string_view nameEnd = "(";
constexpr std::string_view quoteMark = "\"";
constexpr std::string_view escapedLineBreak = "\\n";
constexpr uint8_t zeroByte = 0;
constexpr size_t messageOffsetBytes = 2;

// The slots that print: up to the last one that is not None.
size_t usedSlots(const ActionSignature& signature)
{
    size_t used = 0;
    for (size_t slot = 0; slot < signature.args.size(); ++slot) {
        if (signature.args[slot] != ArgType::None) {
            used = slot + 1;
        }
    }
    return used;
}

std::string_view describe(ArgType type)
{
    switch (type) {
    case ArgType::Num:
        return "a number";
    case ArgType::Var:
        return "a variable";
    case ArgType::Object:
        return "an object";
    case ArgType::MsgOfs:
        return "a message";
    default:
        return "nothing";
    }
}

// What the signature asks for, for a message: "(a variable, a number)".
std::string describe(const ActionSignature& signature)
{
    std::string text;
    for (size_t slot = 0; slot < usedSlots(signature); ++slot) {
        if (signature.args[slot] != ArgType::None) {
            text += (text.empty() ? "" : ", ") + std::string(describe(signature.args[slot]));
        }
    }
    return "(" + text + ")";
}

// The action whose arguments are read, with which names, and how far on
// its names and messages may go.
struct ArgumentReading {
    const ListingNames& names;
    const ActionSignature& signature;
    size_t slots;
    std::string_view action;  // the action's name, for messages
    size_t bound;             // the position they end before
    Spellings spellings;      // which numbers its names stand for
};

bool readArguments(const ArgumentReading& reading, size_t slot, const ListingText& text, ActionRead& read,
                   ListingText& end, Failure& failure);

// ");" and the end of the line, after the last argument.
bool readEnd(const ArgumentReading& reading, const ListingText& text, ListingText& end, Failure& failure)
{
    ListingText after = text;
    if (skipToken(after, ",")) {
        return fail(failure, text,
                    std::string(reading.action) + " takes " + describe(reading.signature) + "; found more arguments");
    }
    if (!skipToken(after, ")") || !skipToken(after, ";")) {
        skipBlanks(after);
        return fail(failure, after, "expected \");\" after the arguments of " + std::string(reading.action) +
                                        "; found " + foundAt(after));
    }
    if (!finishLine(after)) {
        skipBlanks(after);
        return fail(failure, after, "expected the end of the line after \");\"; found " + foundAt(after));
    }
    end = after;
    return true;
}

// Reads the argument's byte, then the rest; takes the byte back when the
// rest does not read.
bool readByteThenRest(const ArgumentReading& reading, size_t slot, uint8_t byte, const ListingText& after,
                      ActionRead& read, ListingText& end, Failure& failure)
{
    read.arguments.push_back(byte);
    if (readArguments(reading, slot + 1, after, read, end, failure)) {
        return true;
    }
    read.arguments.pop_back();
    return false;
}

bool readNamed(const ArgumentReading& reading, size_t slot, const ListingText& text, const NameIndex& index,
               std::string_view kind, ActionRead& read, ListingText& end, Failure& failure)
{
    bool found = tryNames(text, index, argumentEnds, reading.bound, reading.spellings,
                          [&](const NameEntry& entry, const ListingText& after) {
                              return readByteThenRest(reading, slot, numbersOf(index, entry, reading.spellings)[0],
                                                      after, read, end, failure);
                          });
    return found || failUnknownName(failure, text, index, argumentEnds, kind);
}

// The line at the position, up to its line feed.
std::span<const uint8_t> lineAt(const ListingText& text)
{
    std::span<const uint8_t> rest = restOf(text);
    const void* lineEnd = rest.empty() ? nullptr : std::memchr(rest.data(), lineFeed, rest.size());
    return rest.first(lineEnd == nullptr ? rest.size()
                                         : static_cast<size_t>(static_cast<const uint8_t*>(lineEnd) - rest.data()));
}

// Whether the line at the position reads as a line of the listing: a
// banner, a damage line, a test, a block, a closing, return(), or an
// action line (a known action's name, "(", and ");" at the end).
bool readsAsListingLine(const ListingText& text, const NameIndex& actions)
{
    ListingText line = text;
    skipBlanks(line);
    LineForm form = lineForm(line);
    if (form != LineForm::Other) {
        return form != LineForm::End;
    }
    std::span<const uint8_t> written = lineAt(line);
    while (!written.empty() && (isBlank(written.back()) || written.back() == carriageReturn)) {
        written = written.first(written.size() - 1);
    }
    constexpr std::string_view actionEnd = ");";
    return startsWith(written.last(std::min(written.size(), actionEnd.size())), actionEnd) &&
           tryNames(line, actions, nameEnd, line.bytes.pos + written.size(), Spellings::Any,
                    [](const NameEntry&, const ListingText&) { return true; });
}

// Tries each double quote after the opening one as the message's end. A
// message runs on past a line feed only into a line that does not read as
// a line of the listing, so that a quote left out is reported, not taken
// to run the message on over the statements after it.
bool readMessage(const ArgumentReading& reading, size_t slot, const ListingText& text, ActionRead& read,
                 ListingText& end, Failure& failure)
{
    ListingText opening = text;
    skipBlanks(opening);
    if (!skipWord(opening, quoteMark)) {
        return fail(failure, opening, "expected a message in double quotes; found " + foundAt(opening));
    }
    size_t offsetAt = read.arguments.size();
    read.arguments.resize(offsetAt + messageOffsetBytes);
    read.messages.push_back({opening.bytes.pos, opening.bytes.pos, offsetAt});
    size_t pendingAt = read.messages.size() - 1;
    std::span<const uint8_t> rest = restOf(opening);
    rest = rest.first(std::min(rest.size(), reading.bound - std::min(reading.bound, opening.bytes.pos)));
    ListingText scan = opening;  // at the last quote tried or line started, its lines counted
    for (size_t at = 0; at < rest.size(); ++at) {
        uint8_t byte = rest[at];
        if (byte == lineFeed) {
            moveTo(scan, opening.bytes.pos + at + 1);
            if (readsAsListingLine(scan, reading.names.actions)) {
                break;
            }
            continue;
        }
        if (byte != quoteMark[0] && byte != zeroByte) {
            continue;
        }
        scan.bytes.skip(opening.bytes.pos + at - scan.bytes.pos);
        if (byte == zeroByte) {
            read.messages.resize(pendingAt);
            read.arguments.resize(offsetAt);
            failure = {};
            return fail(failure, scan, "a message cannot hold a zero byte: the game would end the message there");
        }
        read.messages[pendingAt].end = scan.bytes.pos;
        ListingText after = scan;
        after.bytes.skip(1);
        if (readArguments(reading, slot + 1, after, read, end, failure)) {
            return true;
        }
        read.messages.resize(pendingAt + 1);
    }
    read.messages.resize(pendingAt);
    read.arguments.resize(offsetAt);
    return fail(failure, opening, "the message is never closed by a '\"' followed by the rest of the action line");
}

bool readArguments(const ArgumentReading& reading, size_t slot, const ListingText& text, ActionRead& read,
                   ListingText& end, Failure& failure)
{
    if (slot == reading.slots) {
        return readEnd(reading, text, end, failure);
    }
    ArgType type = reading.signature.args[slot];
    if (type == ArgType::None) {
        return readArguments(reading, slot + 1, text, read, end, failure);
    }
    ListingText at = text;
    if (slot > 0 && !skipToken(at, ",")) {
        skipBlanks(at);
        return fail(failure, at,
                    std::string(reading.action) + " takes " + describe(reading.signature) + "; expected \",\" and " +
                        std::string(describe(type)) + ", found " + foundAt(at));
    }
    switch (type) {
    case ArgType::Num: {
        uint8_t value = 0;
        return readNumber(at, UINT8_MAX, "a number", value, failure) &&
               readByteThenRest(reading, slot, value, at, read, end, failure);
    }
    case ArgType::Var:
        return readNamed(reading, slot, at, reading.names.variables, "variable", read, end, failure);
    case ArgType::Object:
        return readNamed(reading, slot, at, reading.names.objects, "object", read, end, failure);
    case ArgType::MsgOfs:
        return readMessage(reading, slot, at, read, end, failure);
    default:
        // A type no directive writes: the lister prints nothing for it.
        return readArguments(reading, slot + 1, at, read, end, failure);
    }
}

// The message's bytes, as the listing writes them: "\n" is byte 13, and a
// line end in it a line feed.
void messageBytes(std::span<const uint8_t> written, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    for (size_t at = 0; at < written.size(); ++at) {
        uint8_t byte = written[at];
        bool next = at + 1 < written.size();
        if (byte == escapedLineBreak[0] && next && written[at + 1] == escapedLineBreak[1]) {
            bytes.push_back(messageLineBreak);
            ++at;
        } else if (byte == carriageReturn && next && written[at + 1] == lineFeed) {
            bytes.push_back(lineFeed);
            ++at;
        } else {
            bytes.push_back(byte);
        }
    }
}

// Warns of a line end inside a message: Enter pressed there gives byte 10,
// which the game does not take for its line break. A message opens on its
// action line, so its first line end lies on that line.
void warnOfLineEnd(ListingReader& reader, const ListingText& line, std::span<const uint8_t> written, size_t start)
{
    auto lineEnd = std::find(written.begin(), written.end(), lineFeed);
    if (lineEnd == written.end()) {
        return;
    }
    size_t at = start + static_cast<size_t>(lineEnd - written.begin());
    if (lineEnd != written.begin() && *(lineEnd - 1) == carriageReturn) {
        --at;
    }
    addWarning(reader, {line.line, at - line.lineStart + 1},
               "a line feed inside the message (Enter pressed there): the game's line break is written \\n");
}

// Appends the action record, storing its messages in the order they come.
void storeAction(ListingReader& reader, const ListingText& line, uint8_t code)
{
    ActionRead& read = reader.action;
    for (const PendingMessage& message : read.messages) {
        const std::span<const uint8_t> written =
            restOf(line).subspan(message.start - line.bytes.pos, message.end - message.start);
        warnOfLineEnd(reader, line, written, message.start);
        messageBytes(written, reader.message);
        uint16_t offset = messageOffset(reader, reader.message, placeOf(line));
        read.arguments[message.offsetAt] = static_cast<uint8_t>(offset);
        read.arguments[message.offsetAt + 1] = static_cast<uint8_t>(offset >> 8);
    }
    reader.sequence.push_back(code);
    reader.sequence.insert(reader.sequence.end(), read.arguments.begin(), read.arguments.end());
}

// Reads the action line at the position, as readActionLine does: first
// with its names and messages on that one line, and only when it does not
// read so, with messages that hold line feeds (and names that do); in each
// way, first with the names as the lister prints them, then with their
// other spellings. What is wrong is said of the last, widest reading.
bool readNewActionLine(ListingReader& reader, size_t lineEnd)
{
    const ListingText start = reader.text;
    Failure failure;
    uint8_t code = 0;
    ListingText end = start;
    ActionRead& read = reader.action;
    auto readAs = [&](const NameEntry& entry, const ListingText& after, size_t bound, Spellings spellings,
                      bool runnable) {
        ListingText arguments = after;
        arguments.bytes.skip(nameEnd.size());
        for (uint8_t number : numbersOf(reader.names.actions, entry, spellings)) {
            if ((number <= lastActionCode) != runnable) {
                continue;
            }
            const ActionSignature& signature = reader.tables.actions[number];
            ArgumentReading reading{reader.names, signature, usedSlots(signature),
                                    textOf(reader.names.actions, entry), bound, spellings};
            read.arguments.clear();
            read.messages.clear();
            if (readArguments(reading, 0, arguments, read, end, failure)) {
                code = number;
                return true;
            }
        }
        return false;
    };
    for (size_t bound : {lineEnd, anywhere}) {
        for (Spellings spellings : {Spellings::Printed, Spellings::Any}) {
            failure = {};
            // Codes up to 67 first: the lister prints no other.
            for (bool runnable : {true, false}) {
                if (tryNames(start, reader.names.actions, nameEnd, bound, spellings,
                             [&](const NameEntry& entry, const ListingText& after) {
                                 return readAs(entry, after, bound, spellings, runnable);
                             })) {
                    if (code > lastActionCode) {
                        addError(reader, placeOf(start),
                                 "action " + std::to_string(code) + " is above " + std::to_string(lastActionCode) +
                                     ", the highest action code the game runs");
                    }
                    storeAction(reader, start, code);
                    reader.text = end;
                    return true;
                }
            }
        }
    }
    failUnknownName(failure, start, reader.names.actions, nameEnd, "action");
    addFailure(reader, failure);
    skipLine(reader.text);
    return false;
}

}  // namespace

void recallActionLines(ListingReader& reader)
{
    ListingText& text = reader.text;
    std::span<const uint8_t> rest = restOf(text);
    size_t at = 0;  // the start of the next line, or the position
    size_t line = text.line;
    size_t lineStart = text.lineStart;
    for (;;) {
        size_t start = at;
        while (start < rest.size() && isBlank(rest[start])) {
            ++start;
        }
        const void* lineEnd =
            start < rest.size() ? std::memchr(rest.data() + start, lineFeed, rest.size() - start) : nullptr;
        if (lineEnd == nullptr) {
            break;  // the last line is left to readActionLine
        }
        size_t end = static_cast<size_t>(static_cast<const uint8_t*>(lineEnd) - rest.data());
        if (start < end) {
            std::span<const uint8_t> lineText = rest.subspan(start, end - start);
            MemoLine found = findLine(reader.lines, lineText, lineHash(lineText));
            if (found == noMemoLine) {
                break;
            }
            // A record is a few bytes: copied one by one, not by a call.
            for (uint8_t byte : lineRecord(reader.lines, found)) {
                reader.sequence.push_back(byte);
            }
            reader.listing.actionLines.push_back(static_cast<uint32_t>(line));
        }
        at = end + 1;
        line += 1;
        lineStart = text.bytes.pos + at;
    }
    text.bytes.skip(at);
    text.line = line;
    text.lineStart = lineStart;
}

bool readActionLine(ListingReader& reader)
{
    const ListingText start = reader.text;
    std::span<const uint8_t> line = lineAt(start);
    size_t errors = reader.listing.errors.size();
    size_t recordStart = reader.sequence.size();
    if (!readNewActionLine(reader, start.bytes.pos + line.size())) {
        return false;
    }
    // A line whose message runs on into the next line is read each time.
    if (reader.text.line == start.line + 1 && reader.listing.errors.size() == errors) {
        rememberLine(reader.lines, line, lineHash(line),
                     std::span<const uint8_t>(reader.sequence).subspan(recordStart));
    }
    return true;
}

bool returnIsAction(const ListingReader& reader)
{
    constexpr std::string_view returnName = "return";
    const NameEntry* entry = findName(reader.names.actions, returnName);
    if (entry == nullptr) {
        return false;
    }
    for (uint8_t code : numbersOf(reader.names.actions, *entry, Spellings::Any)) {
        if (code <= lastActionCode && usedSlots(reader.tables.actions[code]) == 0) {
            return true;
        }
    }
    return false;
}
