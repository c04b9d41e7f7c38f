#include "sample/sample_game.h"

namespace {

// Variables, objects and actions, numbered as sample/GAMEDEFS names them.
namespace var {
constexpr uint8_t score = 1;
constexpr uint8_t lampLit = 5;
constexpr uint8_t gateOpen = 7;
constexpr uint8_t hasKey = 9;
constexpr uint8_t visits = 12;
constexpr uint8_t unnamed = 20;
}  // namespace var

namespace object {
constexpr uint8_t lamp = 2;
constexpr uint8_t key = 3;
constexpr uint8_t coin = 4;
constexpr uint8_t unnamed = 9;
}  // namespace object

namespace act {
constexpr uint8_t print = 0;     // MSGOFS
constexpr uint8_t set = 1;       // VAR, NUM
constexpr uint8_t get = 2;       // OBJECT
constexpr uint8_t drop = 3;      // OBJECT
constexpr uint8_t go = 4;        // NUM
constexpr uint8_t sound = 5;     // NUM
constexpr uint8_t copy = 6;      // VAR, VAR
constexpr uint8_t give = 7;      // OBJECT, VAR
constexpr uint8_t quit = 8;      // no arguments
constexpr uint8_t show = 9;      // NUM, NUM, MSGOFS
constexpr uint8_t reset = 10;    // VAR
constexpr uint8_t unnamed = 12;  // not in GAMEDEFS: no arguments
constexpr uint8_t addScore = 67; // NUM, the highest action code
constexpr uint8_t invalid = 0x50;
}  // namespace act

// Word codes of the dictionary below.
namespace word {
constexpr uint8_t look = 7;
constexpr uint8_t take = 10;
constexpr uint8_t drop = 11;
constexpr uint8_t open = 12;
constexpr uint8_t unlock = 14;
constexpr uint8_t light = 15;
constexpr uint8_t pray = 16;
constexpr uint8_t door = 20;
constexpr uint8_t key = 21;
constexpr uint8_t lamp = 22;
constexpr uint8_t coin = 23;
constexpr uint8_t altar = 24;
constexpr uint8_t room = 26;
constexpr uint8_t north = 30;
constexpr uint8_t south = 31;
constexpr uint8_t east = 32;
constexpr uint8_t inventory = 40;
constexpr uint8_t quit = 41;
constexpr uint8_t anyword = 250;
constexpr uint8_t notInDictionary1 = 0x99;
constexpr uint8_t notInDictionary2 = 0xc8;
}  // namespace word

constexpr uint8_t verb = 1, noun = 2, direction = 3, command = 4;

std::vector<Word> dictionary()
{
    return {
        {"look", verb, 0, word::look},       {"examine", verb, 0, word::look},
        {"l", verb, 0, word::look},          {"take", verb, 0, word::take},
        {"get", verb, 0, word::take},        {"grab", verb, 0, word::take},
        {"drop", verb, 0, word::drop},       {"open", verb, 0, word::open},
        {"close", verb, 0, 13},              {"shut", verb, 0, 13},
        {"unlock", verb, 0, word::unlock},   {"light", verb, 0, word::light},
        {"pray", verb, 0, word::pray},       {"door", noun, 0, word::door},
        {"gate", noun, 0, word::door},       {"key", noun, 0, word::key},
        {"lamp", noun, 0, word::lamp},       {"lantern", noun, 0, word::lamp},
        {"coin", noun, 0, word::coin},       {"altar", noun, 0, word::altar},
        {"well", noun, 0, 25},               {"room", noun, 0, word::room},
        {"around", noun, 0, word::room},     {"north", direction, 0, word::north},
        {"n", direction, 0, word::north},    {"south", direction, 0, word::south},
        {"s", direction, 0, word::south},    {"east", direction, 0, word::east},
        {"e", direction, 0, word::east},     {"west", direction, 0, 33},
        {"w", direction, 0, 33},             {"inventory", command, 0, word::inventory},
        {"i", command, 0, word::inventory},  {"quit", command, 0, word::quit},
        {"help", command, 0, 42},            {"anything", noun, 0, word::anyword},
    };
}

Bytes msg(uint16_t offset)
{
    return messageArg(offset);
}

// The courtyard: position tests, an if/else on a variable, an ignore block,
// `said` tests with known, synonym and unknown words.
SampleRoom courtyard()
{
    // Messages and action sequences in the order the listing first prints
    // them, as scriptasm lays a room out: scriptasm gives back these bytes.
    MessageArea messages;
    uint16_t welcome = messages.add("You stand in a cold courtyard.\rA gate leads north.");
    uint16_t again = messages.add("The courtyard again.");
    uint16_t around = messages.add("Grey walls rise on every side.\rA lamp lies by the well.");
    uint16_t sign = messages.add("A sign reads \"KEEP OUT\".");
    uint16_t locked = messages.add("The gate is locked.");
    uint16_t opened = messages.add("The gate swings open.");
    uint16_t what = messages.add("");

    ActionArea actions;
    uint16_t dark = actions.add({action(act::reset, {var::lampLit})});
    uint16_t enter = actions.add({action(act::print, msg(welcome)), action(act::set, {var::visits, 1})});
    uint16_t back = actions.add({action(act::print, msg(again))});
    uint16_t glow = actions.add({action(act::set, {var::lampLit, 1}), action(act::sound, {1})});
    uint16_t look = actions.add({action(act::print, msg(around)), action(act::show, join({{10, 200}, msg(sign)}))});
    uint16_t takeLamp = actions.add({action(act::get, {object::lamp}), action(act::addScore, {5})});
    uint16_t gateLocked = actions.add({action(act::print, msg(locked))});
    uint16_t gateOpens = actions.add({action(act::print, msg(opened)), action(act::set, {var::gateOpen, 1}),
                                      action(act::sound, {2})});
    uint16_t north = actions.add({action(act::go, {1})});
    uint16_t puzzled = actions.add({action(act::print, msg(what)), action(act::unnamed)});
    uint16_t quit = actions.add({action(act::quit)});

    Bytes idle = join({
        // An ignore block right after an action call would read as an else
        // marker, so it comes first.
        ignore(idlePosn({0, 0, 159, 167}, {}, dark)),
        idleIfElse({{var::visits, 0}}, idleCall({}, enter), idleCall({}, back)),
        idlePosn({10, 20, 30, 40}, {{var::lampLit, 1, true}}, glow),
        scriptReturn(),
    });
    Bytes input = join({
        said(word::look, word::anyword, {}, look),
        said(word::take, word::lamp, {{var::lampLit, 0}}, takeLamp),
        inputIfElse({{var::hasKey, 0}}, said(word::open, word::door, {}, gateLocked),
                    said(word::open, word::door, {}, gateOpens)),
        inputPosn({50, 60, 70, 80}, {{var::gateOpen, 1}}, said(word::north, word::anyword, {}, north)),
        said(word::notInDictionary1, word::notInDictionary2, {}, puzzled),
        said(word::quit, word::anyword, {}, quit),
        scriptReturn(),
    });
    return {0, roomParts(actions, idle, input, messages),
            {0xf0, 0x01, 0xf6, 10, 20, 150, 20, 150, 160, 10, 160, 10, 20, 0xff}};
}

// The chapel: nested blocks, opcode 252 in the Idle script, an empty
// condition list, position blocks and every argument type. Laid out as
// scriptasm lays a room out, like the courtyard.
SampleRoom chapel()
{
    MessageArea messages;
    uint16_t candles = messages.add("Candles flicker on the altar.");
    uint16_t blessed = messages.add("A warm light fills you.\rYou feel blessed.");
    uint16_t coinFound = messages.add("Under the altar cloth: a coin!");

    ActionArea actions;
    uint16_t flicker = actions.add({action(act::print, msg(candles))});
    uint16_t tick = actions.add({action(act::copy, {var::unnamed, var::visits})});
    uint16_t pray = actions.add({action(act::print, msg(blessed)), action(act::addScore, {10}),
                                 action(act::set, {var::unnamed, 255})});
    uint16_t takeCoin = actions.add({action(act::print, msg(coinFound)), action(act::get, {object::coin}),
                                     action(act::give, {object::unnamed, var::score})});
    uint16_t dropKey = actions.add({action(act::drop, {object::key}), action(act::set, {var::hasKey, 0})});
    uint16_t south = actions.add({action(act::go, {0})});

    Bytes idle = join({
        idleIf({{var::visits, 1, true}}, idleIf({{var::lampLit, 1}, {var::unnamed, 127}}, idleCall({}, flicker))),
        idleCall({}, tick),
        scriptReturn(),
    });
    Bytes input = join({
        inputIf({}, said(word::pray, word::anyword, {}, pray)),
        inputPosn({100, 100, 140, 120}, {},
                  inputIf({{var::score, 10, true}}, said(word::take, word::coin, {}, takeCoin))),
        said(word::drop, word::key, {{var::hasKey, 1}}, dropKey),
        said(word::south, word::anyword, {}, south),
        scriptReturn(),
    });
    return {1, roomParts(actions, idle, input, messages),
            {0xf0, 0x06, 0xf5, 80, 20, 80, 100, 0xf7, 40, 60, 120, 60, 0xff}};
}

// The cellar, as a hand-patched disk might hold it: an opcode the Idle
// script does not know, an action code out of range, a sequence that runs
// off the end of the action area, and a condition block stored with opcode
// 252, which the Input script reads as the 251 that scriptasm writes.
SampleRoom cellar()
{
    MessageArea messages;
    uint16_t damp = messages.add("It is damp down here.");

    ActionArea actions;
    uint16_t broken = actions.add({action(act::print, msg(damp)), action(act::invalid)});
    uint16_t look = actions.add({action(act::print, msg(damp))});
    // The last sequence lacks its end byte: drop the 255 that add() appended.
    uint16_t unended = actions.add({action(act::sound, {3})});
    actions.bytes.pop_back();

    Bytes idle = join({
        idleBadCommand(),
        idlePosn({1, 2, 3, 4}, {}, unended),
        scriptReturn(),
    });
    Bytes input = join({
        ignore(said(word::east, word::anyword, {}, look)),
        inputIf({}, said(word::look, word::room, {}, look), true),
        said(word::inventory, word::anyword, {}, broken),
        scriptReturn(),
    });
    return {2, roomParts(actions, idle, input, messages), {0xf0, 0x00, 0xff}};
}

// SN76489 writes: a tone period or a volume (0 loudest, 15 off) for a
// channel, and the noise control.
Bytes tone(uint8_t channel, uint16_t period)
{
    return {static_cast<uint8_t>(0x80 | channel << 5 | (period & 0x0f)),
            static_cast<uint8_t>((period >> 4) & 0x3f)};
}

Bytes volume(uint8_t channel, uint8_t level)
{
    return {static_cast<uint8_t>(0x90 | channel << 5 | level)};
}

Bytes noise(uint8_t mode)
{
    return {static_cast<uint8_t>(0xe0 | mode)};
}

constexpr uint8_t noiseChannel = 3;
constexpr uint8_t loud = 0, medium = 4, soft = 8, off = 15;
constexpr uint8_t stopHere = 0, loopHere = 255;

// One event: its PSG writes, then how many ticks to wait (or stop or loop).
Bytes event(const Bytes& writes, uint8_t duration)
{
    return join({{static_cast<uint8_t>(writes.size())}, writes, {duration}});
}

// Tone periods for a 3579545 Hz clock.
constexpr uint16_t c3 = 854, a3 = 508, c4 = 427, e4 = 339, f4 = 320, g4 = 285, a4 = 254, c5 = 214;

SampleSoundBlock firstSounds()
{
    Bytes loopingTune = join({
        event(join({tone(0, c4), volume(0, loud), tone(1, e4), volume(1, soft), tone(2, c3), volume(2, medium)}), 4),
        event(tone(0, e4), 4),
        event(join({tone(0, g4), tone(1, c4)}), 4),
        event(join({tone(0, e4), tone(2, a3)}), loopHere),
    });
    Bytes fanfare = join({
        event(join({tone(0, g4), volume(0, loud), tone(1, e4), volume(1, medium), tone(2, c4), volume(2, medium)}), 3),
        event(join({tone(0, c5), tone(1, g4), tone(2, e4)}), 8),
        event(join({volume(0, off), volume(1, off), volume(2, off)}), stopHere),
    });
    Bytes crash = join({
        event(join({noise(0x04), volume(noiseChannel, loud)}), 2),
        event(volume(noiseChannel, medium), 2),
        event(volume(noiseChannel, soft), 2),
        event(volume(noiseChannel, off), stopHere),
    });
    Bytes beep = join({
        event(join({tone(0, a4), volume(0, loud)}), 3),
        event(volume(0, off), stopHere),
    });
    return {90, {loopingTune, fanfare, crash, beep}};
}

SampleSoundBlock secondSounds()
{
    Bytes scale = join({
        event(join({tone(1, c5), volume(1, loud)}), 2),
        event(tone(1, a4), 2),
        event(tone(1, g4), 2),
        event(tone(1, f4), 2),
        event(tone(1, e4), 2),
        event(volume(1, off), stopHere),
    });
    // Noise mode 3 takes its rate from tone channel 2, which stays silent.
    Bytes rumble = join({
        event(join({tone(2, 100), volume(2, off), noise(0x03), volume(noiseChannel, medium)}), 6),
        event(tone(2, 200), 6),
        event(volume(noiseChannel, off), stopHere),
    });
    Bytes drone = join({
        event(join({tone(2, a3), volume(2, medium)}), 10),
        event(tone(2, c3), loopHere),
    });
    Bytes chime = join({
        event(join({tone(0, c5), volume(0, loud), tone(1, g4), volume(1, soft)}), 5),
        event(join({volume(0, medium), volume(1, off)}), 5),
        event(volume(0, off), stopHere),
    });
    return {91, {scale, rumble, drone, chime}};
}

Bytes viewBytes(size_t size, uint8_t seed)
{
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<uint8_t>(seed + i * 7);
    }
    return bytes;
}

}  // namespace

SampleGame sampleGame()
{
    return {
        dictionary(),
        {courtyard(), chapel(), cellar()},
        {firstSounds(), secondSounds()},
        {{0, viewBytes(1024, 1)}, {1, viewBytes(512, 2)}},
    };
}
