// make_big_room dir [messages]: writes the big room of the lister's
// benchmark into `dir` as RM.0, with the WORDS.BIN and GAMEDEFS it is
// listed with, for timing the real scriptlist (scripts/bench-lister); with
// "messages", the room whose actions mostly print long messages.

#include <cstdio>
#include <cstring>
#include <string>

#include "bench/big_room.h"
#include "common/file_io.h"
#include "common/report.h"

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fputs("usage: make_big_room dir [messages]\n", stderr);
        return 1;
    }
    const bool longMessages = argc > 2 && std::strcmp(argv[2], "messages") == 0;
    BigRoom big = bigRoom(longMessages ? RoomShape::LongMessages : RoomShape::Mixed);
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
