#pragma once
// Writing the site's HTML: escaping text that comes from the disk or from
// GAMEDEFS, and the frame that every page shares.
//
// Text from the disk is bytes, not characters. A byte goes into the page
// as it is when it is printable ASCII, a tab, a line feed or part of a
// well-formed UTF-8 character (names in a GAMEDEFS saved as UTF-8 show as
// written). Every other byte, a control character or a byte of an 8-bit
// code page, becomes the numeric character reference of its own value, so
// it shows as its ISO-8859-1 character, the way sndtovgm takes title bytes.
// So the text comes back byte for byte: take out the markup, read each
// named reference as its character and each numeric one as one byte.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// Appends `text` escaped for HTML text and for a double-quoted attribute
// value: <, >, & and " as named references, other bytes as above.
void appendHtmlText(std::string& out, std::string_view text);

// `text` escaped, as a new string.
std::string htmlText(std::string_view text);

// Appends `text` as a double-quoted JavaScript string literal that holds
// what a page shows of it: the same characters, each byte that
// appendHtmlText writes as a reference here the \u escape of the character
// the browser reads that reference as (its own value, but for the bytes
// 0x80 to 0x9F that HTML reads as Windows-1252). <, " and \ are escaped
// too, so the literal may stand anywhere in a script.
void appendScriptString(std::string& out, std::string_view text);

// A link to `href` (already a valid URL; the site's own paths need no
// escaping) around the escaped `text`.
void appendLink(std::string& out, std::string_view href, std::string_view text);

// The start of a page up to and including its <h1>. `root` leads from the
// page's folder to the site's top ("" or "../"), for the stylesheet and the
// link back to the index. `comparison`: the site has the page of the
// differences from an older image, which the navigation then links too.
void beginPage(std::string& out, std::string_view title, std::string_view root, bool comparison);

// Closes what beginPage opened.
void endPage(std::string& out);

// A column of a table: its heading, and whether it holds numbers (set
// right, so that digits line up).
struct TableColumn {
    std::string_view heading;
    bool numeric = false;
};

// Opens a table with its caption and a row of column headings, and its
// body. The first cell of each row is meant to be a row heading (rowHeading).
void beginTable(std::string& out, std::string_view caption, std::initializer_list<TableColumn> columns);
void endTable(std::string& out);

// The cell that names a row, for readers that speak tables cell by cell.
// `id`, when not empty, is the row's anchor.
void beginRow(std::string& out, std::string_view id = {});
void endRow(std::string& out);
void appendRowHeading(std::string& out, std::string_view html);
// A data cell holding `html` (markup, already escaped).
void appendCell(std::string& out, std::string_view html, bool numeric = false);

// Small texts the pages share: "0x1C" (the one way the site writes a
// number in hexadecimal), a byte as "0x0A", and "1 room" or "3 rooms".
std::string hexOffset(size_t offset);
std::string hexByte(uint8_t byte);
std::string counted(size_t count, std::string_view one, std::string_view many);
