/*
 * Builds a large synthetic room, with a vocabulary and definitions to go with it, from random
 * choices with a fixed seed, so calls with the same shape repeat the same bytes. Messages come
 * first, since print actions need their offsets; then action sequences, whose offsets the tests of
 * both scripts call. Each of these areas grows until the next random piece would pass the limit.
 * One Dice goes by reference through every step, so adding, dropping or moving a roll changes
 * whatever is generated after it.
 */
#include "bench/big_room.h"

#include <array>
#include <random>
#include <string_view>

#include "sample/image_builder.h"
#include "sample/room_assembler.h"

namespace {

// Each area stops short of the largest 16-bit length, leaving room for the
// script's closing return.
constexpr size_t areaLimit = 0xffff - 1;
// Bounds the recursion between body and element: at this depth element makes nothing but action
// calls.
constexpr int maxNesting = 6;

// Action codes and the signatures GAMEDEFS gives them. Codes 20 to 29 are
// left undefined: they take no argument bytes.
constexpr uint8_t printCode = 0;
constexpr uint8_t setCode = 1;
constexpr uint8_t giveCode = 2;
constexpr uint8_t getCode = 3;
constexpr uint8_t incrementCode = 4;
constexpr uint8_t addscoreCode = 5;
constexpr uint8_t moveCode = 6;
constexpr uint8_t firstUndefinedCode = 20;
constexpr uint8_t undefinedCodes = 10;

// Word codes 1 to 199 have entries; said tests also name codes 200 to 249,
// which have none, and anyword (250).
constexpr uint8_t knownWordCodes = 199;
constexpr uint8_t firstUnknownWordCode = 200;
constexpr uint8_t unknownWordCodes = 50;
constexpr uint8_t anyword = 250;

constexpr std::array<std::string_view, 24> vocabulary{
    "look", "take", "drop", "open", "close", "door", "lamp", "key", "north", "south",
    "east", "west", "climb", "stairs", "read", "book", "talk", "guard", "give", "coin",
    "light", "candle", "pray", "altar"};

// A deterministic stream of choices; std::minstd_rand is the same everywhere.
struct Dice {
    std::minstd_rand engine{20240611};
    // The number of sides must not be 0, so a list an index is rolled for must hold something. The
    // lists of offsets do, as a first message or sequence is far smaller than an area.
    unsigned roll(size_t sides) { return static_cast<unsigned>(engine() % sides); }
    // More than 256 sides would wrap in the cast; 256 gives the full range 0 to 255.
    uint8_t byte(size_t sides) { return static_cast<uint8_t>(roll(sides)); }
};

std::string sentence(Dice& dice, RoomShape shape)
{
    std::string text;
    // 20 to 49 words in a room of long messages, 3 to 14 in others.
    unsigned words = shape == RoomShape::LongMessages ? 20 + dice.roll(30) : 3 + dice.roll(12);
    for (unsigned i = 0; i < words; ++i) {
        if (i > 0) {
            text += dice.roll(12) == 0 ? '\r' : ' ';  // a carriage return: a line break
        }
        text += vocabulary[dice.roll(vocabulary.size())];
    }
    return text + ".";
}

std::vector<uint16_t> fillMessages(MessageArea& messages, Dice& dice, RoomShape shape)
{
    std::vector<uint16_t> offsets;
    for (;;) {
        std::string text = sentence(dice, shape);
        // The extra byte is for the zero that ends a message. The first text that does not fit is
        // dropped and ends the filling, even if a shorter one would still fit.
        if (messages.bytes.size() + text.size() + 1 > areaLimit) {
            return offsets;
        }
        offsets.push_back(messages.add(text));
    }
}

// Two actions in nine print a message; in a room of long messages, all but
// two in nine do.
Bytes randomAction(Dice& dice, const std::vector<uint16_t>& messages, RoomShape shape)
{
    auto message = [&] { return messageArg(messages[dice.roll(messages.size())]); };
    // Only rooms of long messages spend this roll. The two ninths that pass it still reach the
    // switch, where two cases in nine print: 7/9 + 2/9 * 2/9 = 67/81 of the actions in all.
    if (shape == RoomShape::LongMessages && dice.roll(9) >= 2) {
        return action(printCode, message());
    }
    switch (dice.roll(9)) {
    case 0:
    case 1:
        return action(printCode, message());
    case 2:
        return action(setCode, {dice.byte(256), dice.byte(256)});
    case 3:
        return action(giveCode, {dice.byte(256), dice.byte(256), dice.byte(256)});
    case 4:
        return action(getCode, {dice.byte(256)});
    case 5:
        return action(incrementCode, {dice.byte(256)});
    case 6:
        return action(addscoreCode, {dice.byte(256)});
    case 7:
        return action(moveCode, {dice.byte(256), dice.byte(256), dice.byte(256), dice.byte(256)});
    default:
        return action(static_cast<uint8_t>(firstUndefinedCode + dice.roll(undefinedCodes)));
    }
}

std::vector<uint16_t> fillActions(ActionArea& actions, Dice& dice,
                                  const std::vector<uint16_t>& messages, RoomShape shape)
{
    std::vector<uint16_t> offsets;
    for (;;) {
        std::vector<Bytes> sequence;
        size_t bytes = 1;  // the closing 255
        unsigned count = 4 + dice.roll(30);
        for (unsigned i = 0; i < count; ++i) {
            sequence.push_back(randomAction(dice, messages, shape));
            bytes += sequence.back().size();
        }
        // Checked before adding, so every offset handed out fits in 16 bits. The longest sequence,
        // 33 moves of 5 bytes and the closing 255, takes 166 bytes.
        if (actions.bytes.size() + bytes > areaLimit) {
            return offsets;
        }
        offsets.push_back(actions.add(sequence));
    }
}

Conditions randomConditions(Dice& dice)
{
    Conditions conditions;
    // 0 to 3 conditions, so one list in four is empty.
    unsigned count = dice.roll(4);
    for (unsigned i = 0; i < count; ++i) {
        uint8_t variable = dice.byte(254);  // 254 would end the list
        conditions.push_back({variable, dice.byte(128), dice.roll(2) == 0});
    }
    return conditions;
}

Position randomPosition(Dice& dice)
{
    // The first number stays at 250 or below, clear of 0xfc, 0xfe and 0xff, which the scripts in
    // bench_lister.cpp use as markers.
    return {dice.byte(251), dice.byte(200), dice.byte(160), dice.byte(200)};
}

uint8_t randomWord(Dice& dice)
{
    switch (dice.roll(10)) {
    case 0:
        return anyword;
    case 1:
        return static_cast<uint8_t>(firstUnknownWordCode + dice.roll(unknownWordCodes));
    default:
        return static_cast<uint8_t>(1 + dice.roll(knownWordCodes));
    }
}

// Holds references only, so the dice and the sequences must outlive it. The input flag chooses
// between the two kinds of script in every method that writes a test.
struct ScriptMaker {
    Dice& dice;
    const std::vector<uint16_t>& sequences;
    bool input;

    uint16_t sequence() { return sequences[dice.roll(sequences.size())]; }

    Bytes actionCall()
    {
        // Input scripts test for words here; idle scripts make a bare call one time in three and
        // test a position otherwise.
        if (input) {
            return said(randomWord(dice), randomWord(dice), randomConditions(dice), sequence());
        }
        if (dice.roll(3) == 0) {
            return idleCall(randomConditions(dice), sequence());
        }
        return idlePosn(randomPosition(dice), randomConditions(dice), sequence());
    }

    // A block of a few tests, some of them holding blocks of their own.
    Bytes body(int depth)
    {
        Bytes bytes;
        unsigned elements = 1 + dice.roll(4);
        for (unsigned i = 0; i < elements; ++i) {
            bytes = join({bytes, element(depth)});
        }
        return bytes;
    }

    Bytes element(int depth)
    {
        // At the depth limit no roll is made and kind 0 gives an action call. Above it, half the
        // elements are calls, two in ten an if with an else, and the rest plain ifs, save that 7
        // is a position block in input scripts.
        unsigned kind = depth < maxNesting ? dice.roll(10) : 0;
        if (kind < 5) {
            return actionCall();
        }
        if (kind < 7) {
            // As the game writes an else: the marker after the last action
            // call of the block, the branch right after the block.
            Conditions conditions = randomConditions(dice);
            Bytes thenBody = join({body(depth + 1), actionCall()});
            Bytes elseBody = body(depth + 1);
            return input ? inputIfElse(conditions, thenBody, elseBody)
                         : idleIfElse(conditions, thenBody, elseBody);
        }
        if (input && kind == 7) {
            return inputPosn(randomPosition(dice), randomConditions(dice), body(depth + 1));
        }
        Conditions conditions = randomConditions(dice);
        return input ? inputIf(conditions, body(depth + 1)) : idleIf(conditions, body(depth + 1));
    }

    Bytes script()
    {
        Bytes bytes;
        for (;;) {
            Bytes next = element(0);
            // An element that does not fit is left out whole, so the script never stops inside a
            // block. At most 65534 bytes plus the return make 65535, the largest 16-bit length.
            if (bytes.size() + next.size() > areaLimit) {
                return join({bytes, scriptReturn()});
            }
            bytes.insert(bytes.end(), next.begin(), next.end());
        }
    }
};

std::vector<uint8_t> wordsFile(Dice& dice)
{
    std::vector<Word> words;
    for (unsigned code = 1; code <= knownWordCodes; ++code) {
        // The list repeats every 24 codes, and the number appended keeps the words apart: code 1
        // gives take1 and code 25, with 25 % 24 = 1, gives take25.
        std::string text(vocabulary[code % vocabulary.size()]);
        text += std::to_string(code);
        words.push_back({text, 1, 0, static_cast<uint8_t>(code)});
        if (dice.roll(3) == 0) {  // a synonym, found after the first entry
            words.push_back({text + "s", 1, 0, static_cast<uint8_t>(code)});
        }
    }
    std::vector<uint8_t> bytes = dictionaryBytes(words);
    bytes.resize(bytes.size() - 2);  // WORDS.BIN holds no 7B 00 terminator
    return bytes;
}

std::string definitions()
{
    std::string text = "[ names for the big room\n";
    for (int number = 0; number < 256; number += 2) {  // every other variable
        text += "#var flag" + std::to_string(number) + " " + std::to_string(number) + "\n";
    }
    for (int number = 0; number < 256; number += 3) {  // every third object
        text += "#object thing" + std::to_string(number) + " " + std::to_string(number) + "\n";
    }
    // The argument types must take as many bytes as randomAction writes after each code, or the
    // listing would lose its place in the sequence. For move, four types stand for its four bytes.
    text += "#action print(MSGOFS) " + std::to_string(printCode) + "\n";
    text += "#action set(VAR,NUM) " + std::to_string(setCode) + "\n";
    text += "#action give(OBJECT,NUM,VAR) " + std::to_string(giveCode) + "\n";
    text += "#action get(OBJECT) " + std::to_string(getCode) + "\n";
    text += "#action increment(VAR) " + std::to_string(incrementCode) + "\n";
    text += "#action addscore(NUM) " + std::to_string(addscoreCode) + "\n";
    text += "#action move(OBJECT,VAR,VAR,NUM) " + std::to_string(moveCode) + "\n";
    return text;
}

}  // namespace

BigRoom bigRoom(RoomShape shape)
{
    Dice dice;
    MessageArea messages;
    std::vector<uint16_t> messageOffsets = fillMessages(messages, dice, shape);
    ActionArea actions;
    std::vector<uint16_t> sequences = fillActions(actions, dice, messageOffsets, shape);
    Bytes idle = ScriptMaker{dice, sequences, false}.script();
    Bytes input = ScriptMaker{dice, sequences, true}.script();

    BigRoom big;
    big.room = roomBytes(roomParts(actions, idle, input, messages));
    // Rolled after both scripts, so a change to how the synonyms are drawn leaves the room's bytes
    // as they are.
    big.words = wordsFile(dice);
    big.gamedefs = definitions();
    return big;
}
