/*
 * Reads the command line in one pass, sorting each word into an option or a path, and decides
 * whether the output is coloured. The result holds either arguments or an error text: the first
 * bad option ends the parse, and the number of paths is checked only after the last word. The
 * colour choice is kept as given and settled later by useColor, which needs to know about the
 * terminal.
 */
#include "differ/arguments.h"

#include <array>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr std::string_view briefOption = "--brief";
constexpr std::string_view briefShortOption = "-q";
constexpr std::string_view movesOption = "--moves";
constexpr std::string_view bytesOption = "--bytes";
constexpr std::string_view colorOption = "--color";
constexpr std::string_view endOfOptions = "--";
constexpr std::string_view dumbTerminal = "dumb";

constexpr std::array<std::pair<std::string_view, ColorChoice>, 3> colorWhens{{
    {"auto", ColorChoice::Auto},
    {"always", ColorChoice::Always},
    {"never", ColorChoice::Never},
}};

std::optional<ColorChoice> colorWhen(std::string_view word)
{
    for (const auto& [name, choice] : colorWhens) {
        if (word == name) {
            return choice;
        }
    }
    return std::nullopt;
}

}  // namespace

ParsedDiffArguments parseDiffArguments(int argc, const char* const* argv)
{
    ParsedDiffArguments parsed;
    DiffArguments arguments;
    std::vector<std::string> paths;
    bool options = true;
    for (int at = 1; at < argc; ++at) {
        const std::string_view word = argv[at];
        if (options && word == endOfOptions) {
            // The first "--" is dropped; a second one is taken as a path, since options are off by
            // then.
            options = false;
        } else if (options && (word == briefOption || word == briefShortOption)) {
            arguments.brief = true;
        } else if (options && word == movesOption) {
            arguments.moves = true;
        } else if (options && word == bytesOption) {
            arguments.bytes = true;
        } else if (options && word == colorOption) {
            // A bare --color never takes the next word as its value. When the option is repeated,
            // the last one wins.
            arguments.color = ColorChoice::Always;
        } else if (options && word.starts_with(colorOption) && word.size() > colorOption.size() &&
                   word[colorOption.size()] == '=') {
            // "--color=" leaves an empty word, which matches no choice and is refused. "--colors"
            // does not get here and ends as an unknown option.
            const std::string_view when = word.substr(colorOption.size() + 1);
            std::optional<ColorChoice> choice = colorWhen(when);
            if (!choice) {
                parsed.error = "diskdiff: --color takes auto, always or never; found \"" + std::string(when) +
                               "\"\n" + diskdiffUsage;
                return parsed;
            }
            arguments.color = *choice;
        } else if (options && word.size() > 1 && word.front() == '-') {
            parsed.error = "diskdiff: unknown option " + std::string(word) + "\n" + diskdiffUsage;
            return parsed;
        } else {
            // A lone "-" also lands here, because an option needs more than one character.
            paths.emplace_back(word);
        }
    }
    if (paths.size() != 2) {
        parsed.error = diskdiffUsage;
        return parsed;
    }
    arguments.oldPath = std::move(paths[0]);
    arguments.newPath = std::move(paths[1]);
    parsed.arguments = std::move(arguments);
    return parsed;
}

bool useColor(ColorChoice choice, bool outputIsTerminal, const char* term)
{
    switch (choice) {
    case ColorChoice::Always:
        return true;
    case ColorChoice::Never:
        return false;
    case ColorChoice::Auto:
        // The null test must come before the string_view, which cannot be built from a null
        // pointer.
        return outputIsTerminal && term != nullptr && std::string_view(term) != dumbTerminal;
    }
    return false;
}
