/*
 * Turns a room's bytes into listing text and guesses name tables from the rooms of two disks, by
 * calling the lister and guesser in memory.
 */
#include "differ/room_listings.h"

#include <algorithm>
#include <vector>

#include "guesser/guess.h"
#include "guesser/guessed_definitions.h"
#include "lister/listing_out.h"
#include "lister/room.h"

// The text is moved out only after finishListing has run on it. Damage is returned beside it, so a
// room cut short still has a listing.
RoomListing roomListing(std::span<const uint8_t> room, const WordTable& words, const NameTables& names)
{
    const LoadedRoom loaded = loadRoom(room);
    ListingOut out;
    listRoom(loaded.areas, words, names, out);
    finishListing(out);
    return {std::move(out.text), loaded.damage};
}

NameTables namesGuessedFromBoth(const DiskContents& oldDisk, const DiskContents& newDisk, const NameTables& given)
{
    std::vector<RoomFile> rooms;
    const std::vector<const DiskFile*> oldRooms = filesOfKind(oldDisk, FileKind::Room);
    for (const DiskFile* file : oldRooms) {
        rooms.push_back({file->name, file->bytes});
    }
    // A room the new image holds unchanged is the same witness, not a
    // second one: the guess takes two rooms' witness to be sure.
    for (const DiskFile* file : filesOfKind(newDisk, FileKind::Room)) {
        // Number and bytes must both match. If room 1 is unchanged and room 2 differs, the guess
        // gets three rooms: room 1 once and both versions of room 2.
        const bool unchanged = std::any_of(oldRooms.begin(), oldRooms.end(), [file](const DiskFile* old) {
            return old->number == file->number && old->bytes == file->bytes;
        });
        if (!unchanged) {
            rooms.push_back({file->name, file->bytes});
        }
    }
    return namesWithGuess(guessSignatures(rooms, given), given);
}
