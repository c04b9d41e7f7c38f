#pragma once
// All the player-visible text of a disk, as the entries of its PO file:
// every message of every room's message area, printed or not (an empty
// one has nothing to translate and no entry), every other place an action
// prints from, and the vocabulary, one entry a word code. Each entry has
// a key that stays the same from one release of the disk to the next as
// long as the room keeps its messages: "RM.3 message 5" (counted from 0 in
// the order of the message area), "RM.3 message 5 from 12" (a place 12
// bytes into message 5), "RM.3 offset 300" (a place past the message area
// the header gives), "word 12" (the word code). The vocabulary's first
// entry, "!", is the mark the disk's dictionary is found by, and has none.

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "lister/message_area.h"
#include "lister/names.h"
#include "lister/room.h"
#include "lister/words.h"
#include "translator/action_walk.h"
#include "translator/charset.h"

struct RoomInput {
    int number = 0;  // the n of RM.n
    std::span<const uint8_t> bytes;
};

struct RoomTexts {
    int number = 0;
    LoadedRoom room;
    std::vector<RoomMessage> messages;  // by offset: the area's and every other place
    ActionWalk walk;
};

enum class EntryKind : uint8_t { Message, Words };

struct TextEntry {
    std::string key;                      // the msgctxt
    EntryKind kind = EntryKind::Message;
    size_t room = 0;                      // Message: the index in DiskTexts::rooms
    size_t offset = 0;                    // Message: its offset in the message area
    uint8_t code = 0;                     // Words: the word code
    std::string source;                   // the msgid: the text in the PO file's form
    std::vector<std::string> comments;    // the listing lines that print it, in the PO file's form
    std::vector<std::string> references;  // "RM.3:12": the room and the listing's line
};

struct DiskTexts {
    std::vector<RoomTexts> rooms;   // by number
    WordTable words;
    std::vector<TextEntry> entries; // rooms in order, each by offset; then the words by code
    std::map<std::string, size_t, std::less<>> byKey;
};

// The room's file name, "RM.3".
std::string roomName(int number);

DiskTexts readDiskTexts(std::span<const RoomInput> rooms, const WordTable& words, const NameTables& names,
                        const Charset& charset);

// The words of a group as one text: each word in the PO file's form, one a
// line.
std::string wordsText(const std::vector<std::string>& words, const Charset& charset);
