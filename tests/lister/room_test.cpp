#include "lister/room.h"

#include <gtest/gtest.h>

#include "tests/lister/lister_fixture.h"

namespace {

struct AreasCase {
    const char* name;
    Bytes file;
    size_t actionStart, idleStart, inputStart, messageStart;
    bool damaged;
};

TEST(LoadRoom, FindsTheFourAreas)
{
    const AreasCase cases[] = {
        {"intact_room", buildRoom({{0xff, 0xff}, {0xff}, {0xfc, 0xfe, 0, 0, 0xff}, {'a', 0}}),
         8, 10, 11, 16, false},
        {"one_byte_input_return_stays", buildRoom({{0xff}, {0xff, 0xff}, {0xff}, {'a', 0}}),
         8, 9, 11, 12, false},
        {"one_byte_input_other_moves_back", buildRoom({{0xff}, {0xff, 0xff}, {0x07}, {'a', 0}}),
         8, 9, 10, 11, false},
        {"one_byte_input_moves_before_empty_idle", buildRoom({{0xff}, {}, {0x07}, {}}),
         8, 9, 8, 9, false},
        {"empty_file", {}, 0, 0, 0, 0, true},
        {"shorter_than_header", {1, 0, 1, 0, 1}, 5, 5, 5, 5, true},
        // The header announces 4 action bytes and 4 Idle bytes; 6 are there.
        {"lengths_past_the_end", {4, 0, 4, 0, 0, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff},
         8, 12, 14, 14, true},
        // Only the message area is short: the lister never reads its length.
        {"message_length_too_long", {1, 0, 1, 0, 1, 0, 9, 0, 0xff, 0xff, 0xff}, 8, 9, 10, 11,
         false},
    };
    for (const AreasCase& c : cases) {
        SCOPED_TRACE(c.name);
        LoadedRoom room = loadRoom(c.file);
        EXPECT_EQ(room.areas.actionStart, c.actionStart);
        EXPECT_EQ(room.areas.idleStart, c.idleStart);
        EXPECT_EQ(room.areas.inputStart, c.inputStart);
        EXPECT_EQ(room.areas.messageStart, c.messageStart);
        EXPECT_EQ(room.areas.data.size(), c.file.size());
        EXPECT_EQ(!room.damage.empty(), c.damaged) << room.damage;
    }
}

TEST(LoadRoom, DamageSaysWhatIsWrong)
{
    EXPECT_EQ(loadRoom(Bytes{1, 0, 1}).damage,
              "the file is 3 bytes long, shorter than the 8-byte room header");
    EXPECT_EQ(loadRoom(Bytes{4, 0, 0, 0, 0, 0, 0, 0, 0xff}).damage,
              "the header puts the end of the Input script at byte 12 but the file is only 9 "
              "bytes long; the areas are cut there");
}

TEST(ListRoom, PrintsBothBannersAndListings)
{
    Lister lister;
    EXPECT_EQ(lister.list(buildRoom({{0xff}, {0xff}, {0xff}, {}})),
              "; ----- Idle script\nreturn();\n\n; ----- Input script\nreturn();\n");
}

TEST(ListRoom, OneByteInputScriptTakesTheByteBefore)
{
    // Idle script: 251 with action offset 0, then 255. The Input script byte
    // is 'h', so the Input script is the Idle script's 255 and message
    // offset 0 names "hi", starting at that byte.
    Lister lister;
    lister.defineAction(1, "print", {ArgType::MsgOfs});
    Bytes room = buildRoom({{1, 0, 0, 0xff}, {0xfb, 0xfe, 0, 0, 0xff}, {'h'}, {'i', 0}});
    EXPECT_EQ(lister.list(room), "; ----- Idle script\n"
                                 "{\n"
                                 "\tprint(\"hi\");\n"
                                 "}\n"
                                 "return();\n"
                                 "\n; ----- Input script\n"
                                 "return();\n");
}

TEST(ListRoom, OneByteInputScriptBeforeAnEmptyIdleScript)
{
    // The Input script moves back onto the action area's last byte, 255,
    // which lies before the Idle script start: the Idle listing reads
    // nothing, and the Input listing is that 255.
    Lister lister;
    EXPECT_EQ(lister.list(buildRoom({{0x04, 0xff}, {}, {0x07}, {}})),
              "; ----- Idle script\n"
              "Error: got past the end of the Idle script!\n"
              "\n; ----- Input script\n"
              "return();\n");
}

TEST(ListRoom, OneByteInputReturnIsItsOwnScript)
{
    // The same room with 255 as its Input byte: messages start after it.
    Lister lister;
    lister.defineAction(1, "print", {ArgType::MsgOfs});
    Bytes room = buildRoom({{1, 0, 0, 0xff}, {0xfb, 0xfe, 0, 0, 0xff}, {0xff}, {'i', 0}});
    EXPECT_EQ(lister.idle(room), tabbed({{0, "{"}, {1, "print(\"i\");"}, {0, "}"},
                                         {0, "return();"}}));
    EXPECT_EQ(lister.input(room), "return();\n");
}

TEST(ListRoom, MessageLengthAndTrailingBytesChangeNothing)
{
    Lister lister;
    lister.defineAction(1, "print", {ArgType::MsgOfs});
    Bytes room = buildRoom({{1, 0, 0, 0xff}, {0xfb, 0xfe, 0, 0, 0xff}, {0xff}, {'o', 'k', 0}});
    std::string expected = lister.list(room);

    Bytes wrongLength = room;
    wrongLength[6] = 0x34;
    wrongLength[7] = 0x12;
    EXPECT_EQ(lister.list(wrongLength), expected);

    Bytes trailing = room;
    trailing.insert(trailing.end(), {'x', 'y', 0, 0xfe});
    EXPECT_EQ(lister.list(trailing), expected);
}

TEST(ListRoom, DamagedRoomsAreListedAsFarAsTheDataGoes)
{
    Lister lister;
    struct Case {
        const char* name;
        Bytes file;
        std::string expected;
    };
    const Case cases[] = {
        {"shorter_than_header", {1, 0, 1},
         "; ----- Idle script\n"
         "Error: Idle script ran past the end of the room data!\n"
         "\n; ----- Input script\n"
         "Error: got past the end of the Input script!\n"},
        // Header: 1 action byte, 1 Idle byte, 5 Input bytes; the file stops
        // inside the block length of the Input script's first element.
        {"input_script_cut_off", {1, 0, 1, 0, 5, 0, 0, 0, 0xff, 0xff, 0xfc, 0xfe, 0x03},
         "; ----- Idle script\n"
         "return();\n"
         "\n; ----- Input script\n"
         "Error: Input script ran past the end of the room data!\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lister.list(c.file), c.expected);
    }
}

}  // namespace
