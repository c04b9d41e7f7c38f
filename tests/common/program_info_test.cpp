/*
 * Calls infoRequestAnswer directly on a made-up program, without running one. A recognised word
 * must give back the text to print; for other arguments the result must be std::nullopt, which
 * leaves them to the program.
 */
#include "common/program_info.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The name and help text recur in the expected answers, so a change here must be carried into the
// tests.
constexpr ProgramInfo tool{"tool", "usage: tool file\nDoes a thing.\n"};

TEST(InfoRequest, HelpIsTheProgramsTextThenTheOptions)
{
    std::optional<std::string> help = infoRequestAnswer("--help", tool);
    // Stops the test here on an empty result, since the checks below dereference it.
    ASSERT_TRUE(help.has_value());
    EXPECT_TRUE(help->starts_with(tool.help)) << *help;
    EXPECT_NE(help->find("--version"), std::string::npos) << *help;
    EXPECT_NE(help->find("./--help"), std::string::npos) << *help;
    EXPECT_TRUE(help->ends_with("man tool\n")) << *help;
    // Compares the whole text, not just that there is one.
    EXPECT_EQ(infoRequestAnswer("-h", tool), help);
}

TEST(InfoRequest, VersionIsNameAndVersionThenTheLicence)
{
    EXPECT_EQ(infoRequestAnswer("--version", tool), "tool " KIT_VERSION "\nLicence: MIT\n");
}

// Only those exact words ask; anything else is the program's own argument.
struct ArgumentCase {
    const char* name;
    const char* argument;
};

class NotAnInfoRequest : public testing::TestWithParam<ArgumentCase> {};

TEST_P(NotAnInfoRequest, LeavesTheArgumentToTheProgram)
{
    EXPECT_EQ(infoRequestAnswer(GetParam().argument, tool), std::nullopt);
}

// Near misses guard the exact match: comparing only the beginning would let --versions and
// --help=1 through, and accepting abbreviations would let --versio through.
INSTANTIATE_TEST_SUITE_P(
    Arguments, NotAnInfoRequest,
    testing::Values(ArgumentCase{"empty", ""}, ArgumentCase{"file_name", "RM.1"},
                    ArgumentCase{"other_option", "-x"}, ArgumentCase{"double_dash", "--"},
                    ArgumentCase{"dash", "-"}, ArgumentCase{"help_file_as_path", "./--help"},
                    ArgumentCase{"upper_case_help", "--HELP"},
                    ArgumentCase{"single_dash_help", "-help"},
                    ArgumentCase{"help_with_value", "--help=1"},
                    ArgumentCase{"short_version", "-V"},
                    ArgumentCase{"longer_word", "--versions"},
                    ArgumentCase{"cut_word", "--versio"}),
    [](const testing::TestParamInfo<ArgumentCase>& test) { return std::string(test.param.name); });

}  // namespace
