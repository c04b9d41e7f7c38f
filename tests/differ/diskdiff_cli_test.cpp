// Runs of the built diskdiff: its exit statuses as diff's, GAMEDEFS taken
// from the current directory, colour only where asked or on a terminal,
// and what is trouble.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "packer/pack.h"
#include "sample/sample_disk.h"
#include "tests/packer/repack_check.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

// Starts the diskdiff executable as a separate process and compares its exit status, standard
// output and standard error with exact expectations. Each test makes its own TempDir and hands it
// to the run as the current directory, so bare file names, and GAMEDEFS, are looked up there and
// no test sees another's files. writeImages fills that directory with two images that differ in
// one view, and viewChanged is the plain report for them. The listing test builds its own pair,
// because only a changed room brings names from the definitions into the report.
constexpr std::string_view bold = "\033[1m";

RunResult diskdiff(const TempDir& dir, const std::vector<std::string>& args)
{
    return runProgram(DISKDIFF_PATH, args, dir.path());
}

// sample.img, and new.img: the sample with VIEW.0's bytes 0x10 to 0x13
// changed and put back by Diskpacker's core.
void writeImages(const TempDir& dir)
{
    const Bytes image = sampleDiskImage(sampleGame());
    Bytes view = extractedFiles(image).at("VIEW.0");
    for (size_t at = 0x10; at < 0x14; ++at) {
        // Flipping every bit guarantees that each of the four bytes changes, so the reported range
        // is exactly 0x10-0x13.
        view[at] ^= 0xFF;
    }
    // The view keeps its length, so the list of free sectors stays empty.
    const PackResult packed = packImage("sample.img", "new.img", image, {{"VIEW.0", view}}, {});
    // ASSERT_TRUE returns from the function it stands in, which is why this helper has to return
    // void.
    ASSERT_TRUE(packed.packed) << packed.errors;
    dir.write("sample.img", image);
    dir.write("new.img", packed.image);
}

// Holds for sample.img as the old image and new.img as the new one, since the names appear as
// given and in the order given. The colour test splits this text at its first newline, so the line
// naming the view must stay first.
const std::string viewChanged =
    "Files sample.img:VIEW.0 and new.img:VIEW.0 differ\nchanged bytes: 0x10-0x13\n";

TEST(DiskdiffCli, StatusesAsDiffs)
{
    TempDir dir;
    writeImages(dir);
    RunResult same = diskdiff(dir, {"sample.img", "sample.img"});
    EXPECT_EQ(same.status, 0);
    EXPECT_EQ(same.out, "");
    EXPECT_EQ(same.err, "");

    RunResult differ = diskdiff(dir, {"sample.img", "new.img"});
    EXPECT_EQ(differ.status, 1);
    EXPECT_EQ(differ.out, viewChanged);
    EXPECT_EQ(differ.err, "");
    // The option stands between the two names and the images are swapped: options need not come
    // first, and the report follows the order of the arguments.
    RunResult brief = diskdiff(dir, {"new.img", "-q", "sample.img"});
    EXPECT_EQ(brief.status, 1);
    EXPECT_EQ(brief.out, "Files new.img:VIEW.0 and sample.img:VIEW.0 differ\n");

    // With no dictionary in the image there is nothing to compare: status 2, the reason on
    // standard error under the file's name, and nothing on standard output.
    dir.write("zeros.img", std::vector<uint8_t>(4096, 0));
    RunResult noDictionary = diskdiff(dir, {"zeros.img", "sample.img"});
    EXPECT_EQ(noDictionary.status, 2);
    EXPECT_EQ(noDictionary.out, "");
    EXPECT_EQ(noDictionary.err, "zeros.img: Cannot find dictionary data.\n");

    RunResult missing = diskdiff(dir, {"sample.img", "gone.img"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err, "gone.img: No such file or directory\n");
}

TEST(DiskdiffCli, UsageErrorsAreTrouble)
{
    TempDir dir;
    const std::string usage =
        "usage: diskdiff [--brief] [--moves] [--bytes] [--color[=auto|always|never]] oldimage newimage\n";
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    // One name or three give the usage alone; a bad option or a bad --color value puts its own
    // line before it. None of these files exists, and standard error must match exactly, so the
    // arguments have to be rejected before a missing file is reported.
    for (const Case& c : std::vector<Case>{
             {{"one.img"}, usage},
             {{"a", "b", "c"}, usage},
             {{"--fast", "a", "b"}, "diskdiff: unknown option --fast\n" + usage},
             {{"--color=sometimes", "a", "b"},
              "diskdiff: --color takes auto, always or never; found \"sometimes\"\n" + usage},
         }) {
        RunResult run = diskdiff(dir, c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.out, "");
    }
    // After "--", a dash starts a file name.
    RunResult named = diskdiff(dir, {"--", "-a.img", "b.img"});
    // Both names are tried before the program gives up, so a missing old image does not hide a
    // missing new one.
    EXPECT_EQ(named.err, "-a.img: No such file or directory\nb.img: No such file or directory\n");
}

TEST(DiskdiffCli, ColourWhereAskedOrOnATerminal)
{
    TempDir dir;
    writeImages(dir);
    EXPECT_EQ(diskdiff(dir, {"--color=auto", "sample.img", "new.img"}).out, viewChanged) << "a file is no terminal";
    EXPECT_EQ(diskdiff(dir, {"--color=never", "sample.img", "new.img"}).out, viewChanged);
    // A bare --color means always: it colours even though the output is captured.
    const RunResult always = diskdiff(dir, {"--color", "sample.img", "new.img"});
    // Bold covers just the line naming the view, with the reset before its newline; the line of
    // changed bytes follows uncoloured.
    EXPECT_EQ(always.out, std::string(bold) + viewChanged.substr(0, viewChanged.find('\n')) + "\033[m\n" +
                              viewChanged.substr(viewChanged.find('\n') + 1));

    // On a terminal (script's pseudo-terminal), auto colours, unless TERM
    // is dumb.
    auto onTerminal = [&](const std::string& term) {
        // script hands this string to a shell, which is what makes the TERM assignment work and
        // why the program's path is quoted.
        const std::string command = "TERM=" + term + " '" + DISKDIFF_PATH + "' sample.img new.img";
        return runProgram("/usr/bin/script", {"-qec", command, "/dev/null"}, dir.path()).out;
    };
    // These checks search for a piece of the output instead of comparing all of it, since a
    // terminal turns each newline into a carriage return and a newline.
    EXPECT_NE(onTerminal("xterm").find(bold), std::string::npos);
    const std::string dumb = onTerminal("dumb");
    // Proves that the report was printed at all; without it, a run that failed would also pass the
    // check for missing colour.
    EXPECT_NE(dumb.find("VIEW.0"), std::string::npos) << dumb;
    EXPECT_EQ(dumb.find(bold), std::string::npos);
}

TEST(DiskdiffCli, GamedefsOfTheCurrentDirectoryNamesTheListings)
{
    TempDir dir;
    const Bytes image = sampleDiskImage(sampleGame());
    // The chapel's coin message ends in '?' instead of '!': its print line
    // changes, three lines below the test of variable 1.
    Bytes room = extractedFiles(image).at("RM.1");
    // The message is found by its text in the extracted room. One character replaces another, so
    // the room's length and everything after the message stay as they were. The text has 7
    // characters, so its '!' is at offset 6 from the match.
    const std::string coin = "a coin!";
    const auto at = std::search(room.begin(), room.end(), coin.begin(), coin.end());
    ASSERT_NE(at, room.end());
    *(at + static_cast<std::ptrdiff_t>(coin.size()) - 1) = '?';
    const PackResult packed = packImage("sample.img", "new.img", image, {{"RM.1", room}}, {});
    ASSERT_TRUE(packed.packed) << packed.errors;
    dir.write("sample.img", image);
    dir.write("new.img", packed.image);

    // This run has to come before the definitions are copied in, because all three runs share the
    // directory.
    const RunResult guessed = diskdiff(dir, {"sample.img", "new.img"});
    EXPECT_EQ(guessed.status, 1);
    // Without GAMEDEFS, the guessed signatures' placeholder names.
    EXPECT_NE(guessed.out.find("\n+\t\t\taction0(\"Under the altar cloth: a coin?\");\n"), std::string::npos)
        << guessed.out;

    for (const char* file : {"GAMEDEFS", "actions.def"}) {
        std::filesystem::copy_file(std::filesystem::path(SAMPLE_DIR) / file, dir / file);
    }
    const RunResult named = diskdiff(dir, {"sample.img", "new.img"});
    EXPECT_EQ(named.status, 1);
    // The leading space marks an unchanged line. It stands three lines above the change, the
    // furthest that three lines of context reach, so it also shows that variables get their names
    // from the definitions.
    EXPECT_NE(named.out.find("\n \tif (score!=10) {\n"), std::string::npos) << named.out;
    EXPECT_NE(named.out.find("\n+\t\t\tprint(\"Under the altar cloth: a coin?\");\n"), std::string::npos)
        << named.out;

    // The copied file has to go first, since a directory cannot be created under a name already
    // taken by a file.
    std::filesystem::remove(dir / "GAMEDEFS");
    std::filesystem::create_directory(dir / "GAMEDEFS");
    const RunResult unreadable = diskdiff(dir, {"sample.img", "new.img"});
    // A GAMEDEFS that is there but cannot be read is trouble; only a missing one leads to guessed
    // names.
    EXPECT_EQ(unreadable.status, 2);
    EXPECT_EQ(unreadable.err, "GAMEDEFS: Is a directory\n");
    EXPECT_EQ(unreadable.out, "");
}

}  // namespace
