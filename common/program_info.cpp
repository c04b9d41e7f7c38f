/*
 * Composes and prints the replies to the help and version questions. One function builds the text
 * without touching a stream; the other passes it argv[1], writes the result and turns the outcome
 * into an exit status. An empty optional passes through both and tells the caller to carry on.
 */
#include "common/program_info.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "common/report.h"

namespace {

// Set once for the whole kit by the build, from the project's version.
constexpr std::string_view kitVersion = KIT_VERSION;
constexpr std::string_view licenceLine = "Licence: MIT\n";

constexpr std::string_view optionsHelp =
    "\n"
    "Options, as the first argument only (give a file named --help as ./--help):\n"
    "  -h, --help   print this help and exit\n"
    "  --version    print the version and exit\n";

}  // namespace

std::optional<std::string> infoRequestAnswer(std::string_view firstArgument,
                                             const ProgramInfo& info)
{
    if (firstArgument == "--help" || firstArgument == "-h") {
        std::string text(info.help);
        text += optionsHelp;
        text += "The manual: man ";
        text += info.name;
        text += "\n";
        return text;
    }
    if (firstArgument == "--version") {
        std::string text(info.name);
        text += " ";
        text += kitVersion;
        text += "\n";
        text += licenceLine;
        return text;
    }
    return std::nullopt;
}

std::optional<int> answerInfoRequest(int argc, const char* const* argv, const ProgramInfo& info)
{
    // With argc below 2 there is no argument text to look at.
    if (argc < 2) {
        return std::nullopt;
    }
    std::optional<std::string> answer = infoRequestAnswer(argv[1], info);
    if (!answer) {
        return std::nullopt;
    }
    // Cleared so that a failure which sets no errno is reported as EIO, not under a stale code.
    errno = 0;
    // A short text may only reach the buffer, so the flush has to succeed too.
    if (std::fwrite(answer->data(), 1, answer->size(), stdout) != answer->size() ||
        std::fflush(stdout) != 0) {
        reportSystemError("standard output", errno != 0 ? errno : EIO);
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
