// Runs the real sndtovgm in a fresh directory and checks what it prints,
// how it exits and every file it leaves behind.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/converter/vgm_bytes.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

// This goes to standard output, while the other messages here go to standard error, and by itself
// it leaves the exit status at 0.
const std::string warning = "Warning: sound file did not end with a loop or stop byte!\n";
const std::string usage = "usage: sndtovgm soundfile vgmfile [title [title2]]\n";

using Files = std::map<std::string, std::vector<uint8_t>>;

// The VGM file of a sound of one tick: 64-byte header, one wait, the end.
std::vector<uint8_t> oneTickVgm(uint32_t gd3Offset, const std::vector<uint8_t>& tag)
{
    std::vector<uint8_t> file = oneTickHeader();
    // The wait is 0x0976 = 2422 samples, low byte first. Header and commands together take 64 + 4
    // = 68 bytes.
    file.insert(file.end(), {0x61, 0x76, 0x09, 0x66});
    // VGM offsets count from their own field: the file ends at 68 + tag size, and less 4 that is
    // 0x40 + tag size. Only the low byte is set, so a tag must stay under 192 bytes.
    file[0x04] = static_cast<uint8_t>(0x40 + tag.size());
    // Zero says there is no tag. One placed right behind the commands starts at 0x44, and 0x44 -
    // 0x14 = 0x30, the value the callers pass with a tag.
    file[0x14] = static_cast<uint8_t>(gd3Offset);
    file.insert(file.end(), tag.begin(), tag.end());
    return file;
}

const std::string tooLong =
    "SND.1: the waits add up to 4294969298 samples, more than the 4294967295 (about 27 hours) "
    "that a VGM file can count; no file written\n";
const std::string notUtf16Warning =
    "Warning: GD3.inf is not UTF-16LE text (it has no byte-order mark and no zero byte), so the "
    "tag's names come out garbled; convert it with: iconv -f UTF-8 -t UTF-16LE GD3.inf > "
    "GD3.tmp && mv GD3.tmp GD3.inf\n";

std::string notVgmFile(const std::string& vgmPath)
{
    return vgmPath + ": exists and is not a VGM file; not overwritten\n";
}

// This refusal wins where both would fit: in arguments_swapped_refused the target SND.2 is no VGM
// file either, yet the message names the sound argument.
std::string swapped(const std::string& soundPath)
{
    return soundPath + ": a VGM file, not a sound resource; are the arguments swapped?\n";
}

// "Game\n" as an editor writes it in UTF-8 or ASCII.
const std::vector<uint8_t> utf8Gd3Info = {'G', 'a', 'm', 'e', '\n'};

// The tag of the title "abc" over utf8Gd3Info read as UTF-16LE: the game name
// is the code units 0x6147 and 0x656D, and the lone last byte is no unit.
std::vector<uint8_t> abcTagOverUtf8Info()
{
    // The header is the identifier, the version 0x00000100 and the body length 32, both low byte
    // first. The two titles take 10 bytes with their terminators.
    std::vector<uint8_t> tag = {'G', 'd', '3', ' ', 0x00, 0x01, 0x00, 0x00, 32,  0,   0, 0,
                                'a', 0,   'b', 0,   'c',  0,    0,    0,    0,   0,   // titles
                                'G', 'a', 'm', 'e', 0,    0};                         // game name
    // The strings so far fill 16 of the 32 body bytes. The 16 zeros added here are eight empty
    // strings, which bring the tag to the eleven that GD3 asks for.
    tag.resize(12 + 32, 0);
    return tag;
}

const std::vector<uint8_t> nineEmptyLines = utf16le(u"\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n", true);
// Length 2, low byte first, then one event: no PSG bytes and duration 0, which is the stop.
const std::vector<uint8_t> stopAtOnce = {0x02, 0x00, 0x00, 0x00};
// Length 0 and no event, so the sound is unterminated. As SND.2 it also stands for a target that
// is not a VGM file.
const std::vector<uint8_t> noEvents = {0x00, 0x00};

// Both output streams are compared whole, so an empty string demands silence. An empty written
// demands that the directory stays exactly as given.
struct RunCase {
    // Becomes the last part of the test's name, so it must be unique in the suite and hold only
    // letters, digits and underscores.
    const char* name;
    Files given;
    std::vector<std::string> args;
    std::string out;
    std::string err;
    int status;
    Files written;  // files the run adds to the directory or replaces
};

class Sndtovgm : public testing::TestWithParam<RunCase> {};

TEST_P(Sndtovgm, PrintsExitsAndWrites)
{
    const RunCase& c = GetParam();
    TempDir dir;
    for (const auto& [name, bytes] : c.given) {
        dir.write(name, bytes);
    }
    RunResult run = runProgram(SNDTOVGM_PATH, c.args, dir.path());
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.status, c.status);

    Files expected = c.given;
    for (const auto& [name, bytes] : c.written) {
        // A plain insert would keep the given bytes where the run replaces a file, as it does
        // out.vgm in replaces_earlier_vgm.
        expected.insert_or_assign(name, bytes);
    }
    // Comparing the whole directory also catches a changed input, a stray file or an output left
    // behind by a refused run.
    EXPECT_EQ(dir.contents(), expected);
}

// The unterminated warning is expected even when the target cannot be created or written, so the
// sound must be decoded before that error is reported. /dev/full opens but fails on writing, which
// is a different path from the failed open of no/such/out.vgm. The two too-long cases check that a
// refusal neither creates out.vgm nor touches the tagged one already there.
INSTANTIATE_TEST_SUITE_P(
    Runs, Sndtovgm,
    testing::Values(
        RunCase{"no_arguments", {}, {}, "", usage, 1, {}},
        RunCase{"one_argument", {{"SND.1", stopAtOnce}}, {"SND.1"}, "", usage, 1, {}},
        RunCase{"unterminated_warns_and_succeeds", {{"SND.1", noEvents}}, {"SND.1", "out.vgm"},
                warning, "", 0, {{"out.vgm", oneTickVgm(0, {})}}},
        RunCase{"empty_sound_file", {{"SND.1", {}}}, {"SND.1", "out.vgm"}, warning, "", 0,
                {{"out.vgm", oneTickVgm(0, {})}}},
        RunCase{"title_and_info_make_tag",
                {{"SND.1", stopAtOnce}, {"GD3.inf", nineEmptyLines}},
                {"SND.1", "out.vgm", "abc"}, "", "", 0, {{"out.vgm", oneTickVgm(0x30, abcTag())}}},
        RunCase{"extra_arguments_ignored",
                {{"SND.1", stopAtOnce}, {"GD3.inf", nineEmptyLines}},
                {"SND.1", "out.vgm", "abc", "", "more", "args"}, "", "", 0,
                {{"out.vgm", oneTickVgm(0x30, abcTag())}}},
        RunCase{"title_without_info_no_tag", {{"SND.1", stopAtOnce}}, {"SND.1", "out.vgm", "abc"},
                "", "", 0, {{"out.vgm", oneTickVgm(0, {})}}},
        RunCase{"info_without_title_no_tag",
                {{"SND.1", stopAtOnce}, {"GD3.inf", nineEmptyLines}}, {"SND.1", "out.vgm"}, "",
                "", 0, {{"out.vgm", oneTickVgm(0, {})}}},
        RunCase{"replaces_earlier_vgm", {{"SND.1", stopAtOnce}, {"out.vgm", oneTickVgm(0x30, abcTag())}},
                {"SND.1", "out.vgm"}, "", "", 0, {{"out.vgm", oneTickVgm(0, {})}}},
        RunCase{"writes_over_empty_file", {{"SND.1", stopAtOnce}, {"out.vgm", {}}}, {"SND.1", "out.vgm"}, "", "",
                0, {{"out.vgm", oneTickVgm(0, {})}}},
        // `sndtovgm SND.*` where Diskpeeler wrote the sounds: SND.2 is the vgmfile.
        RunCase{"other_file_as_vgmfile_refused",
                {{"SND.1", stopAtOnce}, {"SND.2", noEvents}, {"SND.3", stopAtOnce}},
                {"SND.1", "SND.2", "SND.3"}, "", notVgmFile("SND.2"), 1, {}},
        RunCase{"arguments_swapped_refused", {{"s1.vgm", oneTickVgm(0, {})}, {"SND.2", noEvents}},
                {"s1.vgm", "SND.2"}, "", swapped("s1.vgm"), 1, {}},
        RunCase{"vgm_file_as_sound_refused", {{"s1.vgm", oneTickVgm(0, {})}}, {"s1.vgm", "new.vgm"}, "",
                swapped("s1.vgm"), 1, {}},
        RunCase{"utf8_gd3_inf_warns_and_tags_as_ever",
                {{"SND.1", stopAtOnce}, {"GD3.inf", utf8Gd3Info}},
                {"SND.1", "out.vgm", "abc"}, "", notUtf16Warning, 0,
                {{"out.vgm", oneTickVgm(0x30, abcTagOverUtf8Info())}}},
        RunCase{"utf8_gd3_inf_without_title_quiet",
                {{"SND.1", stopAtOnce}, {"GD3.inf", utf8Gd3Info}}, {"SND.1", "out.vgm"}, "", "", 0,
                {{"out.vgm", oneTickVgm(0, {})}}},
        RunCase{"too_long_sound_refused", {{"SND.1", soundPastVgmSampleCount()}},
                {"SND.1", "out.vgm"}, "", tooLong, 1, {}},
        RunCase{"too_long_sound_leaves_old_vgm",
                {{"SND.1", soundPastVgmSampleCount()}, {"out.vgm", oneTickVgm(0x30, abcTag())}},
                {"SND.1", "out.vgm"}, "", tooLong, 1, {}},
        RunCase{"missing_sound_file", {}, {"SND.9", "out.vgm", "abc"}, "",
                "SND.9: No such file or directory\n", 1, {}},
        RunCase{"vgm_file_not_creatable", {{"SND.1", noEvents}}, {"SND.1", "no/such/out.vgm"},
                warning, "no/such/out.vgm: No such file or directory\n", 1, {}},
        RunCase{"full_disk_reported", {{"SND.1", noEvents}}, {"SND.1", "/dev/full"}, warning,
                "/dev/full: No space left on device\n", 1, {}}),
    [](const testing::TestParamInfo<RunCase>& test) { return std::string(test.param.name); });

// On Linux a directory can be opened for reading and gives this error only when it is read, so
// checking the open alone would not be enough.
TEST(SndtovgmRun, SoundFileThatIsADirectory)
{
    TempDir dir;
    std::filesystem::create_directory(dir / "SND.1");
    RunResult run = runProgram(SNDTOVGM_PATH, {"SND.1", "out.vgm"}, dir.path());
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "SND.1: Is a directory\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(dir.files().empty());
}

// A link is followed to the file it names: a note behind it is kept as a
// note would be, an earlier VGM file behind it is written anew. A device
// takes the file as ever.
TEST(SndtovgmRun, VgmfileThatIsALinkOrADevice)
{
    struct Case {
        const char* vgmPath;
        std::string err;
        int status;
        // What reading through the link must give after the run. It is empty for the device, which
        // has nothing to read back.
        std::vector<uint8_t> behindLink;
    };
    const std::vector<uint8_t> note = {'k', 'e', 'e', 'p', '\n'};
    for (const Case& c : {Case{"note.vgm", notVgmFile("note.vgm"), 1, note},
                          Case{"earlier.vgm", "", 0, oneTickVgm(0, {})}, Case{"/dev/null", "", 0, {}}}) {
        SCOPED_TRACE(c.vgmPath);
        TempDir dir;
        dir.write("SND.1", stopAtOnce);
        dir.write("note", note);
        // This file has a tag, while a run without a title writes none, so the old and new bytes
        // differ.
        dir.write("earlier", oneTickVgm(0x30, abcTag()));
        std::filesystem::create_symlink("note", dir / "note.vgm");
        std::filesystem::create_symlink("earlier", dir / "earlier.vgm");
        RunResult run = runProgram(SNDTOVGM_PATH, {"SND.1", c.vgmPath}, dir.path());
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.status, c.status);
        if (!c.behindLink.empty()) {
            EXPECT_EQ(dir.read(c.vgmPath), c.behindLink);
        }
    }
}

// A directory named GD3.inf exists but cannot be read as a file. It counts as a missing one: the
// title is dropped, nothing is printed and the run succeeds.
TEST(SndtovgmRun, UnreadableGd3InfoMeansNoTag)
{
    TempDir dir;
    dir.write("SND.1", stopAtOnce);
    std::filesystem::create_directory(dir / "GD3.inf");
    RunResult run = runProgram(SNDTOVGM_PATH, {"SND.1", "out.vgm", "abc"}, dir.path());
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(dir.read("out.vgm"), oneTickVgm(0, {}));
}

}  // namespace
