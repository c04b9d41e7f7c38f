// The guess on 200 disks made from hidden signature tables, with no
// GAMEDEFS, and on the same 200 disks with about one sequence in seven no
// script calls: how many codes get their true layout, how many rooms list
// as they do with the hidden table, whether any guess marked certain is
// wrong, and whether any room is named as not read whole (none is
// damaged). The rooms come in the shell's order (RM.0 RM.1 RM.10 ...).
// Each run of 50 disks keeps the bounds, so the 200 do too.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "guesser/guess.h"
#include "guesser/guessed_definitions.h"
#include "lister/listing_out.h"
#include "lister/room.h"
#include "lister/words.h"
#include "tests/guesser/generated_disk.h"

namespace {

// 200 disks, in four runs of 50 that can go side by side.
constexpr uint32_t disksPerRun = 50;
constexpr uint32_t runs = 4;

// The bounds the guess must keep, in percent.
constexpr double codesRightAtLeast = 95;
constexpr double roomsRightAtLeast = 90;

// The signatures with every action named by its code alone, so that two
// tables list alike exactly when their layouts do: names aside, and every
// one-byte argument printed as a number.
NameTables layoutsOnly(const NameTables& names)
{
    NameTables plain;
    clearNameTables(plain);
    for (size_t code = 0; code < numberedNames; ++code) {
        if (!names.actions[code].name) {
            continue;
        }
        char name[8];
        std::snprintf(name, sizeof name, "a%zu", code);
        plain.actions[code] = {name, names.actions[code].args};
        for (ArgType& type : plain.actions[code].args) {
            type = (type == ArgType::Var || type == ArgType::Object) ? ArgType::Num : type;
        }
    }
    return plain;
}

std::string listing(const std::vector<uint8_t>& room, const WordTable& words, const NameTables& names)
{
    ListingOut out;
    listRoom(loadRoom(room).areas, words, names, out);
    return out.text;
}

struct Figures {
    size_t codes = 0;  // codes the hidden table's readings read in two rooms or more
    size_t codesRight = 0;
    size_t rooms = 0;
    size_t roomsRight = 0;
    size_t certain = 0;
    size_t certainWrong = 0;
    size_t roomsNamedNotReadWhole = 0;  // none is damaged
};

void addDisk(const GeneratedDisk& disk, Figures& figures)
{
    const std::vector<RoomFile> files = roomFiles(disk, RoomOrder::Shell);
    NameTables none;
    clearNameTables(none);
    const Guess guess = guessSignatures(files, none);

    // Where the hidden table reads each code.
    Layouts truth{};
    for (size_t code = 0; code < actionCodes; ++code) {
        truth[code] = layoutOfSignature(disk.truth.actions[code]);
    }
    std::array<std::set<size_t>, actionCodes> roomsReading;
    for (size_t room = 0; room < files.size(); ++room) {
        for (RecordAt record : settledReading(roomEvidence(files[room]), truth).records) {
            roomsReading[record.code].insert(room);
        }
    }
    for (size_t code = 0; code < actionCodes; ++code) {
        if (roomsReading[code].size() >= 2) {
            ++figures.codes;
            figures.codesRight += guess.layouts[code] == truth[code] ? 1 : 0;
        }
    }
    for (const CodeGuess& code : guess.codes) {
        if (code.certain) {
            ++figures.certain;
            figures.certainWrong += code.layout != truth[code.code] ? 1 : 0;
            EXPECT_EQ(layoutText(code.layout), layoutText(truth[code.code])) << "code " << int{code.code} << " marked certain";
        }
    }

    figures.roomsNamedNotReadWhole += guess.leftOut.size();

    std::string problems;
    const WordTable words = loadWords({}, problems);
    const NameTables hidden = layoutsOnly(disk.truth);
    const NameTables guessed = layoutsOnly(namesWithGuess(guess, none));
    for (const std::vector<uint8_t>& room : disk.rooms) {
        ++figures.rooms;
        figures.roomsRight += listing(room, words, hidden) == listing(room, words, guessed) ? 1 : 0;
    }
}

double percent(size_t part, size_t whole)
{
    return whole == 0 ? 0 : 100.0 * static_cast<double>(part) / static_cast<double>(whole);
}

// About one sequence in this many no script calls, or none.
constexpr unsigned everySequenceCalled = 0;
constexpr unsigned deadCodeOneIn = 7;

class GuessFigures : public testing::TestWithParam<std::tuple<unsigned, uint32_t>> {};

TEST_P(GuessFigures, HiddenTablesAreFound)
{
    const auto [uncalledOneIn, run] = GetParam();
    DiskShape shape;
    shape.uncalledOneIn = uncalledOneIn;
    const uint32_t firstSeed = 1 + run * disksPerRun;
    Figures figures;
    for (uint32_t seed = firstSeed; seed < firstSeed + disksPerRun; ++seed) {
        SCOPED_TRACE("disk of seed " + std::to_string(seed));
        addDisk(generatedDisk(seed, shape), figures);
    }
    const double codes = percent(figures.codesRight, figures.codes);
    const double rooms = percent(figures.roomsRight, figures.rooms);
    std::printf("On the %u disks of seeds %u to %u (uncalled: one sequence in %u): %.2f%% of %zu codes read in two rooms or more have their "
                "true layout; %.2f%% of %zu rooms list as with the hidden table; %zu of %zu guesses marked "
                "certain are wrong; %zu rooms named as not read whole\n",
                disksPerRun, firstSeed, firstSeed + disksPerRun - 1, uncalledOneIn, codes, figures.codes, rooms, figures.rooms,
                figures.certainWrong, figures.certain, figures.roomsNamedNotReadWhole);
    RecordProperty("codesRightPercent", std::to_string(codes));
    RecordProperty("roomsRightPercent", std::to_string(rooms));
    RecordProperty("certainWrong", std::to_string(figures.certainWrong));
    EXPECT_GE(codes, codesRightAtLeast);
    EXPECT_GE(rooms, roomsRightAtLeast);
    EXPECT_EQ(figures.certainWrong, 0U);
    EXPECT_EQ(figures.roomsNamedNotReadWhole, 0U);
}

std::string nameOf(const testing::TestParamInfo<std::tuple<unsigned, uint32_t>>& info)
{
    const auto [uncalledOneIn, run] = info.param;
    return (uncalledOneIn == everySequenceCalled ? "everySequenceCalled_" : "deadCode_") + std::to_string(run);
}

INSTANTIATE_TEST_SUITE_P(OnHundredsOfDisks, GuessFigures,
                         testing::Combine(testing::Values(everySequenceCalled, deadCodeOneIn),
                                          testing::Range(uint32_t{0}, runs)),
                         nameOf);

}  // namespace
