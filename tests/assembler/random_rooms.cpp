/*
 * Builds the bytes of whole rooms from a random generator, together with the name and word tables
 * they are listed with. A maker first fills the action and message areas, then writes scripts
 * whose calls point into them. structuredRoom nests blocks through the mutual recursion of body,
 * element and ifElse, with lengths that match their contents; noisyRoom uses the same pieces but
 * draws the lengths freely. Both draw from the caller's generator and leave it advanced.
 */
#include "tests/assembler/random_rooms.h"

#include <array>
#include <string>

#include "sample/image_builder.h"

namespace {

// The same number changes its meaning with its place: 251 opens an action call in the Idle script
// but a block in the Input script, and 254 is an ignore block, the end of a condition list or the
// marker after a call.
constexpr uint8_t opCall = 251;
constexpr uint8_t opBlock = 252;
constexpr uint8_t opPosition = 253;
constexpr uint8_t opIgnore = 254;
constexpr uint8_t opReturn = 255;
constexpr uint8_t listEnd = 254;
constexpr uint8_t elseMarker = 254;
constexpr uint8_t sequenceEnd = 255;

// Action codes of awkwardTables and their signatures.
constexpr uint8_t printCode = 0;     // MSGOFS
constexpr uint8_t setCode = 1;       // VAR, NUM
constexpr uint8_t giveCode = 2;      // OBJECT, VAR
constexpr uint8_t showCode = 3;      // NUM, MSGOFS, MSGOFS
constexpr uint8_t gapCode = 4;       // None, NUM
constexpr uint8_t fourCode = 5;      // OBJECT, NUM, VAR, MSGOFS
constexpr uint8_t plainCode = 6;     // named, no arguments
constexpr uint8_t lastCode = 67;     // NUM
constexpr uint8_t unnamedCode = 12;  // no signature

// The count must be above zero, since a remainder by zero is undefined; the result runs from 0 to
// count - 1.
unsigned below(std::mt19937& random, unsigned count)
{
    return static_cast<unsigned>(random() % count);
}

uint8_t anyByte(std::mt19937& random)
{
    return static_cast<uint8_t>(below(random, 256));
}

// Low byte first, with bits above the sixteenth dropped: 300 becomes 2C 01.
void put16(Bytes& out, size_t value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

// One-byte parts in braces are lists of values: {opReturn} is a single byte 255, not 255 zero
// bytes.
Bytes join(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& part : parts) {
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

// Word codes of awkwardTables: with entries (some with synonyms), without.
constexpr std::array<uint8_t, 9> saidWords = {1, 2, 3, 4, 5, 7, 9, 250, 0x41};

// Messages that test how a listing's message is read back.
const std::array<std::string, 12> messageTexts = {
    "Hello.",
    "",
    "A sign reads \"KEEP OUT\".",
    "two\rlines",
    "comma, paren) and \");\" inside",
    "a raw\nline feed",
    "ends with a quote\"",
    "back\\nslash",
    "\"",
    "tabs\tand  blanks ",
    "bytes \x80\xe9\xff",
    "\"x\nand more",
};

// makeAreas has to run first: message and sequence pick from the offset lists, and an empty list
// would ask below for a remainder by zero. The generator is held by reference and must outlive the
// maker.
struct RoomMaker {
    std::mt19937& random;
    Bytes actions;
    Bytes messages;
    std::vector<uint16_t> messageOffsets;
    std::vector<uint16_t> sequences;

    uint16_t message()
    {
        return messageOffsets[below(random, static_cast<unsigned>(messageOffsets.size()))];
    }

    // The sizes must agree with the signatures in awkwardTables: one byte for a variable, number
    // or object, two for a message offset and none for a gap. So fourCode takes 1 + 1 + 1 + 1 + 2
    // = 6 bytes.
    Bytes actionRecord()
    {
        switch (below(random, 9)) {
        case 0: {
            Bytes out{printCode};
            put16(out, message());
            return out;
        }
        case 1:
            return {setCode, anyByte(random), anyByte(random)};
        case 2:
            return {giveCode, anyByte(random), static_cast<uint8_t>(below(random, 12))};
        case 3: {
            Bytes out{showCode, anyByte(random)};
            put16(out, message());
            put16(out, message());
            return out;
        }
        case 4:
            return {gapCode, anyByte(random)};
        case 5: {
            Bytes out{fourCode, static_cast<uint8_t>(below(random, 8)), anyByte(random), anyByte(random)};
            put16(out, message());
            return out;
        }
        case 6:
            return {plainCode};
        case 7:
            return {lastCode, anyByte(random)};
        default:
            return {unnamedCode};
        }
    }

    void makeAreas()
    {
        for (const std::string& text : messageTexts) {
            // The offset is taken before the text goes in: "Hello." starts at 0 and its zero lies
            // at 6, so the empty message starts at 7 and the next one at 8.
            messageOffsets.push_back(static_cast<uint16_t>(messages.size()));
            messages.insert(messages.end(), text.begin(), text.end());
            messages.push_back(0);
        }
        // At least one sequence must exist for the calls to choose from; one without records is
        // just its end byte.
        for (unsigned count = 1 + below(random, 6); count > 0; --count) {
            sequences.push_back(static_cast<uint16_t>(actions.size()));
            for (unsigned records = below(random, 5); records > 0; --records) {
                Bytes record = actionRecord();
                actions.insert(actions.end(), record.begin(), record.end());
            }
            actions.push_back(sequenceEnd);
        }
    }

    Bytes conditions()
    {
        Bytes out;
        for (unsigned count = below(random, 3); count > 0; --count) {
            uint8_t variable = anyByte(random);
            // A variable numbered 254 would be taken for the end of the list. The value after it
            // may be 254, as the second byte of a pair.
            out.push_back(variable == listEnd ? 0 : variable);
            out.push_back(anyByte(random));
        }
        out.push_back(listEnd);
        return out;
    }

    Bytes sequence()
    {
        Bytes out;
        put16(out, sequences[below(random, static_cast<unsigned>(sequences.size()))]);
        return out;
    }

    Bytes call(bool input)
    {
        if (input) {
            // The first word doubles as the opcode, so it comes from saidWords, where none is
            // above 250; the second word is free and is any byte a quarter of the time.
            return join({{saidWords[below(random, static_cast<unsigned>(saidWords.size()))],
                          below(random, 4) == 0 ? anyByte(random) : saidWords[below(random, 9)]},
                         conditions(), sequence()});
        }
        if (below(random, 3) == 0) {
            return join({{opCall}, conditions(), sequence()});
        }
        return join({{static_cast<uint8_t>(below(random, 251)), anyByte(random), anyByte(random), anyByte(random)},
                     conditions(), sequence()});
    }

    Bytes blockHeader(bool input)
    {
        if (!input) {
            return join({{opBlock}, conditions()});
        }
        switch (below(random, 3)) {
        case 0:
            return join({{opPosition, anyByte(random), anyByte(random), anyByte(random), anyByte(random)}, conditions()});
        case 1:
            return join({{opBlock}, conditions()});
        default:
            return join({{opCall}, conditions()});
        }
    }

    // The length counts the body alone, not the header or its own two bytes: header 252 254 with a
    // three-byte body gives 252 254 3 0 and then the body.
    static Bytes block(const Bytes& header, const Bytes& body)
    {
        Bytes out = header;
        put16(out, body.size());
        return join({out, body});
    }

    // marker(5) gives 254 5 0, the same bytes as the start of an ignore block; only its place
    // after a call makes it a marker.
    static Bytes marker(size_t length)
    {
        Bytes out{elseMarker};
        put16(out, length);
        return out;
    }

    // if (...) { then } else { ... } else { ... }, as the game writes it:
    // each part but the last ends with an action call whose marker
    // announces the next branch, and each branch follows the part before.
    Bytes ifElse(bool input, int depth)
    {
        std::vector<Bytes> branches;
        for (unsigned count = 1 + below(random, 3); count > 0; --count) {
            branches.push_back(body(input, depth + 1));
        }
        // Built from the last branch backwards, because each marker needs the size of the part
        // that follows it.
        Bytes chained = branches.back();
        size_t nextLength = chained.size();  // of the branch that follows
        // With one branch i starts at 0 and the loop is skipped. With branches of 10 and 6 bytes
        // and a call of 5, the marker in the first announces 6, the part becomes 10 + 5 + 3 = 18
        // bytes, and the then body's marker announces 18.
        for (size_t i = branches.size() - 1; i-- > 0;) {
            Bytes part = join({branches[i], call(input), marker(nextLength)});
            chained = join({part, chained});
            nextLength = part.size();
        }
        Bytes thenBody = join({body(input, depth + 1), call(input), marker(nextLength)});
        // The block's length covers the then body with its call and marker; the else branches lie
        // outside it.
        return join({block(blockHeader(input), thenBody), chained});
    }

    Bytes element(bool input, int depth)
    {
        constexpr int deepest = 4;
        // At depth 4 the kind is 0, so only a call is written and the recursion through body ends.
        unsigned kind = depth < deepest ? below(random, 12) : 0;
        if (kind < 4) {
            return call(input);
        }
        if (kind < 6) {
            return block(blockHeader(input), body(input, depth + 1));
        }
        if (kind < 8) {
            return block({opIgnore}, body(input, depth + 1));
        }
        if (kind < 11) {
            return ifElse(input, depth);
        }
        // A block that ends right after a return in it: the listing ends there.
        return block(blockHeader(input), join({body(input, depth + 1), {opReturn}}));
    }

    Bytes body(bool input, int depth)
    {
        Bytes out;
        for (unsigned count = below(random, 4); count > 0; --count) {
            out = join({out, element(input, depth)});
        }
        return out;
    }

    Bytes script(bool input)
    {
        return join({body(input, 0), {opReturn}});
    }
};

}  // namespace

RoomTables awkwardTables()
{
    RoomTables tables;
    clearNameTables(tables.names);
    NameTables& names = tables.names;
    names.actions[printCode] = {"print", {ArgType::MsgOfs}};
    names.actions[setCode] = {"set", {ArgType::Var, ArgType::Num}};
    names.actions[giveCode] = {"give", {ArgType::Object, ArgType::Var}};
    names.actions[showCode] = {"show", {ArgType::Num, ArgType::MsgOfs, ArgType::MsgOfs}};
    names.actions[gapCode] = {"gap", {ArgType::None, ArgType::Num}};
    names.actions[fourCode] = {"move(x)", {ArgType::Object, ArgType::Num, ArgType::Var, ArgType::MsgOfs}};
    names.actions[plainCode] = {"quit", {}};
    names.actions[lastCode] = {"last", {ArgType::Num}};
    names.varNames[1] = "score";
    names.varNames[2] = "a,b";
    names.varNames[3] = "v7";  // variable 7 prints as v7 too
    names.varNames[4] = "x==1";
    names.varNames[5] = "has key";
    names.varNames[253] = "x)";
    names.objectNames[1] = "lamp";
    names.objectNames[2] = "o2)";
    names.objectNames[3] = "key,ring";
    // The last number of an entry is the word's code. "look" stands for both 1 and 9, code 4 has
    // an empty text, and code 65, which saidWords uses, has no entry.
    std::vector<Word> words = {
        {"look", 1, 0, 1},   {"examine", 1, 0, 1}, {"l", 1, 0, 1},   {"take,all", 1, 0, 2},
        {"door)", 2, 0, 3},  {"gate", 2, 0, 3},    {"", 2, 0, 4},    {"two words", 2, 0, 5},
        {"lamp", 2, 0, 7},   {"lantern", 2, 0, 7}, {"any", 3, 0, 250}, {"high", 3, 0, 252},
        {"look", 3, 0, 9},
    };
    std::vector<uint8_t> file = dictionaryBytes(words);
    file.resize(file.size() - 2);  // WORDS.BIN holds no 7B 00 terminator
    std::string problems;
    tables.words = loadWords(file, problems);
    return tables;
}

Bytes structuredRoom(std::mt19937& random)
{
    RoomMaker maker{random, {}, {}, {}, {}};
    maker.makeAreas();
    Bytes idle = maker.script(false);
    Bytes input = maker.script(true);
    return roomBytes({maker.actions, idle, input, maker.messages});
}

Bytes noisyRoom(std::mt19937& random)
{
    RoomMaker maker{random, {}, {}, {}, {}};
    maker.makeAreas();
    // Any element, with lengths and offsets of any size: blocks that end
    // inside an element and never close, else markers after any call, of
    // any length, announcing branches that are never taken.
    auto script = [&](bool input) {
        Bytes out;
        for (unsigned count = 1 + below(random, 12); count > 0; --count) {
            switch (below(random, 5)) {
            case 0:
            case 1:
                out = join({out, maker.call(input)});
                if (below(random, 3) == 0) {
                    out = join({out, RoomMaker::marker(below(random, 24))});
                }
                break;
            case 2:
                out = join({out, maker.blockHeader(input)});
                put16(out, below(random, 24));
                break;
            case 3:
                out.push_back(opIgnore);
                put16(out, below(random, 24));
                break;
            default:
                // In three of four such rounds nothing is added, so a script can come out as the
                // final return alone.
                if (below(random, 4) == 0) {
                    out.push_back(opReturn);  // the listing ends here
                }
                break;
            }
        }
        out.push_back(opReturn);
        return out;
    };
    Bytes idle = script(false);
    Bytes input = script(true);
    return roomBytes({maker.actions, idle, input, maker.messages});
}
