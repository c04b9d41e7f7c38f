/*
 * Builds a whole disk of rooms from one seed. A hidden signature table and a popularity ranking of
 * the codes are drawn first. Each room then lays down its action sequences, adding messages as
 * their arguments need them, and only afterwards writes the scripts, which need the sequences'
 * offsets. One random stream runs through all of it by reference, so adding, dropping or moving a
 * draw changes everything drawn later for the same seed.
 */
#include "tests/guesser/generated_disk.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <numeric>
#include <random>

#include "lister/actions.h"
#include "sample/image_builder.h"
#include "sample/room_assembler.h"

namespace {

// The codes are stored as uint8_t below, so this can be at most 256.
constexpr size_t codes = lastActionCode + 1;

// A deterministic stream of choices: the engine's raw output is the same
// on every platform, unlike the standard distributions.
struct Dice {
    std::mt19937 engine;
    // Gives 0 to sides - 1; sides must not be 0, since it divides.
    unsigned roll(unsigned sides) { return static_cast<unsigned>(engine() % sides); }
    bool chance(unsigned percent) { return roll(100) < percent; }
    uint8_t byte(unsigned sides) { return static_cast<uint8_t>(roll(sides)); }
};

// "RM.12" and the like.
std::string numbered(const char* prefix, size_t number)
{
    // Just enough for "RM.", the 20 digits of the largest 64-bit number and the terminating zero.
    char text[24];
    std::snprintf(text, sizeof text, "%s%zu", prefix, number);
    return text;
}

// How many codes take no argument, one, two, three and four, in percent.
constexpr std::array<unsigned, 5> argumentCountShare = {15, 35, 30, 12, 8};
constexpr unsigned messageArgumentPercent = 15;

NameTables hiddenTable(Dice& dice)
{
    NameTables table;
    clearNameTables(table);
    for (size_t code = 0; code < codes; ++code) {
        unsigned pick = dice.roll(100);
        size_t count = 0;
        // Walks the shares until pick falls inside one. A pick of 60 passes 15 (45 left) and 35
        // (10 left), then stops at 30: two arguments. The shares must add up to 100, or a high
        // pick would run past the array.
        while (pick >= argumentCountShare[count]) {
            pick -= argumentCountShare[count++];
        }
        ActionSignature& signature = table.actions[code];
        signature.name = numbered("a", code);
        for (size_t slot = 0; slot < count; ++slot) {
            signature.args[slot] = dice.chance(messageArgumentPercent) ? ArgType::MsgOfs : ArgType::Num;
        }
    }
    return table;
}

// Codes by how often they are called: the code at rank r weighs 1/(r+1).
struct Popularity {
    // A permutation of the codes, the most called first; cumulative[r] is the sum of the weights
    // of ranks 0 to r: 1, 1.5, 1.83 and so on.
    std::array<uint8_t, codes> byRank{};
    std::array<double, codes> cumulative{};

    explicit Popularity(Dice& dice)
    {
        std::iota(byRank.begin(), byRank.end(), uint8_t{0});
        // A Fisher-Yates shuffle, so that how often a code is called has nothing to do with its
        // number.
        for (size_t i = codes - 1; i > 0; --i) {
            std::swap(byRank[i], byRank[dice.roll(static_cast<unsigned>(i + 1))]);
        }
        double total = 0;
        for (size_t rank = 0; rank < codes; ++rank) {
            total += 1.0 / static_cast<double>(rank + 1);
            cumulative[rank] = total;
        }
    }

    uint8_t pick(Dice& dice) const
    {
        // A point from 0 up to, but not including, the total weight. The first rank whose
        // cumulative sum exceeds it is taken: 1.2 lies between 1 and 1.5, so it gives rank 1.
        const double at = cumulative.back() * dice.roll(1u << 20) / static_cast<double>(1u << 20);
        const auto rank = std::upper_bound(cumulative.begin(), cumulative.end(), at) - cumulative.begin();
        // The min keeps the index inside the table even if the search finds no larger sum.
        return byRank[std::min(static_cast<size_t>(rank), codes - 1)];
    }
};

// Variable, object and room numbers and small values, now and then any byte.
uint8_t numberArgument(Dice& dice)
{
    // A quarter are below 16, 60 percent below 100, and the other 15 percent can be any byte.
    const unsigned kind = dice.roll(100);
    if (kind < 25) {
        return dice.byte(16);
    }
    if (kind < 85) {
        return dice.byte(100);
    }
    return dice.byte(256);
}

std::string messageText(Dice& dice)
{
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyz      .,!'";
    std::string text;
    const unsigned length = 4 + dice.roll(57);
    for (unsigned i = 0; i < length; ++i) {
        // The - 1 leaves out the terminating zero of letters, and its repeated spaces break the
        // text into words.
        text += dice.chance(3) ? '\r' : letters[dice.roll(sizeof letters - 1)];
    }
    return text;
}

struct RoomMaker {
    Dice& dice;
    const NameTables& truth;
    const Popularity& popularity;
    ActionArea actions;
    MessageArea messages;
    std::vector<uint16_t> messageOffsets;

    // A new message for most offsets, one named before for the rest, so
    // that every message is named.
    Bytes messageArgument()
    {
        // The first message argument of a room must add a message, as there is none to name again
        // and a roll of 0 sides is not allowed.
        if (messageOffsets.empty() || dice.chance(60)) {
            messageOffsets.push_back(messages.add(messageText(dice)));
            return messageArg(messageOffsets.back());
        }
        return messageArg(messageOffsets[dice.roll(static_cast<unsigned>(messageOffsets.size()))]);
    }

    // Arguments are laid out in the order of the signature, and unused slots add no bytes. Drawing
    // a record can also add messages to the room.
    Bytes record()
    {
        const uint8_t code = popularity.pick(dice);
        Bytes args;
        for (ArgType type : truth.actions[code].args) {
            if (type == ArgType::MsgOfs) {
                Bytes offset = messageArgument();
                args.insert(args.end(), offset.begin(), offset.end());
            } else if (type != ArgType::None) {
                args.push_back(numberArgument(dice));
            }
        }
        return action(code, args);
    }

    // Adds one to mostRecords records to the action area, so mostRecords must be at least 1. The
    // offset returned is what a script uses to call the sequence.
    uint16_t sequence(int mostRecords)
    {
        std::vector<Bytes> records;
        const unsigned count = 1 + dice.roll(static_cast<unsigned>(mostRecords));
        for (unsigned i = 0; i < count; ++i) {
            records.push_back(record());
        }
        return actions.add(records);
    }
};

Conditions someConditions(Dice& dice)
{
    Conditions conditions;
    const unsigned count = dice.roll(3);
    for (unsigned i = 0; i < count; ++i) {
        conditions.push_back({dice.byte(254), dice.byte(128), dice.chance(30)});
    }
    return conditions;
}

// One test that calls the sequence at `offset`; the first word and P1 are
// opcodes 0 to 250.
Bytes call(Dice& dice, bool input, uint16_t offset)
{
    constexpr unsigned testOpcodes = 251;
    if (input) {
        return said(dice.byte(testOpcodes), dice.byte(256), someConditions(dice), offset);
    }
    if (dice.chance(40)) {
        return idleCall(someConditions(dice), offset);
    }
    return idlePosn({dice.byte(testOpcodes), dice.byte(200), dice.byte(160), dice.byte(200)}, someConditions(dice),
                    offset);
}

void append(Bytes& bytes, const Bytes& more)
{
    bytes.insert(bytes.end(), more.begin(), more.end());
}

// The calls of one script, some of them inside condition blocks and
// if/else pairs, ended by its return.
Bytes script(Dice& dice, bool input, const std::vector<uint16_t>& offsets)
{
    Bytes bytes;
    size_t next = 0;
    while (next < offsets.size()) {
        const unsigned shape = dice.roll(10);
        // A pair needs two offsets. When only one is left, a roll of 0 or 1 falls through to the
        // single condition block, so each offset is still used exactly once and in order.
        if (shape < 2 && next + 1 < offsets.size()) {
            Bytes thenCall = call(dice, input, offsets[next]);
            Bytes elseCall = call(dice, input, offsets[next + 1]);
            append(bytes, input ? inputIfElse(someConditions(dice), thenCall, elseCall)
                                : idleIfElse(someConditions(dice), thenCall, elseCall));
            next += 2;
        } else if (shape < 4) {
            Bytes inner = call(dice, input, offsets[next++]);
            append(bytes, input ? inputIf(someConditions(dice), inner) : idleIf(someConditions(dice), inner));
        } else {
            append(bytes, call(dice, input, offsets[next++]));
        }
    }
    append(bytes, scriptReturn());
    return bytes;
}

std::vector<uint8_t> room(Dice& dice, const NameTables& truth, const Popularity& popularity, const DiskShape& shape)
{
    RoomMaker maker{dice, truth, popularity, {}, {}, {}};
    // Both bounds are included, hence the + 1: 4 to 20 sequences is 4 plus a roll of 17 sides. The
    // upper bound must not be below the lower one.
    const unsigned sequences =
        static_cast<unsigned>(shape.fewestSequences) +
        dice.roll(static_cast<unsigned>(shape.mostSequences - shape.fewestSequences + 1));
    std::vector<uint16_t> idleCalls;
    std::vector<uint16_t> inputCalls;
    for (unsigned i = 0; i < sequences; ++i) {
        const uint16_t offset = maker.sequence(shape.mostRecords);
        // The first sequence is called: the others no script calls lie
        // between and after called ones.
        if (i > 0 && shape.uncalledOneIn != 0 && dice.roll(shape.uncalledOneIn) == 0) {
            // The sequence stays in the action area, and its messages in the message area; only
            // its offset is withheld from the scripts.
            continue;
        }
        (dice.chance(30) ? idleCalls : inputCalls).push_back(offset);
        // The second call goes to the input script even when the first is in the idle one, so one
        // sequence can be called from both.
        if (dice.chance(20)) {
            inputCalls.push_back(offset);  // called twice
        }
    }
    return roomBytes(roomParts(maker.actions, script(dice, false, idleCalls), script(dice, true, inputCalls),
                               maker.messages));
}

}  // namespace

GeneratedDisk generatedDisk(uint32_t seed, const DiskShape& shape)
{
    Dice dice{std::mt19937(seed)};
    GeneratedDisk disk;
    // Drawn before anything that depends on shape, so one seed gives the same hidden table and
    // popularity for every shape.
    disk.truth = hiddenTable(dice);
    const Popularity popularity(dice);
    const unsigned rooms =
        static_cast<unsigned>(shape.fewestRooms) + dice.roll(static_cast<unsigned>(shape.mostRooms - shape.fewestRooms + 1));
    for (unsigned number = 0; number < rooms; ++number) {
        disk.roomNames.push_back(numbered("RM.", number));
        disk.rooms.push_back(room(dice, disk.truth, popularity, shape));
    }
    return disk;
}

std::vector<RoomFile> roomFiles(const GeneratedDisk& disk, RoomOrder order)
{
    std::vector<RoomFile> files;
    for (size_t room = 0; room < disk.rooms.size(); ++room) {
        files.push_back({disk.roomNames[room], disk.rooms[room]});
    }
    // Only the returned list is sorted. In this order files[i] need not be disk.rooms[i], so an
    // index from one must not be used in the other.
    if (order == RoomOrder::Shell) {
        std::sort(files.begin(), files.end(), [](const RoomFile& a, const RoomFile& b) { return a.name < b.name; });
    }
    return files;
}
