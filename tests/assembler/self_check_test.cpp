// The assembler's check of its own work: a room that does not list as the
// listing says is an error, reported at the first line that differs. The
// check is given rooms made from other listings, as a fault of the
// assembler would make them.

#include <gtest/gtest.h>

#include <string>

#include "assembler/read_listing.h"
#include "assembler/self_check.h"
#include "sample/image_builder.h"
#include "sample/sample_game.h"
#include "tests/assembler/assembler_fixture.h"

namespace {

struct WrongRoomCase {
    const char* name;
    std::string from;  // in the chapel's listing, the room is made from
    std::string to;    // the listing with this instead
    size_t line;       // the first line of the listing that the room lists differently
};

TEST(SelfCheck, ARoomThatListsDifferentlyIsRefusedAtTheFirstLineThatDiffers)
{
    const WrongRoomCase cases[] = {
        {"argument", "copy(v20,visits);", "copy(v21,visits);", 10},
        {"message", "\"A warm light fills you.", "\"A cold light fills you.", 17},
        {"condition", "if (score!=10) {", "if (score!=11) {", 23},
        {"word", "if (said(drop,key)", "if (said(drop,lamp)", 31},
        // The room has a block where the listing has its return.
        {"structure", "\tgoto(0);\n}\n", "\tgoto(0);\n}\nif () {\n}\n", 38},
        // The room's sequence has an action more: its call differs.
        {"action_added", "\tgoto(0);\n", "\tgoto(0);\n\tgoto(0);\n", 35},
    };
    RoomTables tables = sampleTables();
    const ListingTables spellings = listingTables(tables.names, tables.words);
    const std::string text = listing(roomBytes(sampleGame().rooms[1].room), tables);
    for (const WrongRoomCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string other = text;
        other.replace(other.find(c.from), c.from.size(), c.to);
        AssembledRoom wrong = assemble(other, spellings);
        ASSERT_EQ(errorLines(wrong), "");
        std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
        ParsedListing written = readListing(bytes, spellings.spellings, tables.names);
        checkRoom(wrong.room, bytes, written, spellings);
        ASSERT_EQ(written.errors.size(), 1u);
        EXPECT_EQ(written.errors[0].line, c.line);
        EXPECT_EQ(written.errors[0].message,
                  "scriptasm's own check failed here: the room it made lists this line differently, which is an "
                  "error of scriptasm itself; no room written");
    }
}

// The check reads the listing back when its text differs from the one
// written, and finds nothing wrong where only the spelling differs.
TEST(SelfCheck, OtherSpellingsPassTheCheck)
{
    RoomTables tables = sampleTables();
    const ListingTables spellings = listingTables(tables.names, tables.words);
    const Bytes room = roomBytes(sampleGame().rooms[1].room);
    std::string text = listing(room, tables);
    text.replace(text.find("copy(v20,visits);"), 17, "copy( v20 , v12 );");
    std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    ParsedListing written = readListing(bytes, spellings.spellings, tables.names);
    checkRoom(room, bytes, written, spellings);
    EXPECT_TRUE(written.errors.empty());
}

}  // namespace
