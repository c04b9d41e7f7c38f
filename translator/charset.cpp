/*
 * Translates between the game's bytes and PO text through a two-way table, built from plain ASCII
 * plus either a built-in code page or a map file. Writing turns a byte without a letter into a
 * token, and reading tries a token before a letter, so bytes written with one charset come back
 * the same when read with that charset and the same line break mode. The table's two directions
 * have to stay in step for that, which is why letters are entered through one helper.
 */
#include "translator/charset.h"

#include <cstdio>
#include <cstdlib>

#include "common/byte_reader.h"
#include "lister/actions.h"
#include "translator/code_pages.h"
#include "translator/utf8.h"

namespace {

constexpr char32_t firstPrintable = 0x20;
constexpr char32_t lastPrintable = 0x7E;
constexpr char32_t firstC1Control = 0x80;
constexpr char32_t lastC1Control = 0x9F;
constexpr char tokenOpen = '{';
constexpr char tokenClose = '}';
constexpr char tokenMark = 'x';
constexpr size_t tokenLength = 5;  // "{xHH}"
constexpr int hexBase = 16;

void give(Charset& charset, uint8_t byte, char32_t letter)
{
    charset.letter[byte] = letter;
    charset.byteOf[letter] = byte;
}

std::span<const uint8_t> bytesOf(std::string_view text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

char hexDigitsOf(int value)
{
    // The value must be from 0 to 15; callers pass the quotient or remainder of a byte divided by
    // 16.
    return "0123456789abcdef"[value];
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The byte of a token "{xHH}" at the start of `text`, if one is there.
std::optional<uint8_t> tokenAt(std::string_view text)
{
    // The length is tested first, so the fixed positions read here and below exist even at the end
    // of a text.
    if (text.size() < tokenLength || text[0] != tokenOpen || (text[1] != tokenMark) ||
        text[tokenLength - 1] != tokenClose) {
        return std::nullopt;
    }
    // Capitals are accepted as well, though the writer produces lowercase: "{x7B}" and "{x7b}"
    // both give 7 * 16 + 11 = 123.
    const int high = hexDigit(text[2]);
    const int low = hexDigit(text[3]);
    if (high < 0 || low < 0) {
        return std::nullopt;
    }
    return static_cast<uint8_t>(high * hexBase + low);
}

std::string mapLineError(const std::string& name, size_t line, const std::string& what)
{
    return name + ":" + std::to_string(line) + ": " + what + "\n";
}

}  // namespace

Charset asciiCharset()
{
    Charset charset;
    charset.name = "ascii";
    for (char32_t letter = firstPrintable; letter <= lastPrintable; ++letter) {
        give(charset, static_cast<uint8_t>(letter), letter);
    }
    return charset;
}

std::optional<Charset> builtInCharset(std::string_view name)
{
    Charset charset = asciiCharset();
    if (name == charset.name) {
        return charset;
    }
    for (const CodePage& page : builtInCodePages) {
        if (page.name != name) {
            continue;
        }
        charset.name = std::string(name);
        for (size_t i = 0; i < codePageHalf; ++i) {
            const char32_t letter = (*page.upper)[i];
            // Control codes from 80h to 9Fh show nothing a translator could see or type, so their
            // bytes get no letter and are written as tokens.
            if (letter < firstC1Control || letter > lastC1Control) {
                give(charset, static_cast<uint8_t>(codePageFirstByte + i), letter);
            }
        }
        return charset;
    }
    return std::nullopt;
}

CharsetRead readCharsetMap(const std::string& name, std::span<const uint8_t> file)
{
    Charset charset = asciiCharset();
    charset.name = name;
    const std::string_view text(reinterpret_cast<const char*>(file.data()), file.size());
    size_t lineNumber = 0;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        end = end == std::string_view::npos ? text.size() : end;
        std::string_view line = text.substr(start, end - start);
        // For a last line without a newline this steps one past the size, which ends the loop.
        start = end + 1;
        ++lineNumber;
        // The comment goes before the trailing blanks do, so blanks in front of "#" vanish too. A
        // map line can therefore name the letter "#" only as U+0023.
        line = line.substr(0, line.find('#'));
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) {
            line.remove_suffix(1);
        }
        if (line.empty()) {
            continue;
        }
        // A line of fewer than three characters yields -1, and the test below then stops before it
        // looks at line[2].
        const int high = line.size() > 2 ? hexDigit(line[0]) : -1;
        const int low = line.size() > 2 ? hexDigit(line[1]) : -1;
        if (high < 0 || low < 0 || (line[2] != ' ' && line[2] != '\t')) {
            return {std::nullopt, mapLineError(name, lineNumber, "expected a byte in two hexadecimal digits, a "
                                                                "blank and a letter, found \"" +
                                                                     std::string(line) + "\"")};
        }
        std::string_view letterText = line.substr(3);
        while (!letterText.empty() && (letterText.front() == ' ' || letterText.front() == '\t')) {
            letterText.remove_prefix(1);
        }
        std::optional<char32_t> letter;
        if (letterText.size() > 2 && letterText.substr(0, 2) == "U+") {
            unsigned long value = 0;
            const std::string digits(letterText.substr(2));
            char* stop = nullptr;
            value = std::strtoul(digits.c_str(), &stop, hexBase);
            // The conversion halts at the first character that is no hexadecimal digit, so
            // "U+00E9x" leaves the letter unset and is reported below.
            if (*stop == '\0') {
                letter = static_cast<char32_t>(value);
            }
        } else {
            ByteReader in{bytesOf(letterText)};
            letter = readUtf8(in);
            // Bytes left over mean more than one code point, such as a letter followed by a
            // combining accent, which a single byte cannot stand for here.
            if (!in.atEnd()) {
                letter.reset();
            }
        }
        const auto byte = static_cast<uint8_t>(high * hexBase + low);
        // "{" is refused because it opens tokens; a second byte showing it would be confused with
        // them.
        if (!letter || *letter < firstPrintable || *letter == static_cast<char32_t>(tokenOpen) ||
            (*letter >= firstC1Control && *letter <= lastC1Control) || *letter > 0x10FFFF) {
            return {std::nullopt, mapLineError(name, lineNumber, "expected one printable letter for byte " +
                                                                     std::string(line.substr(0, 2)) + ", found \"" +
                                                                     std::string(letterText) + "\"")};
        }
        // ASCII is already in the table, so "80 A" is refused because A is byte 41, while
        // repeating a pair that already holds passes. The count comes first because indexing the
        // map would insert a missing letter.
        if (charset.byteOf.count(*letter) != 0 && charset.byteOf[*letter] != byte) {
            std::array<char, 3> other{hexDigitsOf(charset.byteOf[*letter] / hexBase),
                                      hexDigitsOf(charset.byteOf[*letter] % hexBase), 0};
            return {std::nullopt, mapLineError(name, lineNumber, "the letter \"" + std::string(letterText) +
                                                                     "\" is byte " + other.data() +
                                                                     " already: one letter, one byte")};
        }
        // A byte given a new letter must release its old one: after "5B Ä", "[" no longer leads to
        // 5B and may be given to another byte. A byte without a letter holds 0, which is never a
        // key, so nothing is erased.
        charset.byteOf.erase(charset.letter[byte]);
        give(charset, byte, *letter);
    }
    return {std::move(charset), ""};
}

std::string poTextOf(std::string_view text, const Charset& charset, LineBreaks breaks)
{
    std::string out;
    for (char c : text) {
        const auto byte = static_cast<uint8_t>(c);
        if (byte == messageLineBreak && breaks == LineBreaks::Message) {
            // "{" has a letter in the table but goes out as a token regardless. Game text "{x41}"
            // becomes "{x7b}x41}", which reads back as the same five bytes and not as the single
            // byte 41h.
            out += '\n';
        } else if (charset.letter[byte] != 0 && c != tokenOpen) {
            appendUtf8(out, charset.letter[byte]);
        } else {
            out += tokenOpen;
            out += tokenMark;
            out += hexDigitsOf(byte / hexBase);
            out += hexDigitsOf(byte % hexBase);
            out += tokenClose;
        }
    }
    return out;
}

std::optional<std::string> gameBytesOf(std::string_view poText, const Charset& charset, LineBreaks breaks,
                                       char32_t& lacking)
{
    std::string bytes;
    ByteReader in{bytesOf(poText)};
    while (!in.atEnd()) {
        // Tried before the letter, since "{" alone would also be accepted below and the token
        // would be read as five separate characters.
        if (std::optional<uint8_t> token = tokenAt(poText.substr(in.pos))) {
            bytes += static_cast<char>(*token);
            in.skip(tokenLength);
            continue;
        }
        const std::optional<char32_t> letter = readUtf8(in);
        if (!letter) {
            // Malformed UTF-8 has no letter to report, so the Unicode replacement character stands
            // in for it.
            lacking = 0xFFFD;
            return std::nullopt;
        }
        // In Token mode a newline falls through to the table, which has no letters below a blank,
        // and so is reported as lacking.
        if (*letter == '\n' && breaks == LineBreaks::Message) {
            bytes += static_cast<char>(messageLineBreak);
        } else if (*letter == static_cast<char32_t>(tokenOpen)) {
            // Bypasses the table, so a lone "{" still gives its own byte when a map has put
            // another letter there.
            bytes += tokenOpen;
        } else if (auto found = charset.byteOf.find(*letter); found != charset.byteOf.end()) {
            bytes += static_cast<char>(found->second);
        } else {
            lacking = *letter;
            return std::nullopt;
        }
    }
    return bytes;
}
