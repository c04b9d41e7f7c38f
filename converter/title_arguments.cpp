#include "converter/title_arguments.h"

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>

#include <optional>
#include <string_view>
#endif

#include "converter/title_argument.h"

namespace {

#ifdef _WIN32
// The arguments from `first` on, split from the UTF-16 command line. The C
// runtime and CommandLineToArgvW split a command line by nearly the same
// rules; where they disagree on how many arguments there are, no wide
// argument can be matched to its narrow one, and there is nothing.
std::optional<std::vector<std::u16string>> wideTitles(int argc, int first)
{
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr) {
        return std::nullopt;
    }
    std::optional<std::vector<std::u16string>> titles;
    if (count == argc) {
        titles.emplace();
        for (int i = first; i < count; ++i) {
            std::wstring_view argument = arguments[i];
            titles->emplace_back(argument.begin(), argument.end());
        }
    }
    LocalFree(arguments);
    return titles;
}
#endif

}  // namespace

std::vector<std::u16string> titleArguments(int argc, char** argv, int first)
{
#ifdef _WIN32
    if (std::optional<std::vector<std::u16string>> titles = wideTitles(argc, first)) {
        return *titles;
    }
#endif
    std::vector<std::u16string> titles;
    for (int i = first; i < argc; ++i) {
        titles.push_back(titleFromArgument(argv[i]));
    }
    return titles;
}
