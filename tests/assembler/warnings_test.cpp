// The slips of a modder's road that scriptasm warns of, writing the room
// all the same: Enter pressed inside a message, and one copy of a shared
// action sequence edited while the others keep the old text.

#include <gtest/gtest.h>

#include <string>

#include "sample/image_builder.h"
#include "sample/sample_game.h"
#include "tests/assembler/assembler_fixture.h"

namespace {

// Demands that `from` occurs exactly once, so an edit cannot land on the wrong copy of a repeated
// text. A miss fails the test but returns the text unchanged, because replace at npos would throw.
std::string replacedOnce(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    EXPECT_EQ(text.find(from, at + 1), std::string::npos) << "more than one " << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

const std::string lampCall = "if (said(take,lamp) && lamp_lit==0) {\n\tget(lamp);\n\taddscore(5);\n}\n";

// The courtyard with the lamp's sequence called from two more places, as
// the game's tools share one sequence among the calls that run the same.
Bytes roomWithSharedSequence(const RoomTables& tables)
{
    std::string text = listing(roomBytes(sampleGame().rooms[0].room), tables);
    // The added calls repeat the lamp's two actions under other conditions, which is what lets the
    // assembler share one sequence among the three.
    text = replacedOnce(text, lampCall,
                        lampCall + "if (said(take,key)) {\n\tget(lamp);\n\taddscore(5);\n}\n" +
                            "if (said(take,well)) {\n\tget(lamp);\n\taddscore(5);\n}\n");
    AssembledRoom made = assemble(text, tables);
    // ASSERT_EQ would not compile in a function that returns a value, so after a failure the test
    // goes on with whatever room came back.
    EXPECT_EQ(errorLines(made), "");
    return made.room;
}

struct Slip {
    const char* name;
    // Applied in order, each to the result of the one before.
    std::vector<std::pair<std::string, std::string>> edits;  // each text, as the user changed it
    std::string warnings;
};

TEST(Warnings, SlipsAreToldAndTheRoomIsWrittenAllTheSame)
{
    const RoomTables tables = sampleTables();
    const Bytes previous = roomWithSharedSequence(tables);
    const std::string text = listing(previous, tables);
    // The condition is part of each text because the two actions alone occur three times, which
    // replacedOnce would refuse.
    const std::string key = "if (said(take,key)) {\n\tget(lamp);\n\taddscore(5);";
    const std::string well = "if (said(take,well)) {\n\tget(lamp);\n\taddscore(5);";
    const std::string lamp = "if (said(take,lamp) && lamp_lit==0) {\n\tget(lamp);\n\taddscore(5);";
    const Slip slips[] = {
        {"nothing changed", {}, ""},
        {"one copy of three changed", {{key, "if (said(take,key)) {\n\tget(lamp);\n\taddscore(6);"}},
         "34:1: lines 30, 34 and 38 print the same sequence; only line 34 changes: the others keep the old text\n"},
        {"two copies of three changed",
         {{key, "if (said(take,key)) {\n\tget(key);\n\taddscore(5);"},
          {well, "if (said(take,well)) {\n\tget(key);\n\taddscore(5);"}},
         "33:1: lines 29, 33 and 37 print the same sequence; only lines 33 and 37 change: line 29 keeps the old "
         "text\n"},
        {"every copy changed alike",
         {{lamp, "if (said(take,lamp) && lamp_lit==0) {\n\tget(lamp);\n\taddscore(6);"},
          {key, "if (said(take,key)) {\n\tget(lamp);\n\taddscore(6);"},
          {well, "if (said(take,well)) {\n\tget(lamp);\n\taddscore(6);"}},
         ""},
        {"a copy changed and a call added, so the calls no longer match one for one",
         {{key, "if (said(take,key)) {\n\tget(lamp);\n\taddscore(6);\n}\nif (said(look,anyword)) {\n\tquit();"}},
         ""},
        {"Enter pressed inside a message",
         {{"print(\"The gate is locked.\");", "print(\"The gate\nis locked.\");"}},
         "42:18: a line feed inside the message (Enter pressed there): the game's line break is written \\n\n"},
    };
    for (const Slip& slip : slips) {
        SCOPED_TRACE(slip.name);
        std::string changed = text;
        for (const auto& [from, to] : slip.edits) {
            changed = replacedOnce(changed, from, to);
        }
        AssembledRoom assembled = assembleOver(changed, tables, previous);
        EXPECT_EQ(errorLines(assembled), "");
        EXPECT_EQ(warningLines(assembled), slip.warnings);
        EXPECT_FALSE(assembled.room.empty());
        // A changed copy must have got a sequence of its own: if the calls still shared one, they
        // would list alike.
        EXPECT_EQ(listing(assembled.room, tables), changed) << "the room lists as written";
    }
}

}  // namespace
