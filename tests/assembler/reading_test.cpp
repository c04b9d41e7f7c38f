// How scriptasm reads a listing: as scriptlist prints it, as an editor may
// have changed it, with the other spellings of each number, and with
// messages holding every byte scriptlist prints raw; and how it reports
// what it cannot read.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "sample/image_builder.h"
#include "sample/sample_game.h"
#include "tests/assembler/assembler_fixture.h"
#include "tests/assembler/random_rooms.h"

namespace {

Bytes sampleRoom(int number)
{
    return roomBytes(sampleGame().rooms[static_cast<size_t>(number)].room);
}

// `text` with every `from` replaced by `to`.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    // The search goes on after the inserted text, so a `to` that holds `from`, such as a line feed
    // turned into CR LF, is not replaced again for ever. `from` must not be empty, since an empty
    // text is found at every place.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

std::string withCrLf(const std::string& text)
{
    return replaced(text, "\n", "\r\n");
}

// Five edited forms of one listing have to give the very bytes the listing was made from. The
// edits are plain text replacements that do not spare messages, so room 0 suits them only as long
// as its messages hold none of the replaced pieces, such as a comma or a brace.
TEST(Reading, IndentationLineEndsAndBlanksAreNotCounted)
{
    RoomTables tables = sampleTables();
    const Bytes room = sampleRoom(0);
    const std::string text = listing(room, tables);
    std::string spaced = replaced(text, "\t", "    ");
    std::string loose = replaced(replaced(text, "\n", "  \t\n\n"), "{", " {");
    loose.pop_back();  // no line end after the last line
    std::string punctuation = replaced(replaced(text, ",", " , "), "} else {", "}else{");
    punctuation = replaced(replaced(replaced(punctuation, "if (", "if("), ") {", "){"), "();", " ( ) ;");
    const std::string edits[] = {spaced, withCrLf(text), withCrLf(spaced), loose, punctuation};
    for (const std::string& edited : edits) {
        SCOPED_TRACE(edited);
        AssembledRoom assembled = assemble(edited, tables);
        EXPECT_EQ(errorLines(assembled), "");
        EXPECT_EQ(assembled.room, room);
    }
}

struct SpellingCase {
    const char* name;
    std::string printed;  // a line as scriptlist prints it
    std::string spelled;  // the same number written another way
};

TEST(Reading, OtherSpellingsReadAsTheNumberPrinted)
{
    // The number in (unknown 2 0ah) is hexadecimal: 0ah is 10 and 17h is 23, the codes take and
    // coin must have for the room to come out unchanged. The digit before it may be 2 or 3 for the
    // same word without a change in the bytes.
    const SpellingCase cases[] = {
        {"synonym", "if (said(take,coin)) {", "if (said(grab,coin)) {"},
        {"numbered_word", "if (said(take,coin)) {", "if (said((unknown 2 0ah),(unknown 3 17h))) {"},
        {"numbered_word_of_the_other_place", "if (said(take,coin)) {", "if (said((unknown 3 0ah),coin)) {"},
        {"numbered_variable", "copy(v20,visits);", "copy(v20,v12);"},
        {"numbered_object", "get(coin);", "get(o4);"},
        {"numbered_action", "drop(key);", "undefinedop3(key);"},
        {"numbered_condition", "if (score!=10) {", "if (v1!=10) {"},
    };
    RoomTables tables = sampleTables();
    const Bytes room = sampleRoom(1);
    const std::string text = listing(room, tables);
    for (const SpellingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this check, a case whose line is not in the listing would leave the text
        // unchanged, assemble to the same room and pass without testing anything.
        ASSERT_NE(text.find(c.printed), std::string::npos);
        AssembledRoom assembled = assemble(replaced(text, c.printed, c.spelled), tables);
        EXPECT_EQ(errorLines(assembled), "");
        EXPECT_EQ(assembled.room, room);
    }
}

// A name given to another number's numbered form, or shared by two
// numbers, reads as the number it is printed for.
TEST(Reading, PrintedNamesComeBeforeOtherSpellings)
{
    RoomTables tables = awkwardTables();  // variable 3 is named v7; "look" is word 1 and word 9
    std::string text = "; ----- Idle script\nreturn();\n\n; ----- Input script\n"
                       "if (said(look,look) && v7==1) {\n\tset(v7,2);\n}\nreturn();\n";
    AssembledRoom assembled = assemble(text, tables);
    ASSERT_EQ(errorLines(assembled), "");
    // Listing the result again must give the same text, so the numbers chosen are ones the lister
    // prints this way.
    EXPECT_EQ(listing(assembled.room, tables), text);
    // said: words 1 and 1, a condition on variable 3; set: variable 3.
    EXPECT_EQ(areaBytes(assembled.room, inputArea), (Bytes{1, 1, 3, 1, 0xfe, 0, 0, 0xff}));
    // Action 1 is set, then come variable 3, the value 2 and the end byte 255. The offset 0 0 in
    // the script bytes above points at this sequence.
    EXPECT_EQ(areaBytes(assembled.room, actionArea), (Bytes{1, 3, 2, 0xff}));
}

// Read with synonyms first, said(x,y,z) would be x (5) and y,z (8); the
// lister prints that text for x,y (7) and z (9), which is what it reads as.
TEST(Reading, APrintedReadingComesBeforeOneWithOtherSpellings)
{
    RoomTables tables;
    clearNameTables(tables.names);
    std::vector<uint8_t> words = dictionaryBytes(
        {{"five", 1, 0, 5}, {"x", 1, 0, 5}, {"x,y", 1, 0, 7}, {"eight", 1, 0, 8}, {"y,z", 1, 0, 8}, {"z", 1, 0, 9}});
    words.resize(words.size() - 2);
    std::string problems;
    tables.words = loadWords(words, problems);
    std::string text = "; ----- Idle script\nreturn();\n\n; ----- Input script\nif (said(x,y,z)) {\n}\nreturn();\n";
    AssembledRoom assembled = assemble(text, tables);
    ASSERT_EQ(errorLines(assembled), "");
    // Words 7 and 9, then 254 for an empty condition list, the offset 0 0 of the empty action
    // sequence, and 255 for the return.
    EXPECT_EQ(areaBytes(assembled.room, inputArea), (Bytes{7, 9, 0xfe, 0, 0, 0xff}));
}

struct MessageCase {
    const char* name;
    std::string line;  // in the courtyard's first call
    std::string bytes;  // the message as the room stores it
};

TEST(Reading, MessagesHoldWhatScriptlistPrintsRaw)
{
    // The two characters \n of a listing become byte 13, while a raw line feed stays byte 10. A
    // raw CR LF also becomes byte 10, so a listing saved with other line ends gives the same
    // message. A backslash before another letter, as in a\b, is kept.
    const MessageCase cases[] = {
        {"double_quotes", "print(\"A sign reads \"KEEP OUT\".\");", "A sign reads \"KEEP OUT\"."},
        // It ends at the first quote after which the rest of the line reads.
        {"comma_and_quotes", "print(\"a\",\"b\");", "a\",\"b"},
        {"line_break", "print(\"one\\ntwo\");", "one\rtwo"},
        {"backslash", "print(\"a\\b\");", "a\\b"},
        {"raw_line_feed", "print(\"one\ntwo\");", "one\ntwo"},
        {"raw_line_feed_with_cr", "print(\"one\r\ntwo\");", "one\ntwo"},
        {"line_feed_after_a_quote", "print(\"\"x\ny\");", "\"x\ny"},
        {"empty", "print(\"\");", ""},
        {"high_bytes", "print(\"caf\xe9 \xff\");", "caf\xe9 \xff"},
    };
    RoomTables tables = sampleTables();
    const std::string text = listing(sampleRoom(0), tables);
    const std::string printed = "print(\"You stand in a cold courtyard.\\nA gate leads north.\");";
    ASSERT_NE(text.find(printed), std::string::npos);
    for (const MessageCase& c : cases) {
        SCOPED_TRACE(c.name);
        AssembledRoom assembled = assemble(replaced(text, printed, c.line), tables);
        // After an error the room is empty, so there would be no message area to read.
        ASSERT_EQ(errorLines(assembled), "");
        // The first message, at the start of the message area.
        Bytes messages = areaBytes(assembled.room, messageArea);
        // A stored message ends at its first zero byte, so only the bytes before it are compared.
        EXPECT_EQ(std::string(messages.begin(), std::find(messages.begin(), messages.end(), 0)), c.bytes);
    }
}

// The error is the full report, each line as line:column: text. Both counts start at 1 and a tab
// is one column: after two tabs, the name sett stands at column 3.
struct ErrorCase {
    const char* name;
    std::string from;  // a line of the courtyard's listing
    std::string to;    // as a user got it wrong
    std::string error;
};

TEST(Reading, ErrorsAreReportedWhereTheyStand)
{
    // The line numbers follow from the courtyard's listing, so a change to the sample room or to
    // the lister's layout moves them. For sound(256) the tab is column 1, sound( fills 2 to 7 and
    // the number stands at 8.
    const ErrorCase cases[] = {
        {"unknown_variable", "if (visits==0) {", "if (visitz==0) {",
         "7:5: unknown variable \"visitz\"; the closest known: visits\n"},
        {"unknown_action", "\t\tset(visits,1);", "\t\tsett(visits,1);",
         "10:3: unknown action \"sett\"; the closest known: set\n"},
        {"unknown_object", "\tget(lamp);", "\tget(lamb);", "29:6: unknown object \"lamb\"; the closest known: lamp\n"},
        {"unknown_word", "if (said(look,anyword)) {", "if (said(lok,anyword)) {",
         "24:10: unknown word \"lok\"; the closest words of WORDS.BIN: look\n"},
        // No word is close: the nearest are named all the same, synonyms too.
        {"unknown_word_far_from_every_word", "if (said(look,anyword)) {", "if (said(xyzzyq,anyword)) {",
         "24:10: unknown word \"xyzzyq\"; the closest words of WORDS.BIN: pray, key, look\n"},
        {"unknown_word_near_a_synonym", "if (said(look,anyword)) {", "if (said(grabb,anyword)) {",
         "24:10: unknown word \"grabb\"; the closest words of WORDS.BIN: grab\n"},
        {"too_many_arguments", "\t\tset(visits,1);", "\t\tset(visits,1,2);",
         "10:15: set takes (a variable, a number); found more arguments\n"},
        {"too_few_arguments", "\t\tset(visits,1);", "\t\tset(visits);",
         "10:13: set takes (a variable, a number); expected \",\" and a number, found \");\"\n"},
        {"number_above_255", "\tsound(1);", "\tsound(256);", "19:8: a number runs from 0 to 255; found 256\n"},
        {"message_not_closed", "\tprint(\"The gate is locked.\");", "\tprint(\"The gate is locked.);",
         "34:10: the message is never closed by a '\"' followed by the rest of the action line\n"},
        {"zero_byte_in_a_message", "\tprint(\"The gate is locked.\");", std::string("\tprint(\"The gate\0.\");", 20),
         "34:18: a message cannot hold a zero byte: the game would end the message there\n"},
        {"idle_posn_opcode_above_250", "if (posn(010,020,030,040)", "if (posn(251,020,030,040)",
         "17:10: in the Idle script the first posn number is the test's opcode, at most 250; found 251\n"},
        {"posn_number_above_255", "if (posn(050,060,070,080)", "if (posn(050,060,070,300)",
         "43:22: a posn number runs from 0 to 255; found 300\n"},
        {"condition_value_above_127", "if (visits==0) {", "if (visits==128) {",
         "7:13: a condition's value runs from 0 to 127; found 128\n"},
        {"variable_254_in_a_condition", "if (visits==0) {", "if (v254==0) {",
         "7:5: variable 254 cannot be tested: its number ends a condition list\n"},
        {"assignment_for_a_comparison", "lamp_lit==0) {", "lamp_lit=0) {",
         "28:32: expected \"==\" or \"!=\"; found \"=0) {\"\n"},
        {"action_code_above_67", "\tquit();", "\tundefinedop68();",
         "53:2: action 68 is above 67, the highest action code the game runs\n"},
        {"said_in_the_idle_script", "if (posn(010,020,030,040) && lamp_lit!=1) {", "if (said(look,anyword)) {",
         "17:1: a said test belongs to the Input script, not the Idle script\n"},
        {"brace_in_the_input_script", "if (said(quit,anyword)) {", "{",
         "52:1: \"{\" alone is an action call of the Idle script; in the Input script every test starts with "
         "\"if (\"\n"},
        {"action_outside_a_call", "\tquit();\n}", "\tquit();\n}\nquit();",
         "55:1: expected a test, a block, a closing or \"return();\"; an action line such as \"quit();\" "
         "belongs inside the \"{\" of a test that calls it\n"},
        {"call_without_its_close", "\tquit();\n}", "\tquit();",
         "54:1: expected an action line or the \"}\" that ends the action call of line 52; found "
         "\"return();\"\n"},
    };
    RoomTables tables = sampleTables();
    const std::string text = listing(sampleRoom(0), tables);
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(text.find(c.from), std::string::npos);
        AssembledRoom assembled = assemble(replaced(text, c.from, c.to), tables);
        // The whole report is compared, so a mistake that brought further errors in its wake would
        // fail too.
        EXPECT_EQ(errorLines(assembled), c.error);
        // One error is enough to leave the room empty; no partly assembled bytes come out.
        EXPECT_TRUE(assembled.room.empty());
    }
}

// Codes from 251 up are opcodes, so a said test starting with 252 would be read as a block. The
// word stands at column 10, after the nine characters of "if (said(".
TEST(Reading, FirstWordAbove250IsRefused)
{
    RoomTables tables = awkwardTables();  // "high" is word 252
    AssembledRoom assembled = assemble(
        "; ----- Idle script\nreturn();\n\n; ----- Input script\nif (said(high,look)) {\n}\nreturn();\n", tables);
    EXPECT_EQ(errorLines(assembled), "5:10: the word \"high\" has code 252, but a said test's first word is its "
                                     "opcode, at most 250\n");
}

// The listing of room 2 carries lines that describe damage. The first half expects each of them
// refused at its place; the second half removes them, assembles the rest and lists it again.
TEST(Reading, DamageLinesAreRefusedAndTheRestAssembles)
{
    RoomTables tables = sampleTables();
    const std::string text = listing(sampleRoom(2), tables);
    const std::string refusal = "; remove the line and scriptasm writes the room in its sound form\n";
    AssembledRoom assembled = assemble(text, tables);
    EXPECT_EQ(errorLines(assembled),
              "2:1: this line describes damaged bytes (opcode 253 in the Idle script)" + refusal +
                  "5:2: this line describes damaged bytes (an action sequence without its end byte)" + refusal +
                  "22:2: this line describes damaged bytes (an action code the game does not run)" + refusal +
                  "23:2: this line describes damaged bytes (an action sequence without its end byte)" + refusal);
    std::string sound;
    for (size_t start = 0; start < text.size();) {
        // Every line must end with a line feed: find would otherwise give npos, end would wrap to
        // 0 and the loop would start over.
        size_t end = text.find('\n', start) + 1;
        std::string line = text.substr(start, end - start);
        // The search for "; " drops the banners along with the damage lines, since they start with
        // it too. An ordinary action line passes, as its semicolon is followed by the line end.
        if (line.find("Error: ") == std::string::npos && line.find("; ") == std::string::npos) {
            sound += line;
        }
        start = end;
    }
    // The banners go back in: one at the front, the other after the blank line between the
    // scripts, which has to be the only place where two line feeds meet.
    sound = "; ----- Idle script\n" + replaced(sound, "\n\n", "\n\n; ----- Input script\n");
    AssembledRoom soundRoom = assemble(sound, tables);
    ASSERT_EQ(errorLines(soundRoom), "");
    EXPECT_EQ(listing(soundRoom.room, tables), sound);
}

TEST(Reading, BannersStartTheTwoScripts)
{
    // In banner_twice one line draws two errors: the Input banner is missing there, and the Idle
    // banner comes a second time.
    const ErrorCase cases[] = {
        {"no_idle_banner", "; ----- Idle script\n", "", "1:1: expected the banner \"; ----- Idle script\"; found "
                                                        "\"ignore {\"\n"},
        // The Input script's lines are then read as the Idle script's.
        {"no_input_banner", "; ----- Input script\n", "",
         "23:1: nothing but the closings printed right after \"return();\" may follow it: the script's listing "
         "ends at its return\n"
         "55:1: expected the banner \"; ----- Input script\"; found the end of the listing\n"},
        {"banner_twice", "\n; ----- Input script\n", "\n; ----- Idle script\n",
         "23:1: expected the banner \"; ----- Input script\"; found \"; ----- Idle script\"\n"
         "23:1: a listing holds each banner once; found a second \"; ----- Idle script\"\n"},
    };
    RoomTables tables = sampleTables();
    const std::string text = listing(sampleRoom(0), tables);
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        AssembledRoom assembled = assemble(replaced(text, c.from, c.to), tables);
        // A replacement that matched nothing would leave a listing without errors and fail this
        // comparison, so the text needs no check of its own beforehand.
        EXPECT_EQ(errorLines(assembled), c.error);
    }
}

TEST(Reading, ErrorsStopAtTheLimit)
{
    std::string text = "; ----- Idle script\n{\n";
    for (size_t i = 0; i < maxErrors + 5; ++i) {
        text += "\tnothing();\n";
    }
    text += "}\nreturn();\n\n; ----- Input script\nreturn();\n";
    AssembledRoom assembled = assemble(text, sampleTables());
    EXPECT_EQ(assembled.errors.size(), maxErrors);
    EXPECT_TRUE(assembled.tooManyErrors);
    std::string report = errorReport("RM.0.txt", assembled);
    EXPECT_TRUE(report.starts_with("RM.0.txt:3:2: unknown action \"nothing\"\n"));
    EXPECT_TRUE(report.ends_with("RM.0.txt:22:2: unknown action \"nothing\"\nRM.0.txt: stopped after 20 errors\n"));
}

// A room's areas are counted by 16-bit lengths: what does not fit is
// refused at the line where it grows past them, never cut or wrapped.
TEST(Reading, AreasPastA16BitLengthAreRefused)
{
    // Distinct messages of 41 bytes with their zero; distinct sequences of
    // 17 bytes (print 3, goto 2, sound 2, three sets 9, the 255); calls of
    // 4 bytes.
    constexpr size_t messages = 1700;
    constexpr size_t sequences = 4000;
    constexpr size_t calls = 16400;
    std::string manyMessages = "{\n";
    for (size_t i = 0; i < messages; ++i) {
        // Adding to 1000000 keeps every number at seven digits, so the messages are all equally
        // long and still distinct.
        manyMessages += "\tprint(\"Message " + std::to_string(1000000 + i) + " and then some more text.\");\n";
    }
    manyMessages += "}\n";
    std::string manySequences;
    for (size_t i = 0; i < sequences; ++i) {
        // The pair of goto and sound numbers makes each sequence different while both stay within
        // a byte: sequence 3855 gets goto 15 and sound 15, as 15 * 256 + 15 = 3855.
        manySequences += "{\n\tprint(\"\");\n\tgoto(" + std::to_string(i % 256) + ");\n\tsound(" +
                         std::to_string(i / 256) + ");\n\tset(score,1);\n\tset(score,2);\n\tset(score,3);\n}\n";
    }
    std::string manyCalls;
    for (size_t i = 0; i < calls; ++i) {
        // The four bytes are 251, 254 and a two-byte offset. With no action lines inside, the
        // script overflows long before the action area could.
        manyCalls += "{\n}\n";
    }
    struct AreaCase {
        const char* name;
        std::string idle;
        std::string error;
    };
    // Message 1598 is the first past 65535 bytes (1598 * 41 + 41 > 65535),
    // on line 3 + 1598; sequence 3855 (3855 * 17 + 17 > 65535), its call
    // on line 2 + 3855 * 8; call 16383, on line 2 + 16383 * 2.
    const AreaCase cases[] = {
        {"messages", manyMessages,
         "1601:2: the message area would grow past 65535 bytes, the most a room's 16-bit length can count\n"},
        {"actions", manySequences,
         "30842:1: the action area would grow past 65535 bytes, the most a room's 16-bit length can count\n"},
        {"idle_script", manyCalls,
         "32768:1: the Idle script grows past 65535 bytes here, the most a room's 16-bit length can count\n"},
    };
    RoomTables tables = sampleTables();
    for (const AreaCase& c : cases) {
        SCOPED_TRACE(c.name);
        AssembledRoom assembled =
            assemble("; ----- Idle script\n" + c.idle + "return();\n\n; ----- Input script\nreturn();\n", tables);
        // The limit itself is allowed: 3855 sequences of 17 bytes fill exactly 65535, and the
        // error comes with the next one. It is reported once, though later lines would not fit
        // either.
        EXPECT_EQ(errorLines(assembled), c.error);
        EXPECT_TRUE(assembled.room.empty());
    }
}

TEST(Reading, AnEmptyInputScriptIsAnEmptyArea)
{
    RoomTables tables = sampleTables();
    // The text stops right after the Input banner: this script may lack its return line.
    std::string text = "; ----- Idle script\nreturn();\n\n; ----- Input script\n";
    AssembledRoom assembled = assemble(text, tables);
    ASSERT_EQ(errorLines(assembled), "");
    // Four 16-bit lengths, low byte first, for the actions, the Idle script, the Input script and
    // the messages: 0, 1, 0 and 0. The one byte after them is the Idle script's return.
    EXPECT_EQ(assembled.room, (Bytes{0, 0, 1, 0, 0, 0, 0, 0, 0xff}));
    EXPECT_EQ(listing(assembled.room, tables), text);
}

}  // namespace
