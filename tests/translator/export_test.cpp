// The template of a small room, entry by entry: the listing lines that
// print a text, where they stand, the flag on a text with "%", a place
// inside another message, a message no line prints, an empty message left
// out, and a word group with its synonyms and the tests that use it.

#include <gtest/gtest.h>

#include <string>

#include "sample/image_builder.h"
#include "sample/room_assembler.h"
#include "tests/translator/translator_fixture.h"
#include "translator/export.h"

namespace {

// Builds one small room and a vocabulary in memory, reads their texts with readDiskTexts and
// compares the exported template with the expected one. The header is checked by parts, the
// entries after it as one string, so their order, blank lines and comments all count. The Idle
// script and the input script call the same action sequence, which is why each printed text has
// two listing lines and two references.
TEST(Export, EachEntryWithItsLinesFlagsAndKey)
{
    using namespace std::string_literals;
    NameTables names;
    clearNameTables(names);
    names.actions[0] = {"print", {ArgType::MsgOfs}};
    ActionArea actions;
    // Offset 3 skips "Is " and so points into message 0, which gives the key "RM.3 message 0 from
    // 3".
    actions.add({action(0, messageArg(0)), action(0, messageArg(3))});
    // The `s` suffix keeps the zero bytes that end the messages. They start at 0, 15 and 16: 14
    // bytes and a zero, a lone zero, nine letters and a zero, 26 bytes in all. The empty message
    // gets no entry but still counts, so "unprinted" is message 2.
    const std::string area = "Is 100% \x82\r{ok}\0\0unprinted\0"s;
    const Bytes idle = join({idleCall({}, 0), scriptReturn()});
    const Bytes input = join({said(7, 250, {}, 0), scriptReturn()});
    const Bytes room = roomBytes({actions.bytes, idle, input, Bytes(area.begin(), area.end())});
    const Bytes wordsFile = wordsFileOf({{"look", 7}, {"l", 7}, {"unused", 9}});
    std::string problems;
    const WordTable words = loadWords(wordsFile, problems);
    const RoomInput rooms[] = {{3, room}};
    const std::string pot = exportTemplate(readDiskTexts(rooms, words, names, asciiCharset()), asciiCharset());

    EXPECT_EQ(pot.rfind("# The player-visible text of a disk", 0), 0u);
    EXPECT_NE(pot.find("# RM.3: " + std::to_string(room.size()) + " bytes, 26 of them messages\n#\n#, fuzzy\n"
                       "msgid \"\"\nmsgstr \"\"\n\"Project-Id-Version: PACKAGE VERSION\\n\"\n"),
              std::string::npos)
        << pot;
    EXPECT_NE(pot.find("\"Content-Type: text/plain; charset=UTF-8\\n\"\n"), std::string::npos);
    // Cutting one byte after the match keeps the blank line before the first entry, with which the
    // expected string starts.
    const std::string entries = pot.substr(pot.find("\n\n#. ") + 1);
    EXPECT_EQ(entries,
              "\n#. print(\"Is 100% {x82}\\n{x7b}ok}\");\n"
              "#. print(\"Is 100% {x82}\\n{x7b}ok}\");\n"
              "#: RM.3:3 RM.3:10\n"
              "#, no-c-format\n"
              "msgctxt \"RM.3 message 0\"\n"
              "msgid \"\"\n"
              "\"Is 100% {x82}\\n\"\n"
              "\"{x7b}ok}\"\n"
              "msgstr \"\"\n"
              "\n#. print(\"100% {x82}\\n{x7b}ok}\");\n"
              "#. print(\"100% {x82}\\n{x7b}ok}\");\n"
              "#: RM.3:4 RM.3:11\n"
              "#, no-c-format\n"
              "msgctxt \"RM.3 message 0 from 3\"\n"
              "msgid \"\"\n"
              "\"100% {x82}\\n\"\n"
              "\"{x7b}ok}\"\n"
              "msgstr \"\"\n"
              "\n#. no line of the room's listing prints it\n"
              "#: RM.3\n"
              "msgctxt \"RM.3 message 2\"\n"
              "msgid \"unprinted\"\n"
              "msgstr \"\"\n"
              "\n#: RM.3:9\n"
              "msgctxt \"word 7\"\n"
              "msgid \"\"\n"
              "\"look\\n\"\n"
              "\"l\"\n"
              "msgstr \"\"\n"
              "\n#: WORDS.BIN\n"
              "msgctxt \"word 9\"\n"
              "msgid \"unused\"\n"
              "msgstr \"\"\n");
}

}  // namespace
