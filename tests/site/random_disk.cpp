/*
 * Builds test disk images out of pseudo-random rooms and sounds, along with a fixed vocabulary and
 * fixed definitions full of characters that are hard to escape. One generator, seeded by the
 * caller, is passed by reference through all the helpers, so the bytes depend on the order of the
 * draws: adding, dropping or moving a draw changes whatever is generated after it. The helpers
 * append to byte vectors; the two image functions at the end lay the results out on consecutive
 * sectors, rooms first and sound blocks after them. Much of the data is deliberately malformed,
 * with missing end markers and offsets that point nowhere useful.
 */
#include "tests/site/random_disk.h"

#include <algorithm>

namespace {

using Bytes = std::vector<uint8_t>;

// Values that make listings interesting: named and unnamed numbers, the
// ends of the ranges, and the script opcodes.
constexpr uint8_t interesting[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 67, 68, 127, 128, 200, 250, 251, 252, 253, 254, 255};

// A number from 0 to `count` - 1.
unsigned below(std::mt19937& random, unsigned count)
{
    // A plain remainder instead of a standard distribution, whose results differ between
    // libraries; the output of mt19937 is fixed, so a seed means the same disk everywhere. `count`
    // must not be 0.
    return static_cast<unsigned>(random() % count);
}

uint8_t anyByte(std::mt19937& random)
{
    return static_cast<uint8_t>(below(random, 256));
}

// One time in three any byte at all, otherwise one from the table above, so that edge values turn
// up far more often than chance would bring them.
uint8_t someByte(std::mt19937& random)
{
    if (below(random, 3) == 0) {
        return anyByte(random);
    }
    return interesting[below(random, static_cast<unsigned>(std::size(interesting)))];
}

void put16(Bytes& out, unsigned value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void conditions(Bytes& out, std::mt19937& random)
{
    // None, one or two pairs of variable and value. The variable stays below 24 so that it can't
    // be taken for the 254 that closes the list; the value may be 254 itself, since it stands in
    // second place.
    for (unsigned count = below(random, 3); count > 0; --count) {
        out.push_back(static_cast<uint8_t>(below(random, 24)));  // a variable, never the list's end
        out.push_back(anyByte(random));
    }
    out.push_back(254);
}

// An action offset or block length: mostly small, so that most of them
// land inside the room, sometimes anything.
unsigned smallNumber(std::mt19937& random, unsigned usual)
{
    // One time in eight the full 16-bit range, otherwise 0 to `usual` - 1.
    return below(random, 8) == 0 ? below(random, 0x10000) : below(random, usual);
}

// Where each action sequence of a room starts.
using SequenceStarts = std::vector<unsigned>;

// An action offset: mostly the start of a sequence, sometimes anywhere.
void actionCall(Bytes& out, std::mt19937& random, const SequenceStarts& starts)
{
    // The test for empty has to come first: it keeps `below` from being called with a count of 0
    // when the room has no sequences.
    if (!starts.empty() && below(random, 4) != 0) {
        put16(out, starts[below(random, static_cast<unsigned>(starts.size()))]);
    } else {
        put16(out, smallNumber(random, 64));
    }
    if (below(random, 4) == 0) {
        out.push_back(254);  // an else marker
        put16(out, smallNumber(random, 12));
    }
}

// Appends one to eight elements, each opened by a byte that tells its kind. `input` selects the
// Input script's forms; `starts` must already hold the sequences of the same room's action area,
// as the action calls point there.
Bytes script(std::mt19937& random, const SequenceStarts& starts, bool input)
{
    Bytes out;
    for (unsigned elements = 1 + below(random, 8); elements > 0; --elements) {
        switch (below(random, 6)) {
        case 0:
            out.push_back(251);
            conditions(out, random);
            if (input) {
                put16(out, smallNumber(random, 16));
            } else {
                actionCall(out, random, starts);
            }
            break;
        case 1:
            out.push_back(252);
            conditions(out, random);
            put16(out, smallNumber(random, 16));
            break;
        case 2:
            out.push_back(254);
            put16(out, smallNumber(random, 8));
            break;
        case 3:
            // Only the Input script gets this element. In the Idle script the case falls through,
            // so tests come up there in half of the draws instead of a third.
            if (input) {
                out.push_back(253);
                for (int i = 0; i < 4; ++i) {
                    out.push_back(anyByte(random));
                }
                conditions(out, random);
                put16(out, smallNumber(random, 16));
                break;
            }
            [[fallthrough]];
        default:
            // A said test in the Input script, a posn test in the Idle one.
            // Words of the awkward vocabulary (codes 1 to 12), anyword, or
            // codes without an entry.
            out.push_back(static_cast<uint8_t>(below(random, 3) ? below(random, 14) : 250));
            // With the byte before, an Input test has two codes and an Idle test four.
            for (int i = 0; i < (input ? 1 : 3); ++i) {
                out.push_back(static_cast<uint8_t>(below(random, 3) ? below(random, 14) : anyByte(random)));
            }
            conditions(out, random);
            actionCall(out, random, starts);
            break;
        }
    }
    // One script in five lacks its end marker, so a reader has to stop at the script's bounds.
    if (below(random, 5) != 0) {
        out.push_back(255);
    }
    return out;
}

Bytes actionArea(std::mt19937& random, SequenceStarts& starts)
{
    Bytes out;
    for (unsigned sequences = below(random, 5); sequences > 0; --sequences) {
        // Taken before the actions are written, so the offset counts from the start of the area. A
        // sequence with no actions and no end marker adds no bytes, and the next one then starts
        // at the same offset.
        starts.push_back(static_cast<unsigned>(out.size()));
        for (unsigned actions = below(random, 4); actions > 0; --actions) {
            // Mostly the named codes, sometimes the last valid one.
            out.push_back(static_cast<uint8_t>(below(random, 16) == 0 ? 67 : below(random, 12)));
            for (unsigned arg = below(random, 5); arg > 0; --arg) {
                out.push_back(someByte(random));
            }
        }
        // One sequence in six is left open and runs on into the next, or to the end of the area.
        if (below(random, 6) != 0) {
            out.push_back(255);
        }
    }
    return out;
}

// Up to 59 bytes, a quarter of them zeros on average, so empty messages are common and the last
// one often has no terminator.
Bytes messageArea(std::mt19937& random)
{
    static constexpr uint8_t awkward[] = {'<', '>', '&', '"', 13, 1, 9, 10, 0x7F, 0x80, 0x9D, 0xC3, 0xA9, 0xE9, 0xFF};
    Bytes out;
    for (unsigned length = below(random, 60); length > 0; --length) {
        switch (below(random, 4)) {
        case 0:
            out.push_back(awkward[below(random, static_cast<unsigned>(std::size(awkward)))]);
            break;
        case 1:
            out.push_back(0);
            break;
        default:
            out.push_back(static_cast<uint8_t>('a' + below(random, 26)));
        }
    }
    return out;
}

}  // namespace

RoomParts randomRoom(std::mt19937& random)
{
    // The actions come first because both scripts draw their calls from the starts that
    // `actionArea` records.
    RoomParts room;
    SequenceStarts starts;
    room.actions = actionArea(random, starts);
    room.idleScript = script(random, starts, false);
    room.inputScript = script(random, starts, true);
    room.messages = messageArea(random);
    return room;
}

std::vector<Word> awkwardWords()
{
    // The literal after \x01 is split because a hex escape takes in all hex digits that follow,
    // and the c of "ctl" is one. "door" and "gate" share code 10, so one code has two words.
    return {
        {"look", 1, 0, 1},          {"<b>", 1, 0, 2},         {"a&b", 1, 0, 3},
        {"\"quoted\"", 1, 0, 4},    {"caf\xC3\xA9", 2, 0, 5}, {"caf\xE9", 2, 0, 6},
        {"\x01" "ctl\x7F", 2, 0, 7}, {"cr\rlf\n", 2, 0, 8},   {"tab\tword", 2, 0, 9},
        {"door", 2, 0, 10},         {"gate", 2, 0, 10},       {"", 3, 0, 11},
        {"\x80\x9F\xA0", 3, 0, 12}, {"any", 3, 0, 250},
    };
}

// Names actions 0 to 5 and 67. `actionArea` also writes 6 to 11, which have no name here.
std::string awkwardDefinitions()
{
    return "#var <b> 1\n"
           "#var \"&amp; 2\n"
           "#var caf\xC3\xA9 3\n"
           "#var caf\xE9 4\n"
           "#var (a\tb) 5\n"
           "#var (left open 6\n"
           "#define NL (nl\n\n"
           "#var NL 7\n"
           "#object </pre> 1\n"
           "#object \"& 2\n"
           "#action print(MSGOFS) 0\n"
           "#action set(VAR, NUM) 1\n"
           "#action <i>(OBJECT, VAR) 2\n"
           "#action show(NUM,NUM,MSGOFS) 3\n"
           "#action give(OBJECT,MSGOFS,VAR,NUM) 4\n"
           "#action a&b 5\n"
           "#action last(MSGOFS, MSGOFS) 67\n";
}

namespace {

// SN76489 bytes: a latch byte names a channel (bits 6..5) and whether its
// volume follows (bit 4), with four bits of the value; a data byte carries
// the six high bits of a tone.
constexpr uint8_t psgLatch = 0x80;
constexpr uint8_t psgVolume = 0x10;
constexpr int psgChannelShift = 5;
constexpr uint8_t psgNoiseChannel = 3;
constexpr unsigned longestTone = 0x3FF;
constexpr unsigned psgNoiseModes = 8;  // white or periodic, four rates
constexpr unsigned psgAttenuations = 16;
// These stand where an event otherwise has its length in ticks. Lengths run from 1 to
// `longestEvent`, so they can't be mistaken for either.
constexpr uint8_t soundStops = 0, soundLoops = 255;
constexpr unsigned longestEvent = 6;  // ticks

// Only the low four bits of `value` are used, so a whole tone may be passed. Channel 2, volume,
// value 5 gives 0x80 | 0x40 | 0x10 | 5 = 0xD5.
uint8_t psgLatchByte(unsigned channel, bool volume, unsigned value)
{
    return static_cast<uint8_t>(psgLatch | channel << psgChannelShift | (volume ? psgVolume : 0) | (value & 0x0F));
}

}  // namespace

std::vector<uint8_t> randomSoundEvents(std::mt19937& random)
{
    Bytes events;
    bool noiseSet = false;
    const unsigned count = 2 + below(random, 7);
    for (unsigned event = 0; event < count; ++event) {
        Bytes writes;
        for (unsigned write = below(random, 6); write > 0; --write) {
            const unsigned channel = below(random, 4);
            // The first write to the noise channel sets its mode before any volume; later ones do
            // so one time in three. A volume write follows in either case, as the branch below
            // gives this channel nothing else.
            if (channel == psgNoiseChannel && (!noiseSet || below(random, 3) == 0)) {
                writes.push_back(psgLatchByte(channel, false, below(random, psgNoiseModes)));
                noiseSet = true;
            }
            if (channel != psgNoiseChannel && below(random, 2) == 0) {
                const unsigned tone = below(random, longestTone + 1);
                writes.push_back(psgLatchByte(channel, false, tone));
                // The tone has ten bits at most, so this is at most 0x3F and leaves the latch bit
                // clear. Tone 0x2A7 sends 7 in the latch byte and 0x2A here.
                writes.push_back(static_cast<uint8_t>(tone >> 4));
            } else {
                writes.push_back(psgLatchByte(channel, true, below(random, psgAttenuations)));
            }
        }
        // Counts bytes, not passes of the loop above, since a pass can add two. It is known only
        // now, hence the separate buffer.
        events.push_back(static_cast<uint8_t>(writes.size()));
        events.insert(events.end(), writes.begin(), writes.end());
        const bool last = event + 1 == count;
        // The last event has an ordinary length one time in three, which leaves the stream without
        // a stop or loop mark.
        if (!last || below(random, 3) == 0) {
            events.push_back(static_cast<uint8_t>(1 + below(random, longestEvent)));
        } else {
            events.push_back(below(random, 2) == 0 ? soundStops : soundLoops);
        }
    }
    return events;
}

namespace {

// The rooms of a random disk, and the first sector after them.
struct RoomsDisk {
    ImageBuilder disk;
    uint16_t nextSector = 0;
};

RoomsDisk randomRooms(std::mt19937& random, int rooms)
{
    RoomsDisk made;
    made.disk.placeDictionary(12 * imageSectorSize, awkwardWords(), WordsForm::Rotated);
    const Bytes picture = {0xFF};
    uint16_t sector = 16;
    for (int index = 0; index < rooms; ++index) {
        const RoomParts room = randomRoom(random);
        const size_t length = roomBytes(room).size() + picture.size();
        made.disk.placeRoom(index, Place{sector}, room, picture);
        // Rounds up to whole sectors, so the next room starts on a fresh one: a room one byte
        // longer than a sector takes two.
        sector = static_cast<uint16_t>(sector + (length + imageSectorSize - 1) / imageSectorSize);
    }
    made.nextSector = sector;
    return made;
}

}  // namespace

std::vector<uint8_t> randomDiskImage(uint32_t seed, int rooms)
{
    std::mt19937 random(seed);
    return randomRooms(random, rooms).disk.bytes();
}

std::vector<uint8_t> randomDiskImageWithSounds(uint32_t seed, int rooms, int blocks)
{
    std::mt19937 random(seed);
    // Rooms are drawn before sounds, so the same seed and room count give the same rooms as
    // `randomDiskImage`.
    RoomsDisk made = randomRooms(random, rooms);
    constexpr int firstSoundEntry = 90;
    for (int block = 0; block < blocks; ++block) {
        SoundStreams streams;
        for (std::vector<uint8_t>& stream : streams) {
            stream = randomSoundEvents(random);
        }
        made.disk.placeSoundBlock(firstSoundEntry + block, Place{made.nextSector}, streams);
        made.nextSector = static_cast<uint16_t>(made.nextSector + (soundBlockBytes(streams).size() + imageSectorSize - 1) /
                                                                      imageSectorSize);
    }
    return made.disk.bytes();
}
