// The road from disk to listing and VGM, on the sample disk: Diskpeeler
// must give back exactly what the builder put on the disk, scriptlist must
// list each room as its golden listing (checked by hand against the room's
// source in sample/sample_game.cpp), scriptasm must give back the sound
// rooms' very bytes from their listings and take an edit, and each sound
// must play in libgme for as long as its durations say.

#include <gme/gme.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "sample/sample_disk.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::vector<uint8_t>>;

std::string readText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every file the extractor should write, from the game as the builder took it.
Files expectedFiles(const SampleGame& game)
{
    Files files;
    std::vector<uint8_t> words = dictionaryBytes(game.words);
    words.resize(words.size() - 2);  // WORDS.BIN holds no 7B 00 terminator
    files["WORDS.BIN"] = words;
    for (const SampleRoom& room : game.rooms) {
        files["RM." + std::to_string(room.number)] = roomBytes(room.room);
        files["PIC." + std::to_string(room.number)] = room.picture;
    }
    for (const SampleSoundBlock& block : game.sounds) {
        for (int k = 0; k < 4; ++k) {
            files["SND." + std::to_string(4 * block.entry - 359 + k)] = soundFileBytes(block.streams[k]);
        }
    }
    for (const SampleView& view : game.views) {
        files["VIEW." + std::to_string(view.number)] = view.bytes;
    }
    return files;
}

// The sample disk, extracted once into a directory that the tests share.
class SampleRoad : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir = new TempDir;
        dir->write("sample.img", sampleDiskImage(sampleGame()));
        extraction = runProgram(DISKPEELER_PATH, {"sample.img"}, dir->path());
        fs::copy_file(fs::path(SAMPLE_DIR) / "GAMEDEFS", *dir / "GAMEDEFS");
        fs::copy_file(fs::path(SAMPLE_DIR) / "actions.def", *dir / "actions.def");
        dir->write("GD3.inf", sampleGd3Info());
    }
    static void TearDownTestSuite()
    {
        delete dir;
        dir = nullptr;
    }

    static TempDir* dir;
    static RunResult extraction;
};

TempDir* SampleRoad::dir = nullptr;
RunResult SampleRoad::extraction;

TEST_F(SampleRoad, ExtractorGivesBackWhatTheBuilderPutOnTheDisk)
{
    EXPECT_EQ(extraction.status, 0);
    EXPECT_EQ(extraction.out, "");
    EXPECT_EQ(extraction.err, "");
    Files expected = expectedFiles(sampleGame());
    for (const auto& [name, bytes] : expected) {
        EXPECT_EQ(dir->read(name), bytes) << name;
    }
    for (const std::string& name : dir->files()) {
        bool ours = name == "sample.img" || name == "GAMEDEFS" || name == "actions.def" || name == "GD3.inf";
        EXPECT_TRUE(ours || expected.count(name) == 1) << "unexpected file " << name;
    }
}

class SampleListing : public SampleRoad, public testing::WithParamInterface<const char*> {};

TEST_P(SampleListing, MatchesItsGoldenListing)
{
    std::string room = GetParam();
    RunResult run = runProgram(SCRIPTLIST_PATH, {room}, dir->path());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, readText(fs::path(GOLDEN_DIR) / (room + ".txt")));
}

INSTANTIATE_TEST_SUITE_P(Rooms, SampleListing, testing::Values("RM.0", "RM.1", "RM.2"),
                         [](const testing::TestParamInfo<const char*>& test) {
                             std::string name = test.param;
                             return "RM" + name.substr(3);
                         });

// The courtyard and the chapel are laid out as scriptasm lays a room out.
TEST_F(SampleRoad, ScriptasmGivesBackTheSoundRoomsBytes)
{
    for (const char* room : {"RM.0", "RM.1"}) {
        SCOPED_TRACE(room);
        std::string listing = std::string(room) + ".txt";
        dir->write(listing, readText(fs::path(GOLDEN_DIR) / listing));
        RunResult run = runProgram(SCRIPTASM_PATH, {listing, std::string(room) + ".asm"}, dir->path());
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(dir->read(std::string(room) + ".asm"), dir->read(room));
    }
}

TEST_F(SampleRoad, ScriptasmRefusesTheCellarsDamage)
{
    dir->write("RM.2.txt", readText(fs::path(GOLDEN_DIR) / "RM.2.txt"));
    RunResult run = runProgram(SCRIPTASM_PATH, {"RM.2.txt", "RM.2.asm"}, dir->path());
    EXPECT_EQ(run.status, 1);
    const std::string refusal = "; remove the line and scriptasm writes the room in its sound form\n";
    EXPECT_EQ(run.err, "RM.2.txt:2:1: this line describes damaged bytes (opcode 253 in the Idle script)" + refusal +
                           "RM.2.txt:5:2: this line describes damaged bytes (an action sequence without its end "
                           "byte)" + refusal +
                           "RM.2.txt:22:2: this line describes damaged bytes (an action code the game does not "
                           "run)" + refusal +
                           "RM.2.txt:23:2: this line describes damaged bytes (an action sequence without its end "
                           "byte)" + refusal);
    EXPECT_FALSE(dir->exists("RM.2.asm"));
}

// The road of an edit, as the README shows it: list, edit, assemble, list.
TEST_F(SampleRoad, AnEditedListingAssemblesIntoTheRoom)
{
    TempDir work;
    for (const char* name : {"WORDS.BIN", "GAMEDEFS", "actions.def", "RM.0"}) {
        fs::copy_file(*dir / name, work / name);
    }
    RunResult listed = runProgram(SCRIPTLIST_PATH, {"RM.0"}, work.path());
    ASSERT_EQ(listed.status, 0);
    std::string edited = listed.out;
    const std::string from = "The gate is locked.";
    const std::string to = "The gate is locked.\\nA key would open it.";
    edited.replace(edited.find(from), from.size(), to);
    work.write("RM.0.txt", edited);
    RunResult assembled = runProgram(SCRIPTASM_PATH, {"RM.0.txt", "RM.0"}, work.path());
    EXPECT_EQ(assembled.status, 0);
    EXPECT_EQ(assembled.err, "");
    RunResult relisted = runProgram(SCRIPTLIST_PATH, {"RM.0"}, work.path());
    EXPECT_EQ(relisted.out, edited);
}

struct SoundCase {
    const char* file;
    uint64_t ticks;  // the durations of its events, added up by hand
    bool loops;
};

class SampleSound : public SampleRoad, public testing::WithParamInterface<SoundCase> {};

TEST_P(SampleSound, PlaysAsLongAsItsDurationsSay)
{
    const SoundCase& sound = GetParam();
    std::string vgm = std::string(sound.file) + ".vgm";
    RunResult run = runProgram(SNDTOVGM_PATH, {sound.file, vgm, sound.file}, dir->path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");  // every sample sound ends with a stop or loop byte

    Music_Emu* emu = nullptr;
    ASSERT_EQ(gme_open_file((*dir / vgm).c_str(), &emu, 44100), nullptr);
    gme_info_t* info = nullptr;
    ASSERT_EQ(gme_track_info(emu, &info, 0), nullptr);

    // One more tick at the end; a tick is 7569408/3125 samples at 44100 Hz.
    uint64_t samples = (sound.ticks + 1) * 7569408 / 3125;
    int ms = static_cast<int>(samples * 1000 / 44100);
    if (sound.loops) {
        EXPECT_EQ(info->intro_length, 0);
        EXPECT_EQ(info->loop_length, ms);
    } else {
        EXPECT_EQ(info->length, ms);
        EXPECT_EQ(info->loop_length, 0);
    }
    EXPECT_STREQ(info->song, sound.file);
    EXPECT_STREQ(info->game, "Peeler's Keep (sample game)");
    gme_free_info(info);
    gme_delete(emu);
}

INSTANTIATE_TEST_SUITE_P(Sounds, SampleSound,
                         testing::Values(SoundCase{"SND.1", 12, true}, SoundCase{"SND.2", 11, false},
                                         SoundCase{"SND.3", 6, false}, SoundCase{"SND.4", 3, false},
                                         SoundCase{"SND.5", 10, false}, SoundCase{"SND.6", 12, false},
                                         SoundCase{"SND.7", 10, true}, SoundCase{"SND.8", 10, false}),
                         [](const testing::TestParamInfo<SoundCase>& test) {
                             return "SND" + std::string(test.param.file).substr(4);
                         });

// The slips a user makes with sndtovgm in the folder Diskpeeler wrote:
// "convert them all" as `sndtovgm SND.*`, which makes SND.2 the vgmfile of
// SND.1, and the two arguments swapped. Neither costs a file.
TEST(SampleRoadSlips, SndtovgmOverTheExtractedSoundsCostsNoFile)
{
    TempDir dir;
    dir.write("sample.img", sampleDiskImage(sampleGame()));
    ASSERT_EQ(runProgram(DISKPEELER_PATH, {"sample.img"}, dir.path()).status, 0);
    const Files extracted = expectedFiles(sampleGame());

    RunResult glob = runProgram("/bin/sh", {"-c", "exec \"$0\" SND.*", SNDTOVGM_PATH}, dir.path());
    EXPECT_EQ(glob.err, "SND.2: exists and is not a VGM file; not overwritten\n");
    EXPECT_EQ(glob.status, 1);

    ASSERT_EQ(runProgram(SNDTOVGM_PATH, {"SND.1", "s1.vgm"}, dir.path()).status, 0);
    RunResult swapped = runProgram(SNDTOVGM_PATH, {"s1.vgm", "SND.2"}, dir.path());
    EXPECT_EQ(swapped.out, "");
    EXPECT_EQ(swapped.err, "s1.vgm: a VGM file, not a sound resource; are the arguments swapped?\n");
    EXPECT_EQ(swapped.status, 1);

    for (const auto& [name, bytes] : extracted) {
        EXPECT_EQ(dir.read(name), bytes) << name;
    }
}

}  // namespace
