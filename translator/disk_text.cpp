/*
 * Collects what can be translated on a disk: a room's messages first, room after room, then the
 * vocabulary grouped by word code. Each room is split into messages, walked for message offsets
 * and listed; the listing tells which lines print a message or test for a word, and those lines
 * become the entries' comments and references. Word references gather across all rooms, so the
 * word entries can be made only after the last one. The key index is built at the end, when entry
 * positions are final.
 */
#include "translator/disk_text.h"

#include <algorithm>

#include "lister/listing_out.h"

namespace {

constexpr size_t firstFileWord = 2;  // the table's entry 0 is "anyword", 1 the mark "!"

// The listing's lines that hold each piece, found by walking the listing
// once in the pieces' order.
struct LineFinder {
    std::string_view listing;
    size_t lineStart = 0;
    size_t lineNumber = 1;

    void moveTo(size_t offset)
    {
        for (size_t next = listing.find('\n', lineStart); next != std::string_view::npos && next < offset;
             next = listing.find('\n', lineStart)) {
            lineStart = next + 1;
            ++lineNumber;
        }
    }

    std::string_view line() const
    {
        size_t end = listing.find('\n', lineStart);
        std::string_view text = listing.substr(lineStart, end == std::string_view::npos ? end : end - lineStart);
        while (!text.empty() && (text.front() == '\t' || text.front() == ' ')) {
            text.remove_prefix(1);
        }
        return text;
    }
};

void addRoomEntries(DiskTexts& disk, size_t roomIndex, const std::vector<NamedPiece>& pieces,
                    const std::string& listing, const Charset& charset,
                    std::map<uint8_t, std::vector<std::string>>& wordReferences)
{
    const RoomTexts& room = disk.rooms[roomIndex];
    std::map<size_t, std::vector<std::pair<size_t, std::string>>> printedAt;  // by offset: line, text
    LineFinder lines{listing};
    for (const NamedPiece& piece : pieces) {
        if (piece.kind != NameKind::Message && !(piece.kind == NameKind::Word && piece.use == NameUse::Said)) {
            continue;
        }
        lines.moveTo(piece.offset);
        const std::string reference = roomName(room.number) + ":" + std::to_string(lines.lineNumber);
        if (piece.kind == NameKind::Word) {
            std::vector<std::string>& references = wordReferences[piece.number];
            // Pieces arrive in listing order, so a repeat on the same line can only be the latest
            // reference, and comparing with that one is enough.
            if (references.empty() || references.back() != reference) {
                references.push_back(reference);
            }
            continue;
        }
        auto& printed = printedAt[piece.message];
        // A line that prints the same message twice is quoted once.
        if (printed.empty() || printed.back().first != lines.lineNumber) {
            printed.emplace_back(lines.lineNumber, poTextOf(lines.line(), charset, LineBreaks::Token));
        }
    }
    size_t ownCount = 0;
    size_t holder = 0;  // the area's message a place lies in: the last one before it
    for (size_t i = 0; i < room.messages.size(); ++i) {
        const RoomMessage& message = room.messages[i];
        // Relies on the messages being in offset order, so that the last own entry met is the one
        // a place inside the area belongs to.
        if (message.ownEntry) {
            holder = i;
            ++ownCount;
        }
        // Wraps around while no own entry has been met; the key branches below use it only once
        // ownCount is at least 1.
        const size_t ownIndex = ownCount - 1;
        // Skipped after the counting, so an empty message still takes a number and those behind it
        // keep theirs.
        if (message.text.empty()) {
            continue;
        }
        TextEntry entry;
        entry.kind = EntryKind::Message;
        entry.room = roomIndex;
        entry.offset = message.offset;
        entry.key = roomName(room.number) + " ";
        if (message.ownEntry) {
            // With own messages at offsets 0 and 10, the second is "message 1" and a place at 14
            // is "message 1 from 4". A place past the message area, or before any own entry, has
            // nothing to count from and is named by its bare offset.
            entry.key += "message " + std::to_string(ownIndex);
        } else if (message.offset >= room.room.header.messageLength || ownCount == 0) {
            entry.key += "offset " + std::to_string(message.offset);
        } else {
            entry.key += "message " + std::to_string(ownIndex) + " from " +
                         std::to_string(message.offset - room.messages[holder].offset);
        }
        entry.source = poTextOf(message.text, charset, LineBreaks::Message);
        for (const auto& [line, text] : printedAt[message.offset]) {
            entry.comments.push_back(text);
            entry.references.push_back(roomName(room.number) + ":" + std::to_string(line));
        }
        // No listed line prints this message, so the reference names just the room.
        if (entry.references.empty()) {
            entry.references.push_back(roomName(room.number));
        }
        disk.entries.push_back(std::move(entry));
    }
}

}  // namespace

std::string roomName(int number)
{
    return "RM." + std::to_string(number);
}

std::string wordsText(const std::vector<std::string>& words, const Charset& charset)
{
    std::string text;
    for (const std::string& word : words) {
        // One word a line; a line break inside a word is written as a token, so a newline here
        // always separates two words.
        text += text.empty() ? "" : "\n";
        text += poTextOf(word, charset, LineBreaks::Token);
    }
    return text;
}

DiskTexts readDiskTexts(std::span<const RoomInput> rooms, const WordTable& words, const NameTables& names,
                        const Charset& charset)
{
    DiskTexts disk;
    disk.words = words;
    std::map<uint8_t, std::vector<std::string>> wordReferences;
    for (const RoomInput& input : rooms) {
        RoomTexts room;
        room.number = input.number;
        room.room = loadRoom(input.bytes);
        room.messages = splitMessageArea(room.room);
        room.walk = walkActionArea(room.room, names);
        std::vector<NamedPiece> pieces;
        ListingOut out;
        out.pieces = &pieces;
        listRoom(room.room.areas, words, names, out);
        finishListing(out);
        // A walk that stopped short may have read offsets out of bytes
        // that are no arguments; only a whole one names places.
        std::vector<size_t> places = room.walk.whole ? room.walk.messageOffsets : std::vector<size_t>{};
        for (const NamedPiece& piece : pieces) {
            if (piece.kind == NameKind::Message) {
                places.push_back(piece.message);
            }
        }
        // The walk and the listing often name the same offset, and one offset may be printed many
        // times; each place is passed on once, in rising order.
        std::sort(places.begin(), places.end());
        places.erase(std::unique(places.begin(), places.end()), places.end());
        addMessagePlaces(room.messages, room.room, places);
        disk.rooms.push_back(std::move(room));
        // The room has been moved into the disk by now, so it is handed over by index and the
        // local one must not be read again.
        addRoomEntries(disk, disk.rooms.size() - 1, pieces, out.text, charset, wordReferences);
    }
    std::map<uint8_t, std::vector<std::string>> groups;
    for (size_t i = firstFileWord; i < words.entries.size(); ++i) {
        // Words sharing a code are synonyms to the game and make one entry: "take" and "get", both
        // with code 9, become "word 9" with the source "take\nget". Groups come in rising code
        // order, words within one in table order.
        groups[words.entries[i].code].push_back(words.entries[i].text);
    }
    for (const auto& [code, group] : groups) {
        TextEntry entry;
        entry.kind = EntryKind::Words;
        entry.code = code;
        entry.key = "word " + std::to_string(code);
        entry.source = wordsText(group, charset);
        // A code that no listed script tests for gets an empty list here, and the words file is
        // named instead.
        entry.references = wordReferences[code];
        if (entry.references.empty()) {
            entry.references.push_back(wordsFileName);
        }
        if (!entry.source.empty()) {
            disk.entries.push_back(std::move(entry));
        }
    }
    for (size_t i = 0; i < disk.entries.size(); ++i) {
        // emplace keeps the first entry if two ever had the same key.
        disk.byKey.emplace(disk.entries[i].key, i);
    }
    return disk;
}
