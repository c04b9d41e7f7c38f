// make_big_room dir: writes the big room of the lister's benchmark into
// `dir` as RM.0, with the WORDS.BIN and GAMEDEFS it is listed with, for
// timing the real scriptlist (scripts/bench-lister).

#include <cstdio>
#include <string>

#include "bench/big_room.h"
#include "common/file_io.h"
#include "common/report.h"

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fputs("usage: make_big_room dir\n", stderr);
        return 1;
    }
    BigRoom big = bigRoom();
    const std::string dir = argv[1];
    const std::span<const uint8_t> gamedefs(reinterpret_cast<const uint8_t*>(big.gamedefs.data()),
                                            big.gamedefs.size());
    const struct {
        const char* name;
        std::span<const uint8_t> bytes;
    } files[] = {{"RM.0", big.room}, {"WORDS.BIN", big.words}, {"GAMEDEFS", gamedefs}};
    for (const auto& file : files) {
        std::string path = dir + "/" + file.name;
        if (int error = writeFile(path.c_str(), {file.bytes})) {
            reportSystemError(path, error);
            return 1;
        }
    }
    return 0;
}
