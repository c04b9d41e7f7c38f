// standardOutputIs tells the file standard output writes to from any other,
// by what the file is, not by its name: the check guessdefs makes before it
// prints over the GAMEDEFS it reads.

#include "common/platform.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/support/temp_dir.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

constexpr int standardOutput = 1;

int duplicate(int descriptor)
{
#ifdef _WIN32
    return _dup(descriptor);
#else
    return dup(descriptor);
#endif
}

void restore(int saved, int descriptor)
{
#ifdef _WIN32
    _dup2(saved, descriptor);
    _close(saved);
#else
    dup2(saved, descriptor);
    close(saved);
#endif
}

struct Answers {
    bool target = false;
    bool other = false;
    bool missing = false;
};

// The answers while standard output appends to `target`, as ">> target"
// leaves it; standard output is put back before anything is checked.
Answers answersWhileWritingTo(const TempDir& dir, const std::string& target)
{
    std::fflush(stdout);
    const int saved = duplicate(standardOutput);
    Answers answers;
    if (std::freopen((dir / target).string().c_str(), "ab", stdout) != nullptr) {
        answers.target = standardOutputIs((dir / target).string().c_str());
        answers.other = standardOutputIs((dir / "other").string().c_str());
        answers.missing = standardOutputIs((dir / "missing").string().c_str());
        std::fflush(stdout);
    }
    restore(saved, standardOutput);
    return answers;
}

TEST(StandardOutputIs, TheFileItWritesToAndNoOther)
{
    TempDir dir;
    dir.write("GAMEDEFS", std::string("#var door_open 12\n"));
    dir.write("other", std::string("#var door_open 12\n"));
    const Answers answers = answersWhileWritingTo(dir, "GAMEDEFS");
    EXPECT_TRUE(answers.target);
    EXPECT_FALSE(answers.other);  // the same bytes, another file
    EXPECT_FALSE(answers.missing);
    EXPECT_FALSE(standardOutputIs((dir / "GAMEDEFS").string().c_str()));  // no longer
}

}  // namespace
