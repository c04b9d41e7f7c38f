// The game's bytes in the PO file and back: every byte of every character
// set comes back as itself, the text is UTF-8 that gettext's tools keep
// as it is, and a letter the set lacks is named.

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "translator/charset.h"
#include "translator/utf8.h"

namespace {

// All 256 byte values, NUL included, then text that already looks like a token and a brace left
// open. Unless the writer escapes the brace of "{x41}", it would come back as the single letter A.
std::string allBytes()
{
    std::string bytes;
    for (int byte = 0; byte < 256; ++byte) {
        bytes += static_cast<char>(byte);
    }
    return bytes + "{x41}{";
}

TEST(Charset, EveryByteComesBackAsItself)
{
    for (const char* name : {"ascii", "cp437", "cp850", "iso-8859-1"}) {
        const std::optional<Charset> charset = builtInCharset(name);
        ASSERT_TRUE(charset.has_value()) << name;
        for (LineBreaks breaks : {LineBreaks::Message, LineBreaks::Token}) {
            const std::string text = poTextOf(allBytes(), *charset, breaks);
            EXPECT_FALSE(firstNonUtf8Byte(text).has_value()) << name;
            for (char c : text) {
                // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be
                // negative and fail the comparison with a space.
                EXPECT_TRUE(static_cast<uint8_t>(c) >= ' ' || (c == '\n' && breaks == LineBreaks::Message))
                    << name << " writes the control byte " << int(c);
            }
            char32_t lacking = 0;
            // The result is an optional, so this also fails when a letter is found lacking and no
            // bytes come back.
            EXPECT_EQ(gameBytesOf(text, *charset, breaks, lacking), allBytes()) << name;
        }
    }
}

TEST(Charset, LettersAndTokens)
{
    const Charset ascii = asciiCharset();
    const Charset cp437 = *builtInCharset("cp437");
    // A brace that would start ambiguous text is written as {x7b}, and 0x82, which ASCII lacks, as
    // {x82}. The carriage return is a line break only in a message; in a token it becomes {x0d}.
    EXPECT_EQ(poTextOf("a\rb{c\x82", ascii, LineBreaks::Message), "a\nb{x7b}c{x82}");
    EXPECT_EQ(poTextOf("a\rb", ascii, LineBreaks::Token), "a{x0d}b");
    EXPECT_EQ(poTextOf("\x82", cp437, LineBreaks::Message), "\xC3\xA9");
    char32_t lacking = 0;
    // Hex digits may be upper case, but a token needs two of them: {x0D} becomes a carriage
    // return, while {x4} and the open brace stay as typed.
    EXPECT_EQ(gameBytesOf("\xC3\xA9{x0D}{x4}{", cp437, LineBreaks::Message, lacking), "\x82\r{x4}{");
    EXPECT_FALSE(gameBytesOf("caf\xC3\xA9", ascii, LineBreaks::Message, lacking).has_value());
    EXPECT_EQ(lacking, U'\u00e9');
    // A raw control character is refused just like a letter the set lacks, and is reported through
    // the same variable.
    EXPECT_FALSE(gameBytesOf("\t", ascii, LineBreaks::Message, lacking).has_value());
    EXPECT_EQ(codePointName(lacking), "U+0009");
    EXPECT_FALSE(builtInCharset("koi8-r").has_value());
}

CharsetRead readMap(const std::string& text)
{
    return readCharsetMap("font.map", std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

TEST(Charset, MapFileRedrawsBytes)
{
    // The map covers a letter typed directly and one given as U+00F6, with a space or tab between,
    // either line ending, comments and a blank line. Bytes it does not name keep their ASCII
    // meaning.
    const CharsetRead read = readMap("# the redrawn letters\n80 \xC3\xA4\r\n81\tU+00F6  # o umlaut\n\n5b \xC3\x9F\n");
    ASSERT_EQ(read.error, "");
    EXPECT_EQ(poTextOf("\x80\x81[\x82", *read.charset, LineBreaks::Message), "\xC3\xA4\xC3\xB6\xC3\x9F{x82}");
    char32_t lacking = 0;
    EXPECT_EQ(gameBytesOf("\xC3\xA4\xC3\xB6\xC3\x9F", *read.charset, LineBreaks::Message, lacking), "\x80\x81[");
    // Byte 5b now draws another letter, so the bracket itself has no byte left.
    EXPECT_FALSE(gameBytesOf("[", *read.charset, LineBreaks::Message, lacking).has_value());

    struct Case {
        std::string text;
        std::string error;
    };
    // The last case clashes with no line of the map: "a" is taken by byte 61 of the ASCII set
    // underneath.
    for (const Case& c : {Case{"80 \xC3\xA4\nzz b\n", "font.map:2: expected a byte in two hexadecimal digits"},
                          Case{"80 ab\n", "font.map:1: expected one printable letter for byte 80"},
                          Case{"80 U+0001\n", "font.map:1: expected one printable letter"},
                          Case{"80 \xC3\xA4\n81 \xC3\xA4\n", "font.map:2: the letter \"\xC3\xA4\" is byte 80 already"},
                          Case{"80 a\n", "font.map:1: the letter \"a\" is byte 61 already"}}) {
        const CharsetRead bad = readMap(c.text);
        EXPECT_FALSE(bad.charset.has_value()) << c.text;
        // Finding the text at position 0 tests for a prefix, so the message may go on after it.
        EXPECT_EQ(bad.error.rfind(c.error, 0), 0u) << bad.error;
    }
}

}  // namespace
