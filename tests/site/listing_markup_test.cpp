// A listing turned into the <pre> of a room page: an anchor for every
// line that starts with a link to itself, a link for every named piece, a
// mark on the lines that report faults, and the text left whole.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "site/room_page.h"
#include "tests/site/page_text.h"

namespace {

NamedPiece piece(size_t offset, size_t length, NameKind kind, uint8_t number)
{
    NamedPiece named;
    named.offset = offset;
    named.length = length;
    named.kind = kind;
    named.number = number;
    return named;
}

// Fault lines are numbered from 1, like the anchors. The "../" is put before each link, which
// gives "../words/w7.html".
std::string markup(std::string_view listing, const std::vector<NamedPiece>& pieces,
                   const std::vector<size_t>& faultLines = {})
{
    std::string out;
    appendListing(out, listing, pieces, faultLines, "../", nullptr);
    return out;
}

// The start of line n: its anchor and the link to it.
std::string line(int n, std::string_view attributes = "")
{
    // The span is left open: the expected text adds the line's content with its line feed and then
    // closes it. The link has no text of its own, only a label, so dropping the tags gives back
    // the bare listing.
    const std::string number = std::to_string(n);
    return "<span id=\"L" + number + "\"" + std::string(attributes) + "><a class=\"line\" href=\"#L" + number +
           "\" aria-label=\"Line " + number + "\"></a>";
}

TEST(ListingMarkup, EveryLineIsAnAnchorAndEveryPieceALink)
{
    const std::string listing = "if (said(look,door)) {\n\tfoo(v3);\n}\n";
    // The kind chooses the folder and the letter, the number completes the file name: Word 7 leads
    // to words/w7.html, Action 9 to actions/a9.html. "if" and "said" have no piece and must stay
    // plain text.
    const std::vector<NamedPiece> pieces = {
        piece(9, 4, NameKind::Word, 7),
        piece(14, 4, NameKind::Word, 20),
        piece(24, 3, NameKind::Action, 9),
        piece(28, 2, NameKind::Variable, 3),
    };
    EXPECT_EQ(markup(listing, pieces),
              "<pre class=\"listing\">" + line(1) +
                  "if (said(<a href=\"../words/w7.html\">look</a>,"
                  "<a href=\"../words/w20.html\">door</a>)) {\n</span>" +
                  line(2) + "\t<a href=\"../actions/a9.html\">foo</a>(<a href=\"../variables/v3.html\">v3</a>);\n"
                  "</span>" +
                  line(3) + "}\n</span></pre>\n");
}

TEST(ListingMarkup, APieceHoldingALineFeedIsLinkedOnBothLines)
{
    // WORDS.BIN may hold any byte but 0 in a word, a line feed too.
    const std::string listing = "said(a\nb,x)\n";
    // The piece covers offsets 5 to 7, "a", the line feed and "b". Its link has to close before
    // the first line's span does and open again in the second, or the elements would cross.
    EXPECT_EQ(markup(listing, {piece(5, 3, NameKind::Word, 1)}),
              "<pre class=\"listing\">" + line(1) + "said(<a href=\"../words/w1.html\">a\n</a></span>" + line(2) +
                  "<a href=\"../words/w1.html\">b</a>,x)\n</span></pre>\n");
}

TEST(ListingMarkup, PiecesThatOverlapOrAreEmptyStayText)
{
    const std::string listing = "said(ab,cd)\n";
    // In this listing "ab,c" takes offsets 5 to 8, and the second piece starts at 8, inside it.
    // The earlier piece keeps its link and the "d" left over stays text. The third has no length,
    // so a link for it would be empty.
    const std::vector<NamedPiece> pieces = {
        piece(5, 4, NameKind::Word, 1),  // "ab,c"
        piece(8, 2, NameKind::Word, 2),  // overlaps the first
        piece(10, 0, NameKind::Word, 3),
    };
    const std::string out = markup(listing, pieces);
    EXPECT_EQ(out, "<pre class=\"listing\">" + line(1) + "said(<a href=\"../words/w1.html\">ab,c</a>d)\n"
                   "</span></pre>\n");
}

TEST(ListingMarkup, TextComesBackByteForByte)
{
    // Three lines: one of 13 bytes with markup, a control byte, a byte that is not UTF-8, a valid
    // two-byte character and a carriage return; then an empty line; then "x" without a line feed.
    const std::string listing = std::string("; <b>&\"\x01\xE9\xC3\xA9\r\n", 13) + "\n" + "x";
    // The piece is "<b>", so the text inside a link has to be escaped as well.
    const std::string out = markup(listing, {piece(2, 3, NameKind::Variable, 1)});
    EXPECT_EQ(decodeHtmlText(listingMarkup(out)), listing);
    // The last line must get its anchor and its closing span even though no line feed ends it.
    EXPECT_NE(out.find(line(3) + "x</span></pre>"), std::string::npos) << out;
}

TEST(ListingMarkup, FaultLinesAreMarkedAndTheTextStaysWhole)
{
    const std::string listing = "if (posn(001,002,003,004)) {\n\t; Invalid action 80 at position 4\n"
                                "\t; Warning: printAction ended without return()!\n}\nError: got past the end!\n";
    const std::string out = markup(listing, {}, {2, 3, 5});
    EXPECT_EQ(out, "<pre class=\"listing\">" + line(1) + "if (posn(001,002,003,004)) {\n</span>" +
                       line(2, " class=\"fault\"") + "\t; Invalid action 80 at position 4\n</span>" +
                       line(3, " class=\"fault\"") + "\t; Warning: printAction ended without return()!\n</span>" +
                       line(4) + "}\n</span>" + line(5, " class=\"fault\"") +
                       "Error: got past the end!\n</span></pre>\n");
    EXPECT_EQ(decodeHtmlText(listingMarkup(out)), listing);
}

}  // namespace
