#pragma once
// Runs a built program the way a user does, in a given working directory,
// and captures what it printed and how it ended.

#include <filesystem>
#include <string>
#include <vector>

struct RunResult {
    std::string out;
    std::string err;
    int status = -1;  // exit status; -1 when the program did not exit normally
};

RunResult runProgram(const std::string& program, const std::vector<std::string>& args,
                     const std::filesystem::path& workDir);
