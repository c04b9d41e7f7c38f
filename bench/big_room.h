#pragma once
// The largest room the format holds, filled the way a real one is: each of
// its four areas close to the 64 KiB that a 16-bit length allows, scripts
// of nested tests calling long action sequences, a vocabulary with
// synonyms and a definitions file that names most of what the room uses.
// The same room every time, so that figures can be compared.

#include <cstdint>
#include <string>
#include <vector>

struct BigRoom {
    std::vector<uint8_t> room;   // RM.n
    std::vector<uint8_t> words;  // WORDS.BIN
    std::string gamedefs;        // GAMEDEFS
};

// Mixed: messages of 3 to 14 words, two actions in nine printing one.
// LongMessages: messages of 20 to 49 words, most actions printing one, so
// that the listing is mostly action lines with long texts.
enum class RoomShape { Mixed, LongMessages };

BigRoom bigRoom(RoomShape shape = RoomShape::Mixed);
