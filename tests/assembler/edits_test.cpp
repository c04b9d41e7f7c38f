// Edits a user makes to a listing land in the room: the room scriptasm
// makes from the edited courtyard lists as the edited text, line for line.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "sample/image_builder.h"
#include "sample/sample_game.h"
#include "tests/assembler/assembler_fixture.h"

namespace {

// One replacement in a listing. `from` must occur exactly once, which is why some entries carry
// tabs, newlines or neighbouring lines; an empty `to` deletes it. `name` labels the failures of a
// case.
struct Edit {
    const char* name;
    std::string from;
    std::string to;
};

std::string edited(std::string text, const Edit& edit)
{
    size_t at = text.find(edit.from);
    // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
    EXPECT_NE(at, std::string::npos) << edit.from;
    // If the text was not found, `at + 1` wraps to 0 and this search fails to find it too, so just
    // the first check reports.
    EXPECT_EQ(text.find(edit.from, at + 1), std::string::npos) << "more than one " << edit.from;
    // A miss returns the text as it came, since replace would throw at npos.
    return at == std::string::npos ? text : text.replace(at, edit.from.size(), edit.to);
}

TEST(Edits, LandInTheRoom)
{
    const Edit edits[] = {
        {"message_longer", "\"The gate is locked.\"", "\"The gate is locked, and rusted shut.\""},
        {"message_shorter", "\"The gate is locked.\"", "\"Locked.\""},
        {"message_with_a_line_break", "\"The gate is locked.\"", "\"The gate is locked.\\nIt will not move.\""},
        {"action_line_added", "\t\tset(visits,1);\n", "\t\tset(visits,1);\n\t\tsound(3);\n"},
        {"action_line_removed", "\tsound(1);\n", ""},
        {"condition_changed", "if (visits==0) {", "if (visits==2 && has_key!=1) {"},
        {"block_added", "if (said(quit,anyword)) {",
         "if (has_key==1) {\n\tif (said(unlock,door)) {\n\t\tprint(\"The key turns.\");\n\t\tset(gate_open,1);\n"
         "\t}\n}\nif (said(quit,anyword)) {"},
        {"else_branch_added", "\t\tgoto(1);\n\t}\n}\n",
         "\t\tgoto(1);\n\t}\n} else {\n\tif (said(north,anyword)) {\n\t\tprint(\"The gate is shut.\");\n\t}\n}\n"},
        {"said_test_added", "if (said(quit,anyword)) {",
         "if (said(inventory,anyword)) {\n\tprint(\"You carry nothing.\");\n}\nif (said(quit,anyword)) {"},
    };
    RoomTables tables = sampleTables();
    // Listed once and copied for each edit, so the edits do not build on one another.
    const std::string text = listing(roomBytes(sampleGame().rooms[0].room), tables);
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        std::string changed = edited(text, edit);
        AssembledRoom assembled = assemble(changed, tables);
        // A failure here leaves the whole test, not just this edit, so later edits do not run; the
        // comparison below lets the loop go on.
        ASSERT_EQ(errorLines(assembled), "");
        // Listing the new room checks more than that the text was accepted: wrong block lengths or
        // message places in the bytes would show up as different lines.
        EXPECT_EQ(listing(assembled.room, tables), changed);
    }
}

// A message changed in place takes the old one's place in the message
// area, the messages after it move, and no trace of the old text stays.
TEST(Edits, AChangedMessageReplacesTheOldOne)
{
    RoomTables tables = sampleTables();
    const Bytes room = roomBytes(sampleGame().rooms[0].room);
    // The listing spells the line break as a backslash and an n, two characters; in the room it is
    // the single byte 0x0D, as `newText` has it.
    std::string changed = edited(listing(room, tables), {"", "\"The gate is locked.\"", "\"Shut.\\nFor good.\""});
    AssembledRoom assembled = assemble(changed, tables);
    ASSERT_EQ(errorLines(assembled), "");
    Bytes before = areaBytes(room, messageArea);
    Bytes after = areaBytes(assembled.room, messageArea);
    std::string oldText = "The gate is locked.";
    std::string newText = "Shut.\rFor good.";
    // The old text has 19 bytes and the new one 15, so the area must shrink by exactly 4; leftover
    // bytes or padding would break the sum.
    EXPECT_EQ(after.size(), before.size() - oldText.size() + newText.size());
    // std::search returns the end iterator when there is no match, so equality here means that the
    // old text is gone, and inequality below that the new one is present.
    EXPECT_EQ(std::search(after.begin(), after.end(), oldText.begin(), oldText.end()), after.end());
    EXPECT_NE(std::search(after.begin(), after.end(), newText.begin(), newText.end()), after.end());
}

}  // namespace
