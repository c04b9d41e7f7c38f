/*
 * Checks how a command line is turned into options and file names, without running the program.
 * Each word list goes through parse, which adds the program name and calls parseArguments; the
 * result holds either the parsed arguments or an error text. One test covers accepted lines and
 * the values read from them, the other goes through a table of refused lines and compares the
 * whole error text.
 */
#include "packer/arguments.h"

#include <gtest/gtest.h>

namespace {

ParsedArguments parse(std::vector<const char*> words)
{
    // Element 0 of an argv-style array is the program name, so this word has to stand before the
    // ones under test.
    words.insert(words.begin(), "Diskpacker");
    return parseArguments(static_cast<int>(words.size()), words.data());
}

TEST(PackerArguments, OptionsAnywhereAndDashDashEndsThem)
{
    ParsedArguments parsed = parse({"--free-sectors", "100-199", "old.img", "--dry-run", "new.img",
                                    "--free-sectors", "7-7"});
    ASSERT_TRUE(parsed.arguments) << parsed.error;
    EXPECT_TRUE(parsed.arguments->dryRun);
    EXPECT_EQ(parsed.arguments->imagePath, "old.img");
    EXPECT_EQ(parsed.arguments->newImagePath, "new.img");
    // Both ranges are kept, in the order given, though one stands before the file names and the
    // other after them; 7-7 is a range of one sector.
    ASSERT_EQ(parsed.arguments->freeSectors.size(), 2u);
    EXPECT_EQ(parsed.arguments->freeSectors[0].first, 100u);
    EXPECT_EQ(parsed.arguments->freeSectors[0].last, 199u);
    EXPECT_EQ(parsed.arguments->freeSectors[1].first, 7u);

    ParsedArguments packing = parse({"--compact", "old.img", "--overwrite-data", "new.img"});
    ASSERT_TRUE(packing.arguments) << packing.error;
    EXPECT_TRUE(packing.arguments->compact);
    EXPECT_TRUE(packing.arguments->overwriteData);
    EXPECT_FALSE(packing.arguments->map);

    ParsedArguments map = parse({"--map", "old.img"});
    ASSERT_TRUE(map.arguments) << map.error;
    EXPECT_TRUE(map.arguments->map);
    EXPECT_EQ(map.arguments->imagePath, "old.img");

    ParsedArguments dashed = parse({"--", "--dry-run", "-"});
    ASSERT_TRUE(dashed.arguments) << dashed.error;
    EXPECT_FALSE(dashed.arguments->dryRun);
    EXPECT_EQ(dashed.arguments->imagePath, "--dry-run");
    EXPECT_EQ(dashed.arguments->newImagePath, "-");
}

TEST(PackerArguments, MistakesAreRefused)
{
    const std::string usage = packerUsage;
    const std::string range = "Diskpacker: --free-sectors takes FIRST-LAST, two sector numbers from 0 to 1023 with "
                              "FIRST no greater than LAST; found ";
    struct Case {
        std::vector<const char*> words;
        std::string error;
    };
    // An unknown option gets a line of its own before the usage text, while a bad range gets only
    // the range message; 1000-1024 fails by one, since 1023 is the highest sector number.
    const Case cases[] = {
        {{}, usage},
        {{"old.img"}, usage},
        {{"old.img", "new.img", "third"}, usage},
        {{"--dry-run", "old.img"}, usage},
        {{"--map"}, usage},
        {{"--map", "old.img", "new.img"}, usage},
        {{"--map", "--compact", "old.img"}, usage},
        {{"--map", "--free-sectors", "1-2", "old.img"}, usage},
        {{"--verbose", "old.img", "new.img"}, "Diskpacker: unknown option --verbose\n" + usage},
        {{"old.img", "new.img", "--free-sectors"}, range + "nothing\n"},
        {{"--free-sectors", "12", "old.img", "new.img"}, range + "\"12\"\n"},
        {{"--free-sectors", "20-10", "old.img", "new.img"}, range + "\"20-10\"\n"},
        {{"--free-sectors", "1000-1024", "old.img", "new.img"}, range + "\"1000-1024\"\n"},
        {{"--free-sectors", "-5", "old.img", "new.img"}, range + "\"-5\"\n"},
        {{"--free-sectors", "1-2x", "old.img", "new.img"}, range + "\"1-2x\"\n"},
    };
    for (const Case& c : cases) {
        ParsedArguments parsed = parse(c.words);
        EXPECT_FALSE(parsed.arguments) << c.error;
        EXPECT_EQ(parsed.error, c.error);
    }
}

}  // namespace
