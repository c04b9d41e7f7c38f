// HTML text from the disk's bytes: what is escaped, what stays, and that
// the text always comes back byte for byte; and the same text as a string
// of the search's script, where each byte written as a reference is the
// \u escape of the character the browser reads the reference as.

#include <gtest/gtest.h>

#include <numeric>
#include <random>
#include <span>
#include <utility>
#include <vector>
#include <string>

#include "site/base64.h"
#include "site/html.h"
#include "tests/site/page_text.h"

namespace {

struct EscapeCase {
    const char* name;
    std::string bytes;
    std::string html;
    std::string script;  // the JavaScript string literal
};

class HtmlText : public testing::TestWithParam<EscapeCase> {};

TEST_P(HtmlText, EscapesWhatHtmlCannotHoldAsItIs)
{
    const EscapeCase& c = GetParam();
    EXPECT_EQ(htmlText(c.bytes), c.html);
    EXPECT_EQ(decodeHtmlText(c.html), c.bytes);
    std::string literal;
    appendScriptString(literal, c.bytes);
    EXPECT_EQ(literal, c.script);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, HtmlText,
    testing::Values(
        EscapeCase{"markup", "a<b>&\"c'", "a&lt;b&gt;&amp;&quot;c'", R"("a\u003Cb>&\"c'")"},
        EscapeCase{"backslash", "a\\b", "a\\b", R"("a\\b")"},
        EscapeCase{"tab_and_line_feed", "\tx\n", "\tx\n", R"("\u0009x\u000A")"},
        EscapeCase{"carriage_return", "a\rb", "a&#x0D;b", R"("a\u000Db")"},
        EscapeCase{"controls", std::string("\x01\x1F\x7F", 3), "&#x01;&#x1F;&#x7F;", R"("\u0001\u001F\u007F")"},
        EscapeCase{"utf8_kept", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",
                   "\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\""},
        EscapeCase{"latin1_byte", "caf\xE9", "caf&#xE9;", R"("caf\u00E9")"},
        EscapeCase{"utf8_cut_short", "\xE2\x82", "&#xE2;&#x82;", R"("\u00E2\u201A")"},
        EscapeCase{"overlong_slash", "\xC0\xAF", "&#xC0;&#xAF;", R"("\u00C0\u00AF")"},
        EscapeCase{"surrogate", "\xED\xA0\x80", "&#xED;&#xA0;&#x80;", R"("\u00ED\u00A0\u20AC")"},
        EscapeCase{"c1_control_in_utf8", "\xC2\x85", "&#xC2;&#x85;", R"("\u00C2\u2026")"},
        EscapeCase{"noncharacter", "\xEF\xBF\xBE", "&#xEF;&#xBF;&#xBE;", R"("\u00EF\u00BF\u00BE")"},
        EscapeCase{"beyond_unicode", "\xF4\x90\x80\x80", "&#xF4;&#x90;&#x80;&#x80;", R"("\u00F4\u0090\u20AC\u20AC")"}),
    [](const testing::TestParamInfo<EscapeCase>& test) { return std::string(test.param.name); });

TEST(HtmlTextRoundTrip, AnyBytesComeBackWhole)
{
    std::mt19937 random(13);
    for (int round = 0; round < 2000; ++round) {
        std::string bytes(random() % 40, '\0');
        for (char& byte : bytes) {
            byte = static_cast<char>(random() % 2 ? random() & 0xFF : 0x80 | (random() & 0x3F));
        }
        ASSERT_EQ(decodeHtmlText(htmlText(bytes)), bytes) << "round " << round;
    }
}

TEST(HtmlPage, FrameLinksTheStyleSheetAndEveryTopPageFromItsFolder)
{
    std::string page;
    beginPage(page, "Room <1>", "../", false);
    endPage(page);
    EXPECT_NE(page.find("<title>Room &lt;1&gt;</title>"), std::string::npos);
    EXPECT_NE(page.find("<h1>Room &lt;1&gt;</h1>"), std::string::npos);
    EXPECT_NE(page.find("href=\"../style.css\""), std::string::npos);
    for (const char* top : {"index.html", "search.html", "words.html", "variables.html", "objects.html",
                            "actions.html"}) {
        EXPECT_NE(page.find(std::string("href=\"../") + top + "\""), std::string::npos) << top;
    }
    // And a search from the header opens the search page.
    EXPECT_NE(page.find("<form class=\"search\" role=\"search\" action=\"../search.html\">"), std::string::npos);
    EXPECT_EQ(page.find("compare.html"), std::string::npos);

    std::string compared;
    beginPage(compared, "Words", "", true);
    EXPECT_NE(compared.find("<a href=\"compare.html\">Differences</a>\n<form"), std::string::npos) << compared;
}

// The vectors of RFC 4648, and every byte value back through the test's
// own decoder.
TEST(Base64, EncodesAsRfc4648Says)
{
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [text, encoded] : vectors) {
        EXPECT_EQ(base64(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size())), encoded) << text;
    }
    std::vector<uint8_t> every(256);
    std::iota(every.begin(), every.end(), 0);
    EXPECT_EQ(decodeBase64(base64(every)), every);
}

}  // namespace
