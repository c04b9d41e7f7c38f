// Runs of the real disk2html beside the real Diskpeeler, scriptlist and
// sndtovgm: the site must hold exactly what the three tools give, for the
// sample disk, for disks of random rooms and for damaged images; and the
// output folder is only ever one that disk2html may write into.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "sample/sample_disk.h"
#include "tests/site/page_text.h"
#include "tests/site/random_disk.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every regular file under `folder`, by its path relative to it.
std::map<std::string, std::string> filesUnder(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    if (!fs::exists(folder)) {
        return files;
    }
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files[fs::relative(entry.path(), folder).generic_string()] = readText(entry.path());
        }
    }
    return files;
}

RunResult disk2html(const TempDir& dir, const std::vector<std::string>& args)
{
    return runProgram(DISK2HTML_PATH, args, dir.path());
}

// A directory holding the image and the user's files, where both the site
// and the three tools' output are made.
struct Workbench {
    TempDir dir;

    Workbench(const std::vector<uint8_t>& image, const std::string& gamedefs, bool withGd3Info)
    {
        dir.write("disk.img", image);
        fs::create_directory(dir / "disk");
        for (const fs::path& where : {dir.path(), dir / "disk"}) {
            std::ofstream(where / "GAMEDEFS", std::ios::binary) << gamedefs;
            if (withGd3Info) {
                const std::vector<uint8_t> info = sampleGd3Info();
                std::ofstream(where / "GD3.inf", std::ios::binary)
                    .write(reinterpret_cast<const char*>(info.data()), static_cast<std::streamsize>(info.size()));
            }
        }
    }

    // Diskpeeler's run in disk/, beside the GAMEDEFS copy there.
    RunResult peel() const { return runProgram(DISKPEELER_PATH, {"../disk.img"}, dir / "disk"); }

    // What scriptlist prints with the GAMEDEFS the site says its listings
    // were read with: GAMEDEFS.guessed where it guessed signatures, which
    // holds GAMEDEFS after the guess, else GAMEDEFS itself.
    std::string listing(const std::string& room) const
    {
        const fs::path guessed = dir / "site" / "GAMEDEFS.guessed";
        if (!fs::exists(guessed)) {
            return runProgram(SCRIPTLIST_PATH, {room}, dir / "disk").out;
        }
        const fs::path reread = dir / "reread";
        fs::create_directories(reread);
        for (const std::string name : {std::string("WORDS.BIN"), room}) {
            fs::copy_file(dir / "disk" / name, reread / name, fs::copy_options::overwrite_existing);
        }
        fs::copy_file(guessed, reread / "GAMEDEFS", fs::copy_options::overwrite_existing);
        return runProgram(SCRIPTLIST_PATH, {room}, reread).out;
    }

    std::string roomText(const std::string& room) const
    {
        return decodeHtmlText(listingMarkup(readText(dir / "site" / "rooms" / (room + ".html"))));
    }
};

std::string sampleGamedefs()
{
    return readText(fs::path(SAMPLE_DIR) / "GAMEDEFS") + readText(fs::path(SAMPLE_DIR) / "actions.def");
}

// The sample's GAMEDEFS includes actions.def; here its lines follow inline.
std::string inlineSampleGamedefs()
{
    std::string gamedefs = sampleGamedefs();
    const std::string include = "#include actions.def\n";
    gamedefs.erase(gamedefs.find(include), include.size());
    return gamedefs;
}

class SampleSite : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        bench = new Workbench(sampleDiskImage(sampleGame()), inlineSampleGamedefs(), true);
        run = disk2html(bench->dir, {"--wav", "disk.img", "site"});
        peeled = bench->peel();
    }
    static void TearDownTestSuite()
    {
        delete bench;
        bench = nullptr;
    }
    static Workbench* bench;
    static RunResult run;
    static RunResult peeled;
};

Workbench* SampleSite::bench = nullptr;
RunResult SampleSite::run;
RunResult SampleSite::peeled;

TEST_F(SampleSite, CleanDiskRunsQuietly)
{
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
}

TEST_F(SampleSite, FilesAreWhatDiskpeelerWrites)
{
    ASSERT_EQ(peeled.status, 0);
    std::map<std::string, std::string> peeledFiles = filesUnder(bench->dir / "disk");
    peeledFiles.erase("GAMEDEFS");
    peeledFiles.erase("GD3.inf");
    EXPECT_EQ(filesUnder(bench->dir / "site" / "files"), peeledFiles);
}

TEST_F(SampleSite, RoomPagesHoldScriptlistsListingByteForByte)
{
    for (const char* room : {"RM.0", "RM.1", "RM.2"}) {
        const std::string listing = bench->listing(room);
        ASSERT_FALSE(listing.empty()) << room;
        EXPECT_EQ(bench->roomText(room), listing) << room;
    }
}

TEST_F(SampleSite, SoundsAreWhatSndtovgmWritesAndTheirWavsAsLongAsThePlayerPlays)
{
    for (int sound = 1; sound <= 8; ++sound) {
        const std::string name = "SND." + std::to_string(sound);
        RunResult converted = runProgram(SNDTOVGM_PATH, {name, name + ".vgm", name}, bench->dir / "disk");
        ASSERT_EQ(converted.status, 0) << converted.err;
        const std::string vgm = readText(bench->dir / "disk" / (name + ".vgm"));
        EXPECT_EQ(readText(bench->dir / "site" / "sounds" / (name + ".vgm")), vgm) << name;

        auto le32 = [](const std::string& bytes, size_t at) {
            return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8 |
                                         static_cast<uint8_t>(bytes[at + 2]) << 16 |
                                         static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3])) << 24);
        };
        const uint32_t samples = le32(vgm, 0x18);
        const bool loops = le32(vgm, 0x1C) != 0;
        const std::string wav = readText(bench->dir / "site" / "sounds" / (name + ".wav"));
        ASSERT_GE(wav.size(), 44u) << name;
        EXPECT_EQ(le32(wav, 24), 44100u);
        EXPECT_EQ(le32(wav, 40), (loops ? 2 : 1) * samples * 2) << name;  // 16-bit mono frames
    }
}

// Without --wav the same site plays each sound in the page: no WAV file,
// the index's players hold the VGM files byte for byte, the script is
// written beside the index, and every other file is the --wav site's.
TEST_F(SampleSite, WithoutWavThePagePlaysTheVgmFilesItHolds)
{
    RunResult plain = disk2html(bench->dir, {"disk.img", "plain"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(plain.err, "");
    std::map<std::string, std::string> withWav = filesUnder(bench->dir / "site");
    std::map<std::string, std::string> without = filesUnder(bench->dir / "plain");
    const std::string index = without.at("index.html");
    const std::map<std::string, std::vector<uint8_t>> players = playerSounds(index);
    ASSERT_EQ(players.size(), 8u);
    for (const auto& [name, vgm] : players) {
        EXPECT_EQ(std::string(vgm.begin(), vgm.end()), without.at("sounds/" + name + ".vgm")) << name;
        EXPECT_EQ(withWav.erase("sounds/" + name + ".wav"), 1u) << name;
    }
    EXPECT_EQ(without.erase("player.js"), 1u);
    EXPECT_NE(index.find("<script src=\"player.js\"></script>"), std::string::npos);
    withWav.erase("index.html");
    without.erase("index.html");
    withWav.erase(".disk2html");
    without.erase(".disk2html");
    EXPECT_EQ(without, withWav);
}

// Random rooms, awkward words and awkward names: a few dozen rooms in one
// disk, listed by scriptlist one by one.
TEST(RandomRooms, RoomPagesHoldScriptlistsListingByteForByteAndMarkItsFaults)
{
    size_t faultLines = 0;
    for (uint32_t seed : {1u, 2u}) {
        Workbench bench(randomDiskImage(seed, 30), awkwardDefinitions(), false);
        RunResult run = disk2html(bench.dir, {"disk.img", "site"});
        ASSERT_EQ(bench.peel().status, 0);
        EXPECT_EQ(run.status, 0) << run.err;
        for (int room = 0; room < 30; ++room) {
            const std::string name = "RM." + std::to_string(room);
            EXPECT_EQ(bench.roomText(name), bench.listing(name)) << "seed " << seed << " " << name;
            // Exactly the lines that report a fault in the room stand out.
            for (const auto& [line, marked] : markedLines(readText(bench.dir / "site" / "rooms" / (name + ".html")))) {
                EXPECT_EQ(marked, readsAsFault(line)) << "seed " << seed << " " << name << ": " << line;
                faultLines += marked ? 1 : 0;
            }
        }
    }
    EXPECT_GT(faultLines, 0u) << "random rooms report faults";
}

// The first word of guessdefs' comment on each action it guessed, by
// code, from its "#action" lines.
std::map<int, std::string> surenessByCode(const std::string& definitions)
{
    std::map<int, std::string> sureness;
    for (size_t at = definitions.find("#action "); at != std::string::npos;
         at = definitions.find("#action ", at + 1)) {
        const size_t close = definitions.find(") ", at);
        const size_t comment = definitions.find("[ ", close);
        const size_t word = definitions.find_first_of(":;", comment);
        sureness[std::stoi(definitions.substr(close + 2))] = definitions.substr(comment + 2, word - comment - 2);
    }
    return sureness;
}

// A GAMEDEFS of names only, the first thing an archivist writes: every
// action is guessed as guessdefs guesses it, every room lists as scriptlist
// lists it with the guess, and the pages say how sure each guess is.
TEST(GuessedSignatures, ANamesOnlyGamedefsGetsEveryActionGuessed)
{
    const std::string namesOnly = "#var door_open 12\n";
    Workbench bench(sampleDiskImage(sampleGame()), namesOnly, false);
    ASSERT_EQ(bench.peel().status, 0);
    RunResult run = disk2html(bench.dir, {"disk.img", "site"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");

    // What guessdefs prints beside the same GAMEDEFS, names kept after it.
    const std::string guessed = readText(bench.dir / "site" / "GAMEDEFS.guessed");
    EXPECT_EQ(guessed, runProgram(GUESSDEFS_PATH, {"RM.0", "RM.1", "RM.2"}, bench.dir / "disk").out);
    ASSERT_GE(guessed.size(), namesOnly.size());
    EXPECT_EQ(guessed.substr(guessed.size() - namesOnly.size()), namesOnly);

    for (const char* room : {"RM.0", "RM.1", "RM.2"}) {
        const std::string listing = bench.listing(room);
        EXPECT_EQ(bench.roomText(room), listing) << room;
        EXPECT_EQ(listing.find("undefinedop"), std::string::npos) << room;
    }
    EXPECT_NE(bench.roomText("RM.1").find("action0(\"Candles flicker on the altar.\");"), std::string::npos);

    // Each guessed action, on the actions page and at each call in the
    // listings, says how sure its guess is, as guessdefs' comment does.
    const std::map<int, std::string> sureness = surenessByCode(guessed);
    ASSERT_FALSE(sureness.empty());
    const std::string rooms = readText(bench.dir / "site" / "rooms" / "RM.0.html") +
                              readText(bench.dir / "site" / "rooms" / "RM.1.html") +
                              readText(bench.dir / "site" / "rooms" / "RM.2.html");
    for (const auto& [code, word] : sureness) {
        SCOPED_TRACE("action " + std::to_string(code) + ", " + word);
        ASSERT_TRUE(word == "certain" || word == "likely" || word == "unsure");
        const std::string action = readText(bench.dir / "site" / "actions" / ("a" + std::to_string(code) + ".html"));
        EXPECT_EQ(action.find("<p class=\"guessed\">Guessed from the rooms, <strong>" + word + "</strong>"),
                  action.find("<p class=\"guessed\">"));
        EXPECT_NE(action.find("<p class=\"guessed\">"), std::string::npos);
        const std::string link = "<a href=\"../actions/a" + std::to_string(code) + ".html\" class=\"guessed " + word +
                                  "\" title=\"signature guessed, " + word + ": ";
        const std::string unmarked = "<a href=\"../actions/a" + std::to_string(code) + ".html\">";
        EXPECT_NE(rooms.find(link), std::string::npos);
        EXPECT_EQ(rooms.find(unmarked), std::string::npos);
    }
    const std::string index = decodeHtmlText(readText(bench.dir / "site" / "index.html"));
    EXPECT_NE(index.find("GAMEDEFS gives no signature for some of the actions the rooms call"), std::string::npos);
}

// A GAMEDEFS that gives every action the rooms call leaves nothing to
// guess, and nothing is said of a guess; one that cannot be read gets no
// guess either, since a guess saved over it would lose its names.
TEST(GuessedSignatures, NoneWhenGamedefsGivesEveryActionOrCannotBeRead)
{
    Workbench complete(sampleDiskImage(sampleGame()), inlineSampleGamedefs() + "#action none() 12\n", false);
    RunResult run = disk2html(complete.dir, {"disk.img", "site"});
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(fs::exists(complete.dir / "site" / "GAMEDEFS.guessed"));
    EXPECT_EQ(readText(complete.dir / "site" / "actions.html").find("guessed"), std::string::npos);

    Workbench unreadable(sampleDiskImage(sampleGame()), "", false);
    fs::remove(unreadable.dir / "GAMEDEFS");
    fs::create_directory(unreadable.dir / "GAMEDEFS");
    run = disk2html(unreadable.dir, {"disk.img", "site"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "GAMEDEFS: Is a directory\n");
    EXPECT_FALSE(fs::exists(unreadable.dir / "site" / "GAMEDEFS.guessed"));
}

struct DamageCase {
    const char* name;
    size_t keep;  // bytes of the sample image kept
};

class DamagedImage : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedImage, SaysWhatDiskpeelerSaysAndStillWritesWhatCouldBeRead)
{
    std::vector<uint8_t> image = sampleDiskImage(sampleGame());
    image.resize(GetParam().keep);
    Workbench bench(image, inlineSampleGamedefs(), true);
    RunResult peeled = bench.peel();
    RunResult run = disk2html(bench.dir, {"disk.img", "site"});
    // Diskpeeler names the image by the path it was given.
    std::string expected = peeled.err;
    for (size_t at = expected.find("../disk.img"); at != std::string::npos; at = expected.find("../disk.img")) {
        expected.replace(at, 11, "disk.img");
    }
    EXPECT_EQ(peeled.status, 1);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.substr(0, expected.size()), expected);
    std::map<std::string, std::string> peeledFiles = filesUnder(bench.dir / "disk");
    peeledFiles.erase("GAMEDEFS");
    peeledFiles.erase("GD3.inf");
    EXPECT_EQ(filesUnder(bench.dir / "site" / "files"), peeledFiles);
    const std::string index = readText(bench.dir / "site" / "index.html");
    const size_t firstLine = expected.find('\n');
    EXPECT_NE(index.find(decodeHtmlText(expected.substr(0, firstLine))), std::string::npos) << index;
}

INSTANTIATE_TEST_SUITE_P(
    CutShort, DamagedImage,
    // The sample disk holds its directory at 0x1400, the dictionary at
    // sector 12, rooms from sector 16 and sounds from sector 40.
    testing::Values(DamageCase{"before_the_dictionary", 0x1000},
                    DamageCase{"inside_the_second_room", 20 * 512 + 100},
                    DamageCase{"inside_a_sound_block", 40 * 512 + 30}),
    [](const testing::TestParamInfo<DamageCase>& test) { return std::string(test.param.name); });

TEST(Disk2html, ArgumentsAndAnUnreadableImage)
{
    TempDir dir;
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"disk.img"}, {"disk.img", "--compare", "site"}, {"disk.img", "site", "--compare"},
          {"--compare", "a.img", "--compare", "b.img", "disk.img", "site"}, {"--wav", "disk.img"}}) {
        RunResult usage = disk2html(dir, args);
        EXPECT_EQ(usage.status, 1);
        EXPECT_EQ(usage.err, "usage: disk2html [--wav] [--compare oldimage] imagefile outdir\n");
    }

    dir.write("GAMEDEFS", std::string());
    RunResult missing = disk2html(dir, {"nope.img", "site"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "nope.img: No such file or directory\n");
    EXPECT_FALSE(dir.exists("site"));

    dir.write("disk.img", sampleDiskImage(sampleGame()));
    RunResult missingOld = disk2html(dir, {"disk.img", "--compare", "old.img", "site"});
    EXPECT_EQ(missingOld.status, 1);
    EXPECT_EQ(missingOld.err, "old.img: No such file or directory\n");
    EXPECT_FALSE(dir.exists("site"));
}

TEST(OutFolder, MissingFoldersAreMadeAndAnEmptyOneIsUsed)
{
    TempDir dir;
    dir.write("disk.img", sampleDiskImage(sampleGame()));
    dir.write("GAMEDEFS", std::string());
    fs::create_directory(dir / "empty");
    for (const char* out : {"new/deeper/site", "empty"}) {
        RunResult run = disk2html(dir, {"disk.img", out});
        EXPECT_EQ(run.status, 0) << out << run.err;
        EXPECT_TRUE(fs::exists(dir / out / "index.html")) << out;
        EXPECT_TRUE(fs::exists(dir / out / ".disk2html")) << out;
    }
}

TEST(OutFolder, SomeoneElsesFolderIsRefusedAndLeftAlone)
{
    TempDir dir;
    dir.write("disk.img", sampleDiskImage(sampleGame()));
    fs::create_directory(dir / "mine");
    dir.write("mine/notes.txt", std::string("keep me"));
    dir.write("plain", std::string("a file"));
    struct Case {
        const char* out;
        std::string err;
    };
    for (const Case& c : {Case{"mine", "disk2html: mine is not empty and was not made by disk2html; give an "
                                        "empty or new folder\n"},
                          Case{"plain", "plain: Not a directory\n"}}) {
        RunResult run = disk2html(dir, {"disk.img", c.out});
        EXPECT_EQ(run.status, 1) << c.out;
        EXPECT_EQ(run.err, c.err);
    }
    EXPECT_EQ(filesUnder(dir / "mine"), (std::map<std::string, std::string>{{"notes.txt", "keep me"}}));
}

TEST(OutFolder, ASiteItMadeIsReplacedAndOnlyItsOwnFilesGo)
{
    TempDir dir;
    dir.write("GAMEDEFS", std::string());
    std::vector<uint8_t> image = sampleDiskImage(sampleGame());
    dir.write("disk.img", image);
    ASSERT_EQ(disk2html(dir, {"disk.img", "site"}).status, 0);
    dir.write("site/notes.txt", std::string("mine"));
    dir.write("outside", std::string("not the site's"));
    // A mark edited to reach outside the folder does not reach it.
    std::ofstream(dir / "site" / ".disk2html", std::ios::app) << "../outside\n";

    // The second image has only the first room.
    Workbench smaller(randomDiskImage(3, 1), "", false);
    fs::copy_file(smaller.dir / "disk.img", dir / "disk.img", fs::copy_options::overwrite_existing);
    RunResult run = disk2html(dir, {"disk.img", "site"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::exists(dir / "site" / "rooms" / "RM.0.html"));
    EXPECT_FALSE(fs::exists(dir / "site" / "rooms" / "RM.1.html"));
    EXPECT_FALSE(fs::exists(dir / "site" / "sounds"));
    EXPECT_EQ(readText(dir / "site" / "notes.txt"), "mine");
    EXPECT_EQ(readText(dir / "outside"), "not the site's");
}

}  // namespace
