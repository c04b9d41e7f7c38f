// Disks with one damaged or hand-patched room, with and without sequences
// no script calls: the other rooms still give the true layouts, and the
// damaged room is named.

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "common/game_files.h"
#include "guesser/guess.h"
#include "guesser/guessed_definitions.h"
#include "tests/guesser/generated_disk.h"

namespace {

constexpr uint32_t disksPerDamage = 8;
constexpr double codesRightAtLeast = 95;
constexpr DiskShape shape{10, 40, 4, 20, 6};
// About one sequence in this many no script calls, or none.
constexpr unsigned everySequenceCalled = 0;
constexpr unsigned deadCodeOneIn = 7;

constexpr uint8_t invalidCode = 0x50;
constexpr uint8_t sequenceEndByte = 0xff;

Layouts trueLayouts(const GeneratedDisk& disk)
{
    Layouts truth{};
    for (size_t code = 0; code < actionCodes; ++code) {
        truth[code] = layoutOfSignature(disk.truth.actions[code]);
    }
    return truth;
}

// The records the hidden table reads in a room, and its stretches.
struct RoomReading {
    RoomEvidence evidence;
    SettledReading reading;
};

RoomReading readRoom(const GeneratedDisk& disk, size_t room, const Layouts& truth)
{
    RoomReading read{roomEvidence({disk.roomNames[room], disk.rooms[room]}), {}};
    read.reading = settledReading(read.evidence, truth);
    return read;
}

using RoomsReading = std::array<std::set<size_t>, actionCodes>;

// The first record of a sequence other than the first: a code the scripts
// call, whatever the layouts.
RecordAt sequenceStart(const RoomReading& read)
{
    for (RecordAt record : read.reading.records) {
        if (record.pos > 0 && read.evidence.called[record.pos]) {
            return record;
        }
    }
    return read.reading.records.front();
}

size_t fileOffset(size_t actionOffset)
{
    return roomHeaderSize + actionOffset;
}

// Each damage changes bytes of the room's action area so that the hidden
// table no longer reads it whole, where other rooms can tell: damage that
// only a code no other room reads could absorb reads as true as the rest.
// False when the room offers no place for it.
using Damage = bool (*)(std::vector<uint8_t>& room, const RoomReading& read, const Layouts& truth,
                        const RoomsReading& reading);

bool invalidCodeAtASequenceStart(std::vector<uint8_t>& room, const RoomReading& read, const Layouts&,
                                 const RoomsReading&)
{
    room[fileOffset(sequenceStart(read).pos)] = invalidCode;
    return true;
}

// The 255 that ends the first stretch (the sequence called at offset 0,
// and those no script calls after it) becomes a call of the code the
// stretch started with.
bool sequenceWithoutItsEnd(std::vector<uint8_t>& room, const RoomReading& read, const Layouts&, const RoomsReading&)
{
    const std::vector<Stretch>& stretches = read.evidence.stretches;
    if (stretches.size() < 2) {
        return false;
    }
    room[fileOffset(stretches[0].end - 1)] = room[fileOffset(stretches[0].begin)];
    return true;
}

constexpr size_t commonInRooms = 3;

// The first code of a sequence patched into a code of another width that
// several rooms read, as a hand edit that forgot the arguments leaves it.
bool codePatchedToAnotherWidth(std::vector<uint8_t>& room, const RoomReading& read, const Layouts& truth,
                               const RoomsReading& reading)
{
    const RecordAt record = sequenceStart(read);
    for (uint8_t code = 0; code < actionCodes; ++code) {
        if (reading[code].size() >= commonInRooms && layoutBytes(truth[code]) != layoutBytes(truth[record.code])) {
            room[fileOffset(record.pos)] = code;
            return true;
        }
    }
    return false;
}

// A message offset, passed to a code several rooms read, moved one byte
// into its message.
bool offsetIntoAMessage(std::vector<uint8_t>& room, const RoomReading& read, const Layouts& truth,
                        const RoomsReading& reading)
{
    for (RecordAt record : read.reading.records) {
        const Layout layout = layoutOf(truth[record.code]);
        if (reading[record.code].size() >= commonInRooms && layout.arguments > 0 && isMessageSlot(layout, 0)) {
            ++room[fileOffset(record.pos + 1)];
            return true;
        }
    }
    return false;
}

struct DamageCase {
    const char* what;
    Damage damage;
    // Whether the guessed layouts can never read the damaged room whole;
    // other damage may happen to read as a true room.
    bool alwaysSeen;
};

class DamagedRoom : public testing::TestWithParam<std::tuple<DamageCase, unsigned>> {};

TEST_P(DamagedRoom, TheOtherRoomsStillGiveTheTrueLayouts)
{
    const auto [damage, uncalledOneIn] = GetParam();
    DiskShape disks = shape;
    disks.uncalledOneIn = uncalledOneIn;
    size_t codes = 0;
    size_t codesRight = 0;
    for (uint32_t seed = 1; seed <= disksPerDamage; ++seed) {
        SCOPED_TRACE("disk of seed " + std::to_string(seed));
        GeneratedDisk disk = generatedDisk(seed, disks);
        const Layouts truth = trueLayouts(disk);
        RoomsReading reading;
        for (size_t room = 0; room < disk.rooms.size(); ++room) {
            for (RecordAt record : readRoom(disk, room, truth).reading.records) {
                reading[record.code].insert(room);
            }
        }
        // A room that offers the damage a place.
        size_t damaged = seed % disk.rooms.size();
        while (!damage.damage(disk.rooms[damaged], readRoom(disk, damaged, truth), truth, reading)) {
            damaged = (damaged + 1) % disk.rooms.size();
        }

        const std::vector<RoomFile> files = roomFiles(disk);
        NameTables none;
        clearNameTables(none);
        const Guess guess = guessSignatures(files, none);

        RoomsReading roomsReading = reading;
        for (std::set<size_t>& rooms : roomsReading) {
            rooms.erase(damaged);
        }
        for (size_t code = 0; code < actionCodes; ++code) {
            if (roomsReading[code].size() >= 2) {
                ++codes;
                codesRight += guess.layouts[code] == truth[code] ? 1 : 0;
            }
        }
        for (const CodeGuess& code : guess.codes) {
            if (code.certain && !roomsReading[code.code].empty()) {
                EXPECT_EQ(layoutText(code.layout), layoutText(truth[code.code])) << "code " << int{code.code};
            }
        }
        // The damaged room is named, as left out or as disagreeing with
        // the code at fault, unless the guessed layouts read it whole; no
        // other room is named.
        const std::string text = guessedDefinitions(guess);
        for (size_t room = 0; room < disk.rooms.size(); ++room) {
            const std::string name = disk.roomNames[room];
            const bool named = text.find("[ " + name + " is not read whole") != std::string::npos ||
                               text.find("; " + name + " disagrees") != std::string::npos;
            const bool readWhole = settledReading(roomEvidence(files[room]), guess.layouts).fault == ReadingFault::None;
            if (room != damaged) {
                EXPECT_FALSE(named) << name << "\n" << text;
            } else if (damage.alwaysSeen || !readWhole) {
                EXPECT_TRUE(named) << name << "\n" << text;
            }
        }
    }
    EXPECT_GE(100.0 * static_cast<double>(codesRight) / static_cast<double>(codes), codesRightAtLeast)
        << codesRight << " of " << codes;
}

std::string nameOf(const testing::TestParamInfo<std::tuple<DamageCase, unsigned>>& info)
{
    const auto [damage, uncalledOneIn] = info.param;
    std::string name;
    for (const char* c = damage.what; *c != '\0'; ++c) {
        name += *c == ' ' ? '_' : *c;
    }
    return name + (uncalledOneIn == everySequenceCalled ? "_everySequenceCalled" : "_deadCode");
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedRoom,
                         testing::Combine(testing::Values(DamageCase{"invalid code at a sequence start", invalidCodeAtASequenceStart, true},
                                         DamageCase{"sequence without its end", sequenceWithoutItsEnd, true},
                                         DamageCase{"code patched to another width", codePatchedToAnotherWidth, false},
                                         DamageCase{"offset into a message", offsetIntoAMessage, false}),
                                          testing::Values(everySequenceCalled, deadCodeOneIn)),
                         nameOf);

}  // namespace
