// A listing turned into the <pre> of a room page: an anchor for every
// line, a link for every named piece, and the text left whole.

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

std::string markup(std::string_view listing, const std::vector<NamedPiece>& pieces)
{
    std::string out;
    appendListing(out, listing, pieces, "../");
    return out;
}

TEST(ListingMarkup, EveryLineIsAnAnchorAndEveryPieceALink)
{
    const std::string listing = "if (said(look,door)) {\n\tfoo(v3);\n}\n";
    const std::vector<NamedPiece> pieces = {
        piece(9, 4, NameKind::Word, 7),
        piece(14, 4, NameKind::Word, 20),
        piece(24, 3, NameKind::Action, 9),
        piece(28, 2, NameKind::Variable, 3),
    };
    EXPECT_EQ(markup(listing, pieces),
              "<pre class=\"listing\">"
              "<span id=\"L1\">if (said(<a href=\"../words.html#w7\">look</a>,"
              "<a href=\"../words.html#w20\">door</a>)) {\n</span>"
              "<span id=\"L2\">\t<a href=\"../actions.html#a9\">foo</a>(<a href=\"../variables.html#v3\">v3</a>);\n"
              "</span>"
              "<span id=\"L3\">}\n</span></pre>\n");
}

TEST(ListingMarkup, APieceHoldingALineFeedIsLinkedOnBothLines)
{
    // WORDS.BIN may hold any byte but 0 in a word, a line feed too.
    const std::string listing = "said(a\nb,x)\n";
    EXPECT_EQ(markup(listing, {piece(5, 3, NameKind::Word, 1)}),
              "<pre class=\"listing\"><span id=\"L1\">said(<a href=\"../words.html#w1\">a\n</a></span>"
              "<span id=\"L2\"><a href=\"../words.html#w1\">b</a>,x)\n</span></pre>\n");
}

TEST(ListingMarkup, PiecesThatOverlapOrAreEmptyStayText)
{
    const std::string listing = "said(ab,cd)\n";
    const std::vector<NamedPiece> pieces = {
        piece(5, 4, NameKind::Word, 1),  // "ab,c"
        piece(8, 2, NameKind::Word, 2),  // overlaps the first
        piece(10, 0, NameKind::Word, 3),
    };
    const std::string out = markup(listing, pieces);
    EXPECT_EQ(out, "<pre class=\"listing\"><span id=\"L1\">said(<a href=\"../words.html#w1\">ab,c</a>d)\n"
                   "</span></pre>\n");
}

TEST(ListingMarkup, TextComesBackByteForByte)
{
    const std::string listing = std::string("; <b>&\"\x01\xE9\xC3\xA9\r\n", 13) + "\n" + "x";
    const std::string out = markup(listing, {piece(2, 3, NameKind::Variable, 1)});
    EXPECT_EQ(decodeHtmlText(listingMarkup(out)), listing);
    EXPECT_NE(out.find("<span id=\"L3\">x</span></pre>"), std::string::npos) << out;
}

}  // namespace
