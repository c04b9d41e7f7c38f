/*
 * Reads the command line in one pass, collecting options into a PackerArguments and the other
 * words into a list of paths. Option values are checked as they are met; whether the paths and
 * options fit together is judged after the last word, so options and paths may be mixed. The
 * result holds either the arguments or an error text, and the first error ends the parse.
 */
#include "packer/arguments.h"

#include <charconv>
#include <string_view>

namespace {

constexpr std::string_view dryRunOption = "--dry-run";
constexpr std::string_view mapOption = "--map";
constexpr std::string_view compactOption = "--compact";
constexpr std::string_view overwriteDataOption = "--overwrite-data";
constexpr std::string_view freeSectorsOption = "--free-sectors";
constexpr std::string_view endOfOptions = "--";

// A sector number, in decimal, as a whole word.
std::optional<unsigned> sectorNumber(std::string_view text)
{
    unsigned value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars takes no plus sign or leading blank and reports overflow; the end check turns
    // away trailing characters, so "12x" is no number.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<SectorRange> sectorRange(std::string_view text)
{
    const size_t dash = text.find('-');
    if (dash == std::string_view::npos) {
        return std::nullopt;
    }
    std::optional<unsigned> first = sectorNumber(text.substr(0, dash));
    std::optional<unsigned> last = sectorNumber(text.substr(dash + 1));
    // Checking only the last sector against the limit is enough, as the first is no greater.
    // "956-1023" passes, "1023-956" and "5-" do not.
    if (!first || !last || *first > *last || *last >= reachableSectors) {
        return std::nullopt;
    }
    return SectorRange{*first, *last};
}

}  // namespace

ParsedArguments parseArguments(int argc, const char* const* argv)
{
    ParsedArguments parsed;
    PackerArguments arguments;
    std::vector<std::string> paths;
    bool options = true;
    for (int at = 1; at < argc; ++at) {
        const std::string_view word = argv[at];
        if (options && word == endOfOptions) {
            options = false;
        } else if (options && word == dryRunOption) {
            arguments.dryRun = true;
        } else if (options && word == mapOption) {
            arguments.map = true;
        } else if (options && word == compactOption) {
            arguments.compact = true;
        } else if (options && word == overwriteDataOption) {
            arguments.overwriteData = true;
        } else if (options && word == freeSectorsOption) {
            std::optional<SectorRange> range = at + 1 < argc ? sectorRange(argv[at + 1]) : std::nullopt;
            if (!range) {
                parsed.error = std::string("Diskpacker: --free-sectors takes FIRST-LAST, two sector numbers from 0 "
                                           "to 1023 with FIRST no greater than LAST; found ") +
                               (at + 1 < argc ? "\"" + std::string(argv[at + 1]) + "\"" : "nothing") + "\n";
                return parsed;
            }
            arguments.freeSectors.push_back(*range);
            // Steps over the range, which would otherwise be read as a path.
            ++at;
        } else if (options && word.size() > 1 && word.front() == '-') {
            parsed.error = "Diskpacker: unknown option " + std::string(word) + "\n" + packerUsage;
            return parsed;
        } else {
            // A lone "-" and every word after the first "--" also land here.
            paths.emplace_back(word);
        }
    }
    const bool packing = arguments.dryRun || arguments.compact || arguments.overwriteData || !arguments.freeSectors.empty();
    // A map needs exactly one path and packing exactly two; --map together with a packing option
    // is refused, not ignored.
    if (paths.size() != (arguments.map ? 1 : 2) || (arguments.map && packing)) {
        parsed.error = packerUsage;
        return parsed;
    }
    arguments.imagePath = paths[0];
    arguments.newImagePath = arguments.map ? "" : paths[1];
    parsed.arguments = std::move(arguments);
    return parsed;
}
