#include "differ/room_listings.h"

#include <vector>

#include "guesser/guess.h"
#include "guesser/guessed_definitions.h"
#include "lister/listing_out.h"
#include "lister/room.h"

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
    for (const DiskContents* disk : {&oldDisk, &newDisk}) {
        for (const DiskFile* file : filesOfKind(*disk, FileKind::Room)) {
            rooms.push_back({file->name, file->bytes});
        }
    }
    return namesWithGuess(guessSignatures(rooms, given), given);
}
