// The kit's own PO reader: what gettext's tools write reads back, and a
// file at fault is refused at its line with what was expected.

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "translator/po_file.h"

namespace {

// Passes PO text to readPo under the name "t.po", the name with which its errors begin. The tests
// cover three sides of the reader: a file using many features of the format, strings written by
// appendPoString and read back, and faulty files. On success `error` is empty; otherwise it starts
// with the file name and the line at fault.
PoFile read(const std::string& text)
{
    return readPo("t.po", std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// Mixes a byte order mark, both kinds of line ending and an entry that follows without a blank
// line. The "#|" line must not count as a msgid, or the real one would be a second.
TEST(PoFile, ReadsWhatGettextWrites)
{
    const PoFile po = read(
        "\xEF\xBB\xBF# translator's comment\r\n"
        "msgid \"\"\r\n"
        "msgstr \"\"\r\n"
        "\"Content-Type: text/plain; charset=UTF-8\\n\"\r\n"
        "\r\n"
        "#. print(\"x\");\n"
        "#: RM.0:3\n"
        "#, fuzzy, no-c-format\n"
        "#| msgid \"old\"\n"
        "msgctxt \"RM.0 message 1\"\n"
        "msgid \"\"\n"
        "\"two\\n\"\n"
        "\"lines \\\"quoted\\\" \\\\ \\t\\101\\x42\"\n"
        "msgstr \"zwei \xC3\xA9\"\n"
        "msgctxt \"word 3\"\n"
        "msgid \"go\"\n"
        "msgstr \"\"\n"
        "\n"
        "#~ msgctxt \"RM.9 message 0\"\n"
        "#~ msgid \"gone\"\n"
        "#~ msgstr \"weg\"\n");
    ASSERT_EQ(po.error, "");
    ASSERT_TRUE(po.header.has_value());
    // The entry with an empty msgid and no context goes to `header`, which leaves three in
    // `entries`.
    EXPECT_EQ(po.header->msgstr, "Content-Type: text/plain; charset=UTF-8\n");
    ASSERT_EQ(po.entries.size(), 3u);
    EXPECT_EQ(po.entries[0].line, 10u);
    EXPECT_EQ(po.entries[0].context, "RM.0 message 1");
    // Octal 101 is 65, "A", and hexadecimal 42 is 66, "B".
    EXPECT_EQ(po.entries[0].msgid, "two\nlines \"quoted\" \\ \tAB");
    EXPECT_EQ(po.entries[0].msgstr, "zwei \xC3\xA9");
    EXPECT_TRUE(po.entries[0].fuzzy);
    EXPECT_EQ(po.entries[1].context, "word 3");
    EXPECT_FALSE(po.entries[1].fuzzy);
    EXPECT_EQ(po.entries[1].msgstr, "");
    EXPECT_TRUE(po.entries[2].obsolete);
    EXPECT_EQ(po.entries[2].msgstr, "weg");
}

TEST(PoFile, WrittenStringsReadBack)
{
    for (const std::string text : {"", "plain", "ends with a break\n", "two\nlines", "\n\nbreaks first",
                                   "\"quotes\" and \\ and \t", "\x01\r control bytes\x1f", "caf\xC3\xA9 {x01} %d"}) {
        // The context is needed for the empty text: without it, an empty msgid would mark the
        // header.
        std::string po = "msgctxt \"k\"\n";
        appendPoString(po, "msgid", text);
        // The added "!" makes the two strings differ, so a mix-up between the fields shows.
        appendPoString(po, "msgstr", text + "!");
        const PoFile read_back = read(po);
        ASSERT_EQ(read_back.error, "") << po;
        ASSERT_EQ(read_back.entries.size(), 1u) << po;
        EXPECT_EQ(read_back.entries[0].msgid, text);
        EXPECT_EQ(read_back.entries[0].msgstr, text + "!");
    }
}

TEST(PoFile, BadInputIsRefusedAtItsLine)
{
    struct Case {
        const char* what;
        std::string text;
        std::string error;
    };
    // Byte 30 counts from zero: the first two lines take 10 and 11 bytes, and the opening of the
    // third takes 9. Octal 351 is the byte E9, which starts a longer UTF-8 character and cannot
    // stand alone; hexadecimal 100 is 256, one past the largest byte.
    const Case cases[] = {
        {"not UTF-8", "msgid \"a\"\nmsgstr \"b\"\nmsgctxt \"\xE9t\xE9\"\n",
         "t.po:3: the file is not UTF-8: byte 30 begins no UTF-8 character"},
        {"a surrogate in UTF-8", "msgid \"\xED\xA0\x80\"\n", "t.po:1: the file is not UTF-8"},
        {"no closing quote", "msgid \"a\nmsgstr \"b\"\n", "t.po:1: the string has no closing double quote"},
        {"text after the string", "msgid \"a\" b\nmsgstr \"\"\n",
         "t.po:1: expected the end of the line after the string, found \"b\""},
        {"an unknown keyword", "msgid \"a\"\nmsgtext \"b\"\n", "t.po:2: expected msgctxt, msgid, msgstr"},
        {"msgstr first", "msgstr \"b\"\n", "t.po:1: msgstr before the entry's msgid"},
        {"two msgid", "msgid \"a\"\nmsgid \"b\"\n", "t.po:2: a second msgid"},
        {"msgctxt after msgid", "msgid \"a\"\nmsgctxt \"b\"\n", "t.po:2: msgctxt where the entry's msgstr"},
        {"plural forms", "msgid \"a\"\nmsgid_plural \"as\"\n", "t.po:2: plural forms (msgid_plural)"},
        {"an unknown escape", "msgid \"a\\q\"\nmsgstr \"\"\n", "t.po:1: unknown escape \"\\q\""},
        {"a hex escape past a byte", "msgid \"\\x100\"\nmsgstr \"\"\n", "t.po:1: expected a byte's value"},
        {"escapes that are no UTF-8", "msgid \"a\"\nmsgstr \"caf\\351\"\n",
         "t.po:2: the string's escapes give bytes that are no UTF-8"},
        {"a stray string", "\"a\"\n", "t.po:1: a string that continues no msgctxt"},
        {"the end inside an entry", "msgctxt \"k\"\nmsgid \"a\"\n", "t.po:2: the file ends inside an entry"},
        {"a string without quotes", "msgid a\n", "t.po:1: expected a string in double quotes, found \"a\""},
    };
    for (const Case& c : cases) {
        const PoFile po = read(c.text);
        // Only the start of the message is compared, so a case may leave out its end.
        EXPECT_EQ(po.error.rfind(c.error, 0), 0u) << c.what << ": " << po.error;
        EXPECT_EQ(po.error.back(), '\n') << c.what;
    }
}

}  // namespace
