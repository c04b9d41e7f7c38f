/*
 * Builds the site's pages by appending markup to a string the caller owns. The two escaping
 * functions, for HTML text and for script strings, both ask utf8CharacterLength first and copy a
 * whole character when it gives a length; otherwise they deal with one byte. The begin and end
 * functions come in pairs, rows inside a table inside a page, and nothing checks the nesting.
 * Parameters named html, href, root and id go out unescaped, so the caller must pass them ready
 * for use.
 */
#include "site/html.h"

#include <array>
#include <cstdint>
#include <cstdio>

#include "site/layout.h"

namespace {

constexpr char32_t firstPrintableAscii = 0x20;
constexpr char32_t asciiDelete = 0x7F;
// U+0080 to U+009F are control characters; HTML wants none in its text.
constexpr char32_t firstLatin1Printable = 0xA0;

// The defaults are the full range of a continuation byte; utf8CharacterLength narrows it for the
// second byte after certain lead bytes.
bool isContinuation(uint8_t byte, uint8_t low = 0x80, uint8_t high = 0xBF)
{
    return byte >= low && byte <= high;
}

// A noncharacter is never meant for interchange, so HTML refuses it too.
bool isNoncharacter(char32_t c)
{
    // The mask ignores the lowest bit and all bits above the sixteenth, so one test finds the last
    // two code points of each plane, such as U+FFFE, U+FFFF, U+1FFFE and U+1FFFF.
    return (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE;
}

// The length of the UTF-8 character that starts at `at`, when it is
// well-formed (Unicode's table 3-7) and fit for HTML text; 0 otherwise.
size_t utf8CharacterLength(std::string_view text, size_t at)
{
    // A position past the end reads as 0, which is no continuation byte, so a character cut off by
    // the end of the text fails the tests below without a read outside it.
    auto byte = [&](size_t i) { return at + i < text.size() ? static_cast<uint8_t>(text[at + i]) : uint8_t{0}; };
    const uint8_t lead = byte(0);
    size_t length = 0;
    char32_t c = 0;
    // 0xC0 and 0xC1 could only start overlong forms of ASCII, so the two-byte leads begin at 0xC2.
    if (lead >= 0xC2 && lead <= 0xDF && isContinuation(byte(1))) {
        length = 2;
        c = char32_t{lead & 0x1Fu};
    } else if (lead >= 0xE0 && lead <= 0xEF &&
               isContinuation(byte(1), lead == 0xE0 ? 0xA0 : 0x80, lead == 0xED ? 0x9F : 0xBF) &&
               isContinuation(byte(2))) {
        // The narrower second byte has ruled out overlong forms after 0xE0 and surrogates after
        // 0xED: 0xED 0xA0 0x80 would be U+D800.
        length = 3;
        c = char32_t{lead & 0x0Fu};
    } else if (lead >= 0xF0 && lead <= 0xF4 &&
               isContinuation(byte(1), lead == 0xF0 ? 0x90 : 0x80, lead == 0xF4 ? 0x8F : 0xBF) &&
               isContinuation(byte(2)) && isContinuation(byte(3))) {
        // After 0xF0 the second byte starts at 0x90 to rule out overlong forms; after 0xF4 it ends
        // at 0x8F, since U+10FFFF is the last code point.
        length = 4;
        c = char32_t{lead & 0x07u};
    } else {
        // ASCII ends up here too, so a result of 0 means "treat this byte by itself", not "this
        // byte is bad".
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        // For 0xC3 0xA9, c starts as 3 and becomes 3 << 6 | 0x29, which is 0xE9.
        c = c << 6 | (byte(i) & 0x3Fu);
    }
    // 0xC2 0x85 is well-formed but encodes the control character U+0085, so it gives 0 and the
    // caller escapes its two bytes one by one.
    return c >= firstLatin1Printable && !isNoncharacter(c) ? length : 0;
}

constexpr char hexDigits[] = "0123456789ABCDEF";

void appendByteReference(std::string& out, uint8_t byte)
{
    out += "&#x";
    out += hexDigits[byte >> 4];
    out += hexDigits[byte & 0x0F];
    out += ';';
}

// What the HTML parser makes of the numeric reference of a byte from 0x80
// to 0x9F: the Windows-1252 character, where it has one (HTML's table of
// replaced references); the others stay what they are.
constexpr std::array<char16_t, 32> referencesFrom0x80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
constexpr char16_t replacementCharacter = 0xFFFD;  // what a reference to 0 becomes

// The \u escape of the character a page shows for the byte's numeric
// reference, so that a script's string holds what the page shows.
void appendScriptEscape(std::string& out, uint8_t byte)
{
    char16_t shown = byte;
    if (byte == 0) {
        shown = replacementCharacter;
    } else if (byte >= 0x80 && byte < 0xA0) {
        shown = referencesFrom0x80[byte - 0x80];
    }
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) {
        out += hexDigits[shown >> shift & 0x0F];
    }
}

struct NavigationLink {
    std::string_view page;
    std::string_view text;
};

constexpr std::array<NavigationLink, 6> navigation{{
    {indexPage, "Disk"},
    {searchPage, "Search"},
    {wordsPage, "Words"},
    {variablesPage, "Variables"},
    {objectsPage, "Objects"},
    {actionsPage, "Actions"},
}};

}  // namespace

void appendHtmlText(std::string& out, std::string_view text)
{
    for (size_t at = 0; at < text.size();) {
        const uint8_t byte = static_cast<uint8_t>(text[at]);
        // This test comes before the switch because a byte from 0x80 up may go out raw only as
        // part of a whole character.
        if (size_t length = utf8CharacterLength(text, at); length != 0) {
            out.append(text, at, length);
            at += length;
            continue;
        }
        switch (byte) {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\t':
        case '\n':
            out += static_cast<char>(byte);
            break;
        default:
            if (byte >= firstPrintableAscii && byte < asciiDelete) {
                out += static_cast<char>(byte);
            } else {
                // A carriage return comes here as well; written raw, the HTML parser would turn it
                // into a line feed.
                appendByteReference(out, byte);
            }
        }
        ++at;
    }
}

void appendScriptString(std::string& out, std::string_view text)
{
    out += '"';
    for (size_t at = 0; at < text.size();) {
        const uint8_t byte = static_cast<uint8_t>(text[at]);
        if (size_t length = utf8CharacterLength(text, at); length != 0) {
            out.append(text, at, length);
            at += length;
            continue;
        }
        if (byte == '"' || byte == '\\') {
            out += '\\';
            out += static_cast<char>(byte);
        } else if (byte >= firstPrintableAscii && byte < asciiDelete && byte != '<') {
            out += static_cast<char>(byte);
        } else {
            appendScriptEscape(out, byte);
        }
        ++at;
    }
    out += '"';
}

std::string htmlText(std::string_view text)
{
    std::string out;
    appendHtmlText(out, text);
    return out;
}

void appendLink(std::string& out, std::string_view href, std::string_view text)
{
    out += "<a href=\"";
    out += href;
    out += "\">";
    appendHtmlText(out, text);
    out += "</a>";
}

void beginPage(std::string& out, std::string_view title, std::string_view root, bool comparison)
{
    out += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
    appendHtmlText(out, title);
    out += "</title>\n<link rel=\"stylesheet\" href=\"";
    out += root;
    out += styleSheet;
    out += "\">\n</head>\n<body>\n<nav aria-label=\"Site\">\n";
    // The links shown on all pages come from the table; the one to the comparison page is added
    // apart from it, because that page does not always exist.
    for (const NavigationLink& link : navigation) {
        appendLink(out, std::string(root) + std::string(link.page), link.text);
        out += '\n';
    }
    if (comparison) {
        appendLink(out, std::string(root) + std::string(comparePage), "Differences");
        out += '\n';
    }
    // A search from any page opens the search page with the words typed.
    out += "<form class=\"search\" role=\"search\" action=\"";
    // A form without a method sends a GET request, so the words arrive in the address as the
    // parameter q and no server has to handle them.
    out += root;
    out += searchPage;
    out += "\"><input type=\"search\" name=\"q\" aria-label=\"Search the disk\" placeholder=\"Search\"></form>\n";
    out += "</nav>\n<main>\n<h1>";
    appendHtmlText(out, title);
    out += "</h1>\n";
}

void endPage(std::string& out)
{
    out += "</main>\n</body>\n</html>\n";
}

// Leaves the table body open for the rows; endTable closes the body and the table.
void beginTable(std::string& out, std::string_view caption, std::initializer_list<TableColumn> columns)
{
    out += "<table>\n<caption>";
    appendHtmlText(out, caption);
    out += "</caption>\n<thead>\n<tr>";
    for (const TableColumn& column : columns) {
        out += column.numeric ? "<th scope=\"col\" class=\"number\">" : "<th scope=\"col\">";
        appendHtmlText(out, column.heading);
        out += "</th>";
    }
    out += "</tr>\n</thead>\n<tbody>\n";
}

void endTable(std::string& out)
{
    out += "</tbody>\n</table>\n";
}

void beginRow(std::string& out, std::string_view id)
{
    if (id.empty()) {
        out += "<tr>";
        return;
    }
    out += "<tr id=\"";
    out += id;
    out += "\">";
}

void endRow(std::string& out)
{
    out += "</tr>\n";
}

void appendRowHeading(std::string& out, std::string_view html)
{
    out += "<th scope=\"row\">";
    out += html;
    out += "</th>";
}

void appendCell(std::string& out, std::string_view html, bool numeric)
{
    out += numeric ? "<td class=\"number\">" : "<td>";
    out += html;
    out += "</td>";
}

std::string hexOffset(size_t offset)
{
    // With a 64-bit size_t the longest result is 0x, sixteen digits and the ending zero, 19
    // characters in all.
    char text[24];
    std::snprintf(text, sizeof text, "0x%zX", offset);
    return text;
}

// Always two digits, unlike hexOffset, which does not pad: 10 is 0x0A here and 0xA there.
std::string hexByte(uint8_t byte)
{
    std::string text = "0x";
    text += hexDigits[byte >> 4];
    text += hexDigits[byte & 0x0F];
    return text;
}

std::string counted(size_t count, std::string_view one, std::string_view many)
{
    // Only exactly one takes the singular, so an empty list reads "0 rooms".
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}
