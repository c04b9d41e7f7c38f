// Inputs that cannot seek (pipes, FIFOs, process substitution, devices)
// are read to their end, up to a limit far above any real resource.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "tests/faults/fault_fixtures.h"

namespace {

namespace fs = std::filesystem;

using Files = std::map<std::string, Bytes>;

Files filesIn(const TempDir& dir)
{
    Files files;
    for (const std::string& name : allNames(dir)) {
        if (!fs::is_symlink(dir / name)) {
            files[name] = dir.read(name);
        }
    }
    return files;
}

enum class Tool { Diskpeeler, Scriptlist, Sndtovgm };

RunResult run(Tool tool, const TempDir& dir, const std::vector<std::string>& args, const RunOptions& options = {})
{
    switch (tool) {
    case Tool::Diskpeeler:
        return diskpeeler(dir, args, options);
    case Tool::Scriptlist:
        return scriptlist(dir, args, options);
    case Tool::Sndtovgm:
        return sndtovgm(dir, args, options);
    }
    return {};
}

// One input of one tool, with the other files the run needs. The input
// named `streamed` is given either as a regular file or as /dev/stdin.
struct StreamCase {
    const char* name;
    Tool tool;
    Files files;
    std::string streamed;  // a file name, or "arg" for the file named by the first argument
    std::vector<std::string> args;
};

const Bytes gamedefs = [] {
    std::string text = "#var lonely\n#include moredefs\n";  // a message from each file shows it was read
    return Bytes(text.begin(), text.end());
}();
const Bytes moredefs = [] {
    std::string text = "#bogus\n";
    return Bytes(text.begin(), text.end());
}();
const Bytes gd3Info = {0xFF, 0xFE, 'G', 0, 'a', 0, 'm', 0, 'e', 0, '\n', 0};

const std::vector<StreamCase> streamCases = {
    {"image", Tool::Diskpeeler, {}, "input", {"input"}},
    {"room", Tool::Scriptlist, {{"WORDS.BIN", listerWords()}, {"GAMEDEFS", gamedefs}, {"moredefs", moredefs}},
     "RM.0", {"RM.0"}},
    {"WORDS.BIN", Tool::Scriptlist, {{"RM.0", listerRoom()}, {"GAMEDEFS", gamedefs}, {"moredefs", moredefs}},
     "WORDS.BIN", {"RM.0"}},
    {"GAMEDEFS", Tool::Scriptlist, {{"RM.0", listerRoom()}, {"WORDS.BIN", listerWords()}, {"moredefs", moredefs}},
     "GAMEDEFS", {"RM.0"}},
    {"included file", Tool::Scriptlist,
     {{"RM.0", listerRoom()}, {"WORDS.BIN", listerWords()}, {"GAMEDEFS", gamedefs}}, "moredefs", {"RM.0"}},
    {"sound", Tool::Sndtovgm, {{"GD3.inf", gd3Info}}, "SND.1", {"SND.1", "out.vgm", "title"}},
    {"GD3.inf", Tool::Sndtovgm, {{"SND.1", unterminatedSound()}}, "GD3.inf", {"SND.1", "out.vgm", "title"}},
};

Bytes streamedBytes(const StreamCase& c)
{
    if (c.tool == Tool::Diskpeeler) {
        return gradedDisk();
    }
    const std::map<std::string, Bytes> inputs = {{"RM.0", listerRoom()}, {"WORDS.BIN", listerWords()},
                                                 {"GAMEDEFS", gamedefs},  {"moredefs", moredefs},
                                                 {"SND.1", unterminatedSound()}, {"GD3.inf", gd3Info}};
    return inputs.at(c.streamed);
}

TEST(InputStreams, APipeGivesWhatTheRegularFileGives)
{
    for (const StreamCase& c : streamCases) {
        SCOPED_TRACE(c.name);
        TempDir regular;
        TempDir piped;
        for (const auto& [name, bytes] : c.files) {
            regular.write(name, bytes);
            piped.write(name, bytes);
        }
        regular.write(c.streamed, streamedBytes(c));
        fs::create_symlink("/dev/stdin", piped / c.streamed);
        RunOptions options;
        options.inputPipe = streamedBytes(c);

        RunResult fromFile = run(c.tool, regular, c.args);
        RunResult fromPipe = run(c.tool, piped, c.args, options);
        ASSERT_EQ(fromFile.status, 0);
        EXPECT_EQ(fromPipe.out, fromFile.out);
        EXPECT_EQ(fromPipe.err, fromFile.err);
        EXPECT_EQ(fromPipe.status, fromFile.status);
        Files expected = filesIn(regular);
        expected.erase(c.streamed);
        EXPECT_EQ(filesIn(piped), expected);
    }
}

// A stream that does not end is cut off at 256 MiB with a line that names
// it. GAMEDEFS never stops the lister; every other input does.
TEST(InputStreams, AnEndlessStreamIsRefusedAtTheLimit)
{
    const std::string tooLarge = ": larger than 256 MiB, the most that is read from a pipe or device\n";
    struct Case {
        const char* name;
        Tool tool;
        Files files;
        std::string link;  // a fixed input name linked to /dev/zero, or none
        std::vector<std::string> args;
        std::string err;
        int status;
    };
    const Case cases[] = {
        {"image", Tool::Diskpeeler, {}, "", {"/dev/zero"}, "/dev/zero" + tooLarge, 1},
        {"room", Tool::Scriptlist, {{"WORDS.BIN", listerWords()}, {"GAMEDEFS", {}}}, "", {"/dev/zero"},
         "/dev/zero" + tooLarge, 1},
        {"WORDS.BIN", Tool::Scriptlist, {{"RM.0", listerRoom()}, {"GAMEDEFS", {}}}, "WORDS.BIN", {"RM.0"},
         "WORDS.BIN" + tooLarge, 1},
        {"GAMEDEFS", Tool::Scriptlist, {{"RM.0", listerRoom()}, {"WORDS.BIN", listerWords()}}, "GAMEDEFS", {"RM.0"},
         "GAMEDEFS" + tooLarge, 0},
        {"sound", Tool::Sndtovgm, {}, "", {"/dev/zero", "out.vgm"}, "/dev/zero" + tooLarge, 1},
        {"GD3.inf", Tool::Sndtovgm, {{"SND.1", stoppingSound()}}, "GD3.inf", {"SND.1", "out.vgm", "title"},
         "GD3.inf" + tooLarge, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        for (const auto& [name, bytes] : c.files) {
            dir.write(name, bytes);
        }
        if (!c.link.empty()) {
            fs::create_symlink("/dev/zero", dir / c.link);
        }
        Files before = filesIn(dir);
        RunResult result = run(c.tool, dir, c.args);
        EXPECT_EQ(result.err, c.err);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.out, c.status == 0 ? listerListing() : "");
        EXPECT_EQ(filesIn(dir), before) << "nothing is written";
    }
}

}  // namespace
