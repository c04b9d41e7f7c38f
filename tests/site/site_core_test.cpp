// The whole site built in memory from the sample disk and from damaged
// images: which files it writes, what the index reaches, what the cross
// references answer, how names are escaped, how a failed write stops it,
// and the page of differences from an older image.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "assembler/assemble.h"
#include "assembler/listing_names.h"
#include "lister/definitions/definitions.h"
#include "lister/listing_out.h"
#include "lister/room.h"
#include "packer/pack.h"
#include "sample/image_builder.h"
#include "sample/sample_disk.h"
#include "site/site.h"
#include "tests/packer/repack_check.h"
#include "tests/site/page_text.h"

namespace {

using Pages = std::map<std::string, std::string>;

// GAMEDEFS and any file it asks for are looked up in SAMPLE_DIR, because the callback puts that
// folder before each path. The tables come back by value, so a test can rename entries in its own
// copy without touching another test's.
NameTables sampleNames()
{
    NameTables names;
    // Cleared before loading, so an entry that GAMEDEFS leaves out holds the cleared state and not
    // whatever the memory held.
    clearNameTables(names);
    std::string errors;
    DefinitionsContext context{names, errors, [](const std::string& path) {
                                   return loadFile((std::string(SAMPLE_DIR) + "/" + path).c_str());
                               }};
    loadDefinitions("GAMEDEFS", context);
    // An EXPECT and not an ASSERT: ASSERT returns without a value, which only compiles in a
    // function returning void.
    EXPECT_EQ(errors, "");
    return names;
}

// What one run of buildSite left behind: its own result, and the bytes handed to the sink by path.
// framesAsked gets one entry for each call of the player, in call order, and stays empty when the
// site is built without one.
struct BuiltSite {
    SiteResult result;
    Pages files;
    std::vector<uint32_t> framesAsked;  // of the player, sound by sound
};

// Runs buildSite with a sink that keeps files in memory and reports success by returning 0. The
// sink and the player both capture the local `site` by reference, so they may only be called while
// buildSite runs. The image is a parameter by value, so its bytes live as long as the call that
// reads them.
BuiltSite build(std::vector<uint8_t> image, const NameTables& names, bool withPlayer)
{
    BuiltSite site;
    SiteSink memory{[&](const std::string& path, std::string_view bytes) {
        // Checked before the assignment below, which would replace the earlier bytes: the map
        // alone could not show that a path was written twice.
        EXPECT_EQ(site.files.count(path), 0u) << path << " written twice";
        site.files[path] = std::string(bytes);
        return 0;
    }};
    // Stays without a target when withPlayer is false. That is how the tests ask for a site with
    // no WAV files, whose index plays the sounds by script.
    VgmPlayer silence;
    if (withPlayer) {
        // Stands in for a real player: it notes how many frames were asked for and returns just
        // that many zero samples, so lengths can be checked without making any sound.
        silence = [&](std::span<const uint8_t>, uint32_t frames) {
            site.framesAsked.push_back(frames);
            return VgmPlayback{std::vector<int16_t>(frames), ""};
        };
    }
    // The inputs hold only a span into this vector, so it has to stay alive until buildSite has
    // returned.
    const std::vector<uint8_t> gd3Info = sampleGd3Info();
    site.result = buildSite({"sample.img", image, names, "", std::span<const uint8_t>(gd3Info), silence}, memory);
    return site;
}

// The text of the line of a room page's listing that holds `text`, as a
// link target "rooms/RM.n.html#Ln".
std::string lineLink(const Pages& files, int room, std::string_view text)
{
    // The listing is decoded first, so callers give the text as a reader sees it, such as "a &&
    // b", and not its escaped form. Only the first line holding the text is found, so callers need
    // a text that is distinct enough. A text that is missing gives a string no page links to,
    // which makes the caller's check fail and name the page.
    const std::string page = "rooms/RM." + std::to_string(room) + ".html";
    const std::string listing = decodeHtmlText(listingMarkup(files.at(page)));
    const size_t at = listing.find(text);
    if (at == std::string::npos) {
        return "(not in " + page + ")";
    }
    // Lines count from 1: a text with two newlines before it is on the third line, so the link
    // ends in "#L3".
    const size_t line = 1 + static_cast<size_t>(std::count(listing.begin(), listing.begin() + at, '\n'));
    return page + "#L" + std::to_string(line);
}

// Building the whole site is the slow part, so it is done once for the suite and shared. The
// pointers are to const because the tests of this fixture must not change what the others read; a
// test that needs other names or another image builds its own site under a plain TEST.
class SampleSite : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The names come first, since the build on the next line reads them.
        names = new NameTables(sampleNames());
        site = new BuiltSite(build(sampleDiskImage(sampleGame()), *names, true));
    }
    static void TearDownTestSuite()
    {
        delete site;
        delete names;
    }
    // Pointers and not objects, so that nothing is loaded or built before main: gtest calls
    // SetUpTestSuite just before the first test of the suite runs.
    static const NameTables* names;
    static const BuiltSite* site;
};

const NameTables* SampleSite::names = nullptr;
const BuiltSite* SampleSite::site = nullptr;

// Everything the sample game uses, by the numbers sample/sample_game.cpp
// gives it: a row each on its overview page, and a page of its own.
struct Entries {
    // The overview page at the root of the site, which holds one row for each number.
    std::string page;
    // Ends with its slash, as entryPage joins the parts without adding one.
    std::string folder;
    // Starts both the row's anchor on the overview page and the file name of the entry's own page,
    // so action 67 is "actions.html#a67" and "actions/a67.html".
    char prefix;
    std::vector<int> numbers;
};

const std::vector<Entries>& sampleEntries()
{
    // The numbers may be written in hexadecimal here, but the site's paths and anchors use
    // decimal: 0x99 stands for "words/w153.html" and 0xc8 for "words/w200.html". A number added to
    // the sample game has to be added here too, or WritesEveryPageAndFile finds a page it did not
    // expect.
    static const std::vector<Entries> entries = {
        {"words.html", "words/", 'w', {2, 7, 10, 11, 12, 13, 14, 15, 16, 20, 21, 22, 23, 24, 25, 26, 30, 31, 32, 33,
                                       40, 41, 42, 0x99, 0xc8, 250}},
        {"variables.html", "variables/", 'v', {1, 5, 7, 9, 12, 20}},
        {"objects.html", "objects/", 'o', {2, 3, 4, 9}},
        {"actions.html", "actions/", 'a', {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 67}},
    };
    return entries;
}

std::string entryPage(const Entries& entries, int number)
{
    // Adding the char to the folder string appends it as a letter, so variable 12 gives
    // "variables/v12.html".
    return entries.folder + entries.prefix + std::to_string(number) + ".html";
}

TEST_F(SampleSite, WritesEveryPageAndFile)
{
    EXPECT_TRUE(site->result.diskComplete);
    EXPECT_TRUE(site->result.everySoundConverted);
    EXPECT_EQ(site->result.messages, "");
    EXPECT_EQ(site->result.writeError, 0);
    // The whole set of paths is compared, so an extra file fails as surely as a lacking one. The
    // sample makes 93: these 11, 49 entry pages (26 words, 6 variables, 4 objects, 13 actions), 3
    // files for each of 3 rooms, and 3 for each of 8 sounds.
    std::set<std::string> expected = {"style.css", "index.html", "search.html", "search-index.js", "words.html",
                                      "variables.html", "objects.html", "actions.html", "files/WORDS.BIN",
                                      "files/VIEW.0", "files/VIEW.1"};
    for (const Entries& entries : sampleEntries()) {
        for (int number : entries.numbers) {
            expected.insert(entryPage(entries, number));
        }
    }
    for (int room = 0; room < 3; ++room) {
        for (const char* name : {"rooms/RM.%d.html", "files/RM.%d", "files/PIC.%d"}) {
            char path[32];
            std::snprintf(path, sizeof path, name, room);
            expected.insert(path);
        }
    }
    for (int sound = 1; sound <= 8; ++sound) {
        for (const char* name : {"files/SND.%d", "sounds/SND.%d.vgm", "sounds/SND.%d.wav"}) {
            char path[32];
            std::snprintf(path, sizeof path, name, sound);
            expected.insert(path);
        }
    }
    std::set<std::string> written;
    for (const auto& [path, bytes] : site->files) {
        written.insert(path);
    }
    EXPECT_EQ(written, expected);
}

// Everything the sample game uses must be a link from the index to a page,
// an anchor on that page that links its own page.
TEST_F(SampleSite, ReachesEveryRoomWordNameAndSoundInTwoClicksFromTheIndex)
{
    // Rooms and sounds must be one click away, linked from the index itself. Words, variables,
    // objects and actions take two: the index links the overview page, and that page links the
    // entry's own.
    const std::string& index = site->files.at("index.html");
    const std::vector<std::string> indexLinks = linkTargets(index);
    auto linked = [&](const std::string& target) {
        return std::find(indexLinks.begin(), indexLinks.end(), target) != indexLinks.end();
    };
    for (int room = 0; room < 3; ++room) {
        EXPECT_TRUE(linked("rooms/RM." + std::to_string(room) + ".html")) << room;
    }
    for (int sound = 1; sound <= 8; ++sound) {
        EXPECT_TRUE(linked("sounds/SND." + std::to_string(sound) + ".wav")) << sound;
    }
    for (const Entries& page : sampleEntries()) {
        EXPECT_TRUE(linked(page.page)) << page.page;
        const std::string& overview = site->files.at(page.page);
        const std::set<std::string> ids = anchors(overview);
        const std::vector<std::string> links = linkTargets(overview);
        for (int number : page.numbers) {
            // The anchor is asked for besides the link because other pages link straight to a row,
            // as the alphabet table on the words page does with "#w10".
            EXPECT_EQ(ids.count(page.prefix + std::to_string(number)), 1u) << page.page << " " << number;
            EXPECT_NE(std::find(links.begin(), links.end(), entryPage(page, number)), links.end())
                << page.page << " " << number;
        }
    }
}

TEST_F(SampleSite, CrossReferencesTellWhereAVariableIsTestedAndSet)
{
    // The expected links are worked out from the listings by lineLink and not written as line
    // numbers, so an edit to the sample's scripts that moves lines does not break the test. The
    // page lies in a folder of its own, hence the "../" before each target.
    const std::string& visits = site->files.at("variables/v12.html");
    // visits is tested in the courtyard's Idle script and in the chapel's.
    for (const std::string& line : {lineLink(site->files, 0, "if (visits==0)"),
                                    lineLink(site->files, 1, "if (visits!=1)")}) {
        EXPECT_NE(visits.find("href=\"../" + line + "\""), std::string::npos) << line;
    }
    // These two headings are found first because their positions serve as starting points below:
    // searching from a heading shows that the line's link comes after it, and not merely somewhere
    // on the page.
    const size_t set = visits.find("Passed to <a href=\"../actions/a1.html\">set</a>");
    const size_t copy = visits.find("Passed to <a href=\"../actions/a6.html\">copy</a>");
    ASSERT_NE(set, std::string::npos);
    ASSERT_NE(copy, std::string::npos);
    EXPECT_NE(visits.find("href=\"../" + lineLink(site->files, 0, "set(visits,1);") + "\"", set),
              std::string::npos);
    EXPECT_NE(visits.find("href=\"../" + lineLink(site->files, 1, "copy(v20,visits);") + "\"", copy),
              std::string::npos);
    // The overview counts the lines: two tests, and three lines that pass it.
    EXPECT_NE(site->files.at("variables.html").find("<a href=\"variables/v12.html\">visits</a></th><td class=\"number\">12</td>"
                                                    "<td class=\"number\">2</td>"),
              std::string::npos);

    // The same check for an object and an action. The action has two lines in different rooms, so
    // its page must gather uses from more than one room.
    const std::string& coin = site->files.at("objects/o4.html");
    EXPECT_NE(coin.find("href=\"../" + lineLink(site->files, 1, "get(coin);") + "\""), std::string::npos);
    const std::string& addscore = site->files.at("actions/a67.html");
    EXPECT_NE(addscore.find("href=\"../" + lineLink(site->files, 0, "addscore(5);") + "\""), std::string::npos);
    EXPECT_NE(addscore.find("href=\"../" + lineLink(site->files, 1, "addscore(10);") + "\""), std::string::npos);
}

TEST_F(SampleSite, WordsPageListsSynonymsAndTheLinesThatTestThem)
{
    const std::string& words = site->files.at("words.html");
    const size_t take = words.find("<tr id=\"w10\">");
    ASSERT_NE(take, std::string::npos);
    // Cuts out the one table row, so the comparison below covers every cell exactly: the code in
    // decimal and hexadecimal, the synonyms with the first one strong, and the count. The two
    // lines counted are the tests of take with lamp and with coin.
    const std::string_view row = std::string_view(words).substr(take, words.find("</tr>", take) - take);
    EXPECT_EQ(row, "<tr id=\"w10\"><th scope=\"row\">10</th><td>0x0A</td><td><strong>take</strong>, get, grab</td>"
                   "<td class=\"number\"><a href=\"words/w10.html\">2 lines</a></td>");
    const std::string& code = site->files.at("words/w10.html");
    EXPECT_NE(code.find("<strong>take</strong>, get, grab"), std::string::npos);
    EXPECT_NE(code.find("../" + lineLink(site->files, 0, "said(take,lamp)")), std::string::npos);
    EXPECT_NE(code.find("../" + lineLink(site->files, 1, "said(take,coin)")), std::string::npos);
    // Each line with its text, as on the other cross-reference pages.
    EXPECT_NE(code.find("<code>if (said(take,lamp) &amp;&amp; lamp_lit==0) {</code>"), std::string::npos);
    EXPECT_NE(code.find("<code>if (said(take,coin)) {</code>"), std::string::npos);
    // And every word by the alphabet, each linked to its code's row.
    const std::string alphabet = words.substr(words.find("id=\"alphabet\""));
    // Each word has to be found further on than the one before it, which proves the alphabetical
    // order. The search starts at the alphabet's own heading, so the synonyms in the table by code
    // do not count.
    size_t last = 0;
    for (const char* word : {"close", "drop", "get", "grab", "open", "take"}) {
        const size_t at = alphabet.find("<th scope=\"row\">" + std::string(word) + "</th>");
        ASSERT_NE(at, std::string::npos) << word;
        EXPECT_GT(at, last) << word;
        last = at;
    }
    EXPECT_NE(words.find("<tr><th scope=\"row\">grab</th><td class=\"number\"><a href=\"#w10\">10</a></td></tr>"),
              std::string::npos);
}

TEST_F(SampleSite, FaultLinesStandOutAndTheIndexCountsThem)
{
    // The marks are checked against the text itself: readsAsFault decides from a line's words
    // whether it tells of a fault, and markedLines says whether the page marked it. The two must
    // agree on each line, so a plain line that is marked fails just like a fault that is not.
    const std::string& index = site->files.at("index.html");
    size_t faultsOnDisk = 0;
    for (int room = 0; room < 3; ++room) {
        SCOPED_TRACE(room);
        const std::string page = site->files.at("rooms/RM." + std::to_string(room) + ".html");
        size_t faults = 0;
        size_t firstFault = 0;
        const auto lines = markedLines(page);
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].second, readsAsFault(lines[i].first)) << lines[i].first;
            // The count goes up only for a marked line, and only the first one sets firstFault.
            // Marked lines at indexes 4 and 9 leave faults at 2 and firstFault at 5, since links
            // count lines from 1.
            if (lines[i].second && faults++ == 0) {
                firstFault = i + 1;
            }
        }
        faultsOnDisk += faults;
        const std::string row = "<a href=\"rooms/RM." + std::to_string(room) + ".html\">RM." + std::to_string(room);
        const size_t at = index.find(row);
        ASSERT_NE(at, std::string::npos);
        const std::string_view cells = std::string_view(index).substr(at, index.find("</tr>", at) - at);
        // A room without faults has a bare 0 in its row, as there is no line to lead to; otherwise
        // the count is a link to the first faulty line.
        if (faults == 0) {
            EXPECT_NE(cells.find("<td class=\"number\">0</td>"), std::string::npos) << cells;
        } else {
            EXPECT_NE(cells.find("RM." + std::to_string(room) + ".html#L" + std::to_string(firstFault) + "\">" +
                                 std::to_string(faults) + "</a>"),
                      std::string::npos)
                << cells;
        }
    }
    // Pins the total, because the loop above would also accept a sample in which no line read as a
    // fault.
    EXPECT_EQ(faultsOnDisk, 4u);  // the cellar's, as its golden listing shows
}

// The index heads with the game as GD3.inf names it and names each room by
// its first message beside RM.n; each room page leads to the rooms before
// and after it.
TEST_F(SampleSite, TheIndexNamesTheGameAndEachRoomAndRoomsLeadToTheirNeighbours)
{
    const std::string& index = site->files.at("index.html");
    EXPECT_NE(index.find("<dl class=\"tag\">\n<dt>Game</dt><dd>Peeler's Keep (sample game)</dd>\n"), std::string::npos);
    EXPECT_NE(index.find("<dt>Author</dt><dd>The disk peeler kit</dd>"), std::string::npos);
    EXPECT_LT(index.find("<dl class=\"tag\">"), index.find("<h2"));
    // The courtyard's first message, cut short, in its row.
    const size_t row = index.find("<a href=\"rooms/RM.0.html\">RM.0</a>");
    ASSERT_NE(row, std::string::npos);
    // Taken up to the end of the cell and compared whole, so the exact place of the cut counts.
    // The line break shows as a backslash and an n, as in the listings, and the cut as one
    // ellipsis character.
    EXPECT_EQ(index.substr(row, index.find("</td>", row) - row),
              "<a href=\"rooms/RM.0.html\">RM.0</a></th><td>You stand in a cold courtyard.\\nA gate leads\u2026");

    const std::string previous = "<a href=\"../rooms/RM.0.html\">\u2190 RM.0</a>";
    const std::string next = "<a href=\"../rooms/RM.2.html\">RM.2 \u2192</a>";
    const std::string& chapel = site->files.at("rooms/RM.1.html");
    EXPECT_NE(chapel.find("<nav aria-label=\"Rooms\" class=\"neighbours\">" + previous + " " + next + "</nav>"),
              std::string::npos);
    // The first room has none before it and the last none after it, so the arrow must be absent
    // from the entire page and not just lack a link.
    EXPECT_EQ(site->files.at("rooms/RM.0.html").find("\u2190"), std::string::npos);
    EXPECT_EQ(site->files.at("rooms/RM.2.html").find("\u2192"), std::string::npos);
}

// The message area split at its zero bytes, as the sample game wrote it.
std::vector<std::pair<size_t, std::string>> areaMessages(const std::vector<uint8_t>& area)
{
    std::vector<std::pair<size_t, std::string>> messages;
    // Each message is kept with its byte offset, which is what the row ids use. The bytes "Hi", 0,
    // "A", 0 give "Hi" at 0 and "A" at 3, and two zeros in a row give an empty message. If the
    // last zero is absent, the rest of the area is taken as a message and start then passes the
    // size, which ends the loop.
    for (size_t start = 0; start < area.size();) {
        const auto zero = std::find(area.begin() + static_cast<std::ptrdiff_t>(start), area.end(), 0);
        messages.emplace_back(start, std::string(area.begin() + static_cast<std::ptrdiff_t>(start), zero));
        start = static_cast<size_t>(zero - area.begin()) + 1;
    }
    return messages;
}

TEST_F(SampleSite, RoomPagesTableEveryMessageWithTheLinesThatPrintIt)
{
    size_t unprinted = 0;
    for (const SampleRoom& room : sampleGame().rooms) {
        SCOPED_TRACE(room.number);
        const std::string& page = site->files.at("rooms/RM." + std::to_string(room.number) + ".html");
        const std::string listing = decodeHtmlText(listingMarkup(page));
        const auto messages = areaMessages(room.room.messages);
        size_t rows = 0;
        // Counts the rows, going on one character past each find so the same row is not found
        // again. With the count equal to the number of messages, and each message looked up below,
        // there can be no row too many.
        for (size_t at = page.find("<tr id=\"m"); at != std::string::npos; at = page.find("<tr id=\"m", at + 1)) {
            ++rows;
        }
        EXPECT_EQ(rows, messages.size());
        for (const auto& [offset, text] : messages) {
            // A carriage return in the stored message is shown as the two characters backslash and
            // n, so the text is put in that form before it is looked for.
            std::string shown;
            for (char c : text) {
                shown += c == '\r' ? std::string("\\n") : std::string(1, c);
            }
            const size_t at = page.find("<tr id=\"m" + std::to_string(offset) + "\">");
            ASSERT_NE(at, std::string::npos) << offset;
            const std::string row = page.substr(at, page.find("</tr>", at) - at);
            EXPECT_NE(decodeHtmlText(row).find(shown), std::string::npos) << row;
            // With both quote marks, a message that is merely a part of a longer one is not
            // mistaken for it: "lo" in quotes does not occur in "Hello" in quotes.
            const std::string quoted = "\"" + shown + "\"";
            if (listing.find(quoted) == std::string::npos) {
                ++unprinted;
                EXPECT_NE(row.find("no line prints it"), std::string::npos) << row;
            } else {
                // The table stands on the same page as the listing, so only the part of the link
                // after the page's name is used.
                const std::string line = lineLink(site->files, room.number, quoted);
                EXPECT_NE(row.find("href=\"#" + line.substr(line.find('#') + 1) + "\""), std::string::npos) << row;
            }
        }
    }
    // Keeps the sample such that the other branch is the one exercised here; messages that no line
    // prints have their own test, RoomMessages.
    EXPECT_EQ(unprinted, 0u) << "every message of the sample is printed";
}

// A room whose action area prints its first message, and from inside it,
// and never its second: the leftover is tabled all the same, and so is the
// place inside the first, each with what prints it.
TEST(RoomMessages, UnprintedMessagesAndPlacesInsideOthersAreTabled)
{
    // The message area is "Hello", 0, "Left", 0. That puts "Hello" at offset 0, its "lo" at 3 and
    // "Left" at 6, which are the row ids looked up below. The script prints 0 and 3 only.
    NameTables names = sampleNames();
    ImageBuilder disk;
    disk.placeDictionary(0x600, {{"look", 1, 0, 10}}, WordsForm::Plain);
    // print(0) print(3); posn test calling them; return.
    disk.placeRoom(0, Place{20},
                   {{0, 0, 0, 0, 3, 0, 0xff}, {1, 2, 3, 4, 0xfe, 0, 0, 0xff}, {0xff}, {'H', 'e', 'l', 'l', 'o', 0,
                                                                                      'L', 'e', 'f', 't', 0}},
                   std::vector<uint8_t>{0xff});
    BuiltSite site = build(disk.bytes(), names, false);
    const std::string& page = site.files.at("rooms/RM.0.html");
    // Gives an empty string when there is no such row, so the checks below fail with a message and
    // do not throw.
    auto row = [&](size_t offset) {
        const size_t at = page.find("<tr id=\"m" + std::to_string(offset) + "\">");
        return at == std::string::npos ? std::string() : page.substr(at, page.find("</tr>", at) - at);
    };
    EXPECT_NE(row(0).find("<code>Hello</code>"), std::string::npos) << row(0);
    auto printedAt = [&](const std::string& text) {
        const std::string link = lineLink(site.files, 0, text);
        return "href=\"" + link.substr(link.find('#')) + "\"";
    };
    EXPECT_NE(row(0).find(printedAt("print(\"Hello\");")), std::string::npos) << row(0);
    EXPECT_NE(row(3).find("<code>lo</code> <span class=\"quiet\">from inside another message</span>"),
              std::string::npos)
        << row(3);
    EXPECT_NE(row(3).find(printedAt("print(\"lo\");")), std::string::npos) << row(3);
    EXPECT_NE(row(6).find("<code>Left</code>"), std::string::npos) << row(6);
    EXPECT_NE(row(6).find("no line prints it"), std::string::npos) << row(6);
    // The area holds two messages; the place inside the first is none of its own.
    EXPECT_NE(page.find("<a href=\"#messages\">2 messages</a>"), std::string::npos);
    // The listing links each printed message to its row.
    EXPECT_NE(listingMarkup(page).find("<a href=\"#m3\">&quot;lo&quot;</a>"), std::string::npos) << page;
}

TEST_F(SampleSite, PlaysEachSoundOnceOrItsLoopTwice)
{
    // SND.1 and SND.7 loop; a sound's samples are its ticks plus one, as in
    // sample_road_test.
    const uint64_t ticks[] = {12, 11, 6, 3, 10, 12, 10, 10};
    // An ASSERT, since the loop below indexes all eight entries.
    ASSERT_EQ(site->framesAsked.size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        // The division drops its fraction before the doubling, and the order matters. SND.1 has 12
        // ticks: 13 * 7569408 / 3125 is 31488, and twice that is 62976, while doubling first would
        // give 62977. The product needs the 64-bit type, as 13 * 7569408 is already close to 100
        // million and longer sounds would soon pass 32 bits.
        const uint64_t once = (ticks[i] + 1) * 7569408 / 3125;
        const bool loops = i == 0 || i == 6;
        EXPECT_EQ(site->framesAsked[i], loops ? 2 * once : once) << "SND." << i + 1;
    }
}

// Without a WAV player the index plays each VGM file itself: every row's
// player holds the VGM file byte for byte, and the script is written once.
TEST(SiteWithoutPlayer, HoldsEachVgmFileForThePagesOwnPlayer)
{
    const NameTables names = sampleNames();
    BuiltSite site = build(sampleDiskImage(sampleGame()), names, false);
    for (const auto& [path, bytes] : site.files) {
        EXPECT_FALSE(path.ends_with(".wav")) << path;
    }
    const std::string& index = site.files.at("index.html");
    EXPECT_EQ(index.find("<audio"), std::string::npos);
    const std::vector<std::string> links = linkTargets(index);
    EXPECT_NE(std::find(links.begin(), links.end(), "sounds/SND.1.vgm"), links.end());
    // Exactly one link to the script, however many players the page holds.
    EXPECT_EQ(std::count(links.begin(), links.end(), "player.js"), 1);
    ASSERT_EQ(site.files.count("player.js"), 1u);
    EXPECT_NE(site.files.at("player.js").find("soundPlayer"), std::string::npos);
    const std::map<std::string, std::vector<uint8_t>> sounds = playerSounds(index);
    ASSERT_EQ(sounds.size(), 8u);
    for (int sound = 1; sound <= 8; ++sound) {
        const std::string name = "SND." + std::to_string(sound);
        ASSERT_EQ(sounds.count(name), 1u) << name;
        const std::string& vgm = site.files.at("sounds/" + name + ".vgm");
        // The sink kept the file as a string and the player's copy comes as a vector, so one is
        // converted to compare them byte for byte.
        EXPECT_EQ(std::string(sounds.at(name).begin(), sounds.at(name).end()), vgm) << name;
    }
}

TEST_F(SampleSite, WithAWavPlayerWritesNoScript)
{
    EXPECT_EQ(site->files.count("player.js"), 0u);
    EXPECT_EQ(site->files.at("index.html").find("sound-player"), std::string::npos);
}

TEST(SiteNames, MarkupInGamedefsNamesShowsAsText)
{
    NameTables names = sampleNames();
    // The numbers are ones the sample uses, so the names reach the pages: 12 is visits, 4 is coin
    // and 6 is copy.
    names.varNames[12] = "<b>";
    names.objectNames[4] = "\"&";
    names.actions[6].name = "</pre><i>";
    BuiltSite site = build(sampleDiskImage(sampleGame()), names, false);
    for (const auto& [path, page] : site.files) {
        // Only HTML has to be escaped this way; the extracted files, sounds and scripts follow
        // other rules.
        if (!path.ends_with(".html")) {
            continue;
        }
        // These checks rely on the site's own markup having no b or i elements, and no attribute
        // value that opens with an escaped character. A page that came to use one would fail here
        // though its names were escaped properly.
        EXPECT_EQ(page.find("<b>"), std::string::npos) << path;
        EXPECT_EQ(page.find("<i>"), std::string::npos) << path;
        EXPECT_EQ(page.find("\"&"), std::string::npos) << path;
    }
    EXPECT_NE(site.files.at("variables.html").find("&lt;b&gt;"), std::string::npos);
    EXPECT_NE(site.files.at("objects.html").find("&quot;&amp;"), std::string::npos);
    const std::string chapel = decodeHtmlText(listingMarkup(site.files.at("rooms/RM.1.html")));
    // The chapel's line copy(v20,visits); with both names replaced. Decoding gives back the very
    // characters of the names, so they were escaped once and not twice.
    EXPECT_NE(chapel.find("</pre><i>(v20,<b>);"), std::string::npos) << chapel;
    EXPECT_NE(chapel.find("get(\"&);"), std::string::npos) << chapel;
}

// An image is often given by a path that will not last, a staging folder
// of a script for one: the pages name it by its file name.
TEST(SiteImageName, IsTheImagesFileNameWithoutItsFolders)
{
    const NameTables names = sampleNames();
    std::vector<uint8_t> image = sampleDiskImage(sampleGame());
    Pages files;
    // Has its own sink because build() gives every image the same plain name, while this test
    // needs one with folders.
    SiteSink memory{[&](const std::string& path, std::string_view bytes) {
        files[path] = std::string(bytes);
        return 0;
    }};
    buildSite({"/home/someone/out.new/sample.img", image, names, "", std::nullopt, {}}, memory);
    const std::string& index = files.at("index.html");
    EXPECT_NE(index.find("<h1>Disk image sample.img</h1>"), std::string::npos) << index;
    EXPECT_EQ(index.find("out.new"), std::string::npos) << index;
}

TEST(DamagedImage, WithoutADictionaryTheSiteStillSaysWhy)
{
    const NameTables names = sampleNames();
    // Zeros throughout, so no dictionary can be found. The index must still be written and carry
    // the same message the caller gets, with no rooms or extracted files beside it.
    BuiltSite site = build(std::vector<uint8_t>(8000, 0), names, false);
    EXPECT_FALSE(site.result.diskComplete);
    EXPECT_EQ(site.result.messages, "Cannot find dictionary data.\n");
    EXPECT_NE(site.files.at("index.html").find("<pre>Cannot find dictionary data.\n</pre>"), std::string::npos);
    for (const auto& [path, bytes] : site.files) {
        EXPECT_FALSE(path.starts_with("files/") || path.starts_with("rooms/")) << path;
    }
}

// sndtovgm refuses a sound whose waits a VGM header cannot count; the site
// makes no VGM of it either, and says the site is not whole.
TEST(DamagedSound, TooLongForAVgmHeaderGetsNoVgmAndFailsTheSite)
{
    std::vector<uint8_t> pastSampleCount;
    // By the ratio of frames to ticks in PlaysEachSoundOnceOrItsLoopTwice, these 1,778,000 ticks
    // make about 4,306.7 million samples, against 4,295.0 million for 2^32. The margin is small:
    // some 6,981 waits are needed, so the count cannot be cut much.
    for (int i = 0; i < 7000; ++i) {  // 7000 waits of 254 ticks: more than 2^32 samples
        pastSampleCount.insert(pastSampleCount.end(), {0, 254});
    }
    pastSampleCount.insert(pastSampleCount.end(), {0, 0});
    const std::vector<uint8_t> stop = {0, 0};
    ImageBuilder disk;
    disk.placeDictionary(0x600, {{"look", 1, 0, 10}}, WordsForm::Plain);
    // The block's other three sounds just stop. They show that one refused sound does not keep the
    // rest from being converted: SND.2 still gets its VGM file.
    disk.placeSoundBlock(90, Place{40}, {{pastSampleCount, stop, stop, stop}});

    BuiltSite site = build(disk.bytes(), sampleNames(), false);
    // The disk itself was read in full, so this flag stays true; only the one for sounds tells of
    // the failure.
    EXPECT_TRUE(site.result.diskComplete);
    EXPECT_FALSE(site.result.everySoundConverted);
    EXPECT_NE(site.result.messages.find("SND.1: the waits add up to "), std::string::npos)
        << site.result.messages;
    EXPECT_EQ(site.files.count("sounds/SND.1.vgm"), 0u);
    EXPECT_EQ(site.files.count("sounds/SND.2.vgm"), 1u);
}

TEST(FailedWrite, StopsTheSiteAtTheFileThatFailed)
{
    const NameTables names = sampleNames();
    const std::vector<uint8_t> gd3Info = sampleGd3Info();
    std::vector<uint8_t> image = sampleDiskImage(sampleGame());
    std::vector<std::string> tried;
    // Keeps no bytes, only the order of the paths tried, and reports a full disk for one file in
    // the middle of the site. As the last path tried is the one that failed, nothing was attempted
    // after it.
    SiteSink full{[&](const std::string& path, std::string_view) {
        tried.push_back(path);
        return path == "rooms/RM.1.html" ? ENOSPC : 0;
    }};
    SiteResult result = buildSite({"sample.img", image, names, "", std::span<const uint8_t>(gd3Info), {}}, full);
    EXPECT_EQ(result.failedPath, "rooms/RM.1.html");
    EXPECT_EQ(result.writeError, ENOSPC);
    EXPECT_EQ(tried.back(), "rooms/RM.1.html");
}

// The site of `newImage` with the page of its differences from `oldImage`.
BuiltSite buildCompared(std::vector<uint8_t> oldImage, std::vector<uint8_t> newImage, const NameTables& names)
{
    // Like build(), but with no GD3 tag and no player. The older image is given a path with a
    // folder, so the tests can tell the page, which shows "old.img", from the messages, which
    // start with the path as given.
    BuiltSite site;
    SiteSink memory{[&](const std::string& path, std::string_view bytes) {
        site.files[path] = std::string(bytes);
        return 0;
    }};
    SiteInputs inputs{"new.img", newImage, names, "", std::nullopt, {}};
    inputs.compareWith = SiteInputs::OlderImage{"old/old.img", oldImage};
    site.result = buildSite(inputs, memory);
    return site;
}

// The sample with RM.1's listing's last message made longer, assembled by
// scriptasm's core with the names it was listed with and put back by
// Diskpacker's core: the demo's edit.
std::vector<uint8_t> withLongerMessage(const std::vector<uint8_t>& image, const NameTables& names,
                                       const std::string& oldMessage, const std::string& newMessage)
{
    // The edit goes all the way round: the room is taken off the image, listed, changed as text,
    // assembled again and packed. The listing and the assembling must use the same names and
    // words, or the text would not turn back into the same numbers and the page would show more
    // than the one change.
    const NamedFiles files = extractedFiles(image);
    std::string problems;
    const WordTable words = loadWords(files.at("WORDS.BIN"), problems);
    ListingOut out;
    listRoom(loadRoom(files.at("RM.1")).areas, words, names, out);
    finishListing(out);
    std::string listing = out.text;
    const size_t at = listing.find(oldMessage);
    // Prints the listing when the message is not there; the replace below would then throw, so the
    // image is never packed unchanged.
    EXPECT_NE(at, std::string::npos) << listing;
    listing.replace(at, oldMessage.size(), newMessage);
    const AssembledRoom room = assembleListing(
        std::span(reinterpret_cast<const uint8_t*>(listing.data()), listing.size()), listingTables(names, words));
    EXPECT_TRUE(room.errors.empty()) << errorReport("RM.1.txt", room);
    const PackResult packed = packImage("sample.img", "new.img", image, {{"RM.1", room.room}}, {{100, 199}});
    EXPECT_TRUE(packed.packed) << packed.errors;
    return packed.image;
}

// Each element of `page` that opens with `start`, up to its `end`.
std::vector<std::string> elements(const std::string& page, const std::string& start, const std::string& end)
{
    // A found piece starts with `start` and leaves out `end`. If `end` does not follow, the piece
    // runs to the end of the page.
    std::vector<std::string> found;
    for (size_t at = page.find(start); at != std::string::npos; at = page.find(start, at + 1)) {
        found.push_back(page.substr(at, page.find(end, at) - at));
    }
    return found;
}

TEST(ComparePage, AMessageMadeLongerIsTheOneChangeLinkedToItsLines)
{
    const NameTables names = sampleNames();
    const std::vector<uint8_t> image = sampleDiskImage(sampleGame());
    const std::string oldMessage = "Under the altar cloth: a coin!";
    // The new message starts with the old one, so looking for the old text alone would match both
    // lines. That is why the checks on the removed and added lines include the closing quote and
    // bracket.
    const std::string newMessage = oldMessage + " Beside it lies a silver key.";
    BuiltSite site = buildCompared(image, withLongerMessage(image, names, oldMessage, newMessage), names);
    EXPECT_TRUE(site.result.comparisonComplete);
    EXPECT_EQ(site.result.messages, "");
    const std::string& page = site.files.at("compare.html");

    const std::vector<std::string> sections = elements(page, "<section", "</section>");
    // One section means one changed file: a longer message in RM.1 must not make any other
    // resource count as different.
    ASSERT_EQ(sections.size(), 1u) << page;
    EXPECT_TRUE(sections[0].starts_with("<section id=\"file-RM.1\">\n<h2><a href=\"rooms/RM.1.html\">RM.1</a></h2>"))
        << sections[0];
    EXPECT_NE(page.find("Differences from old.img"), std::string::npos);

    // The newline belongs to the end mark, so a span closed in the middle of a line does not cut
    // the piece short.
    const std::vector<std::string> removed = elements(page, "<span class=\"removed\">", "</span>\n");
    const std::vector<std::string> added = elements(page, "<span class=\"added\">", "</span>\n");
    ASSERT_EQ(removed.size(), 1u) << page;
    ASSERT_EQ(added.size(), 1u) << page;
    EXPECT_NE(decodeHtmlText(removed[0]).find("-\t\t\tprint(\"" + oldMessage + "\");"), std::string::npos);
    EXPECT_NE(decodeHtmlText(added[0]).find("+\t\t\tprint(\"" + newMessage + "\");"), std::string::npos);

    // The added line leads to its line on the room page; the removed one to
    // its line in the older listing on this page, which holds the message.
    const std::vector<std::string> addedLinks = linkTargets(added[0]);
    ASSERT_EQ(addedLinks.size(), 1u) << added[0];
    EXPECT_EQ(addedLinks[0], lineLink(site.files, 1, newMessage));
    const std::vector<std::string> removedLinks = linkTargets(removed[0]);
    ASSERT_EQ(removedLinks.size(), 1u) << removed[0];
    ASSERT_TRUE(removedLinks[0].starts_with("#old-RM.1-L")) << removedLinks[0];
    // The link's target without its "#" is the id it leads to, so this finds the line in the older
    // listing that is held on the same page.
    const std::string oldLine = "<span id=\"" + removedLinks[0].substr(1) + "\">";
    const size_t oldLineAt = page.find(oldLine);
    ASSERT_NE(oldLineAt, std::string::npos) << page;
    EXPECT_NE(decodeHtmlText(page.substr(oldLineAt, page.find("</span>", oldLineAt) - oldLineAt)).find(oldMessage),
              std::string::npos);

    // The hunk's new range leads to its first line on the room page.
    const std::vector<std::string> hunks = elements(page, "<p class=\"hunk\">", "</p>");
    ASSERT_EQ(hunks.size(), 1u);
    const std::vector<std::string> hunkLinks = linkTargets(hunks[0]);
    // The old range comes first and leads into this page; the new range leads to the room page.
    ASSERT_EQ(hunkLinks.size(), 2u) << hunks[0];
    EXPECT_TRUE(hunkLinks[0].starts_with("#old-RM.1-L")) << hunks[0];
    EXPECT_TRUE(hunkLinks[1].starts_with("rooms/RM.1.html#L")) << hunks[0];

    // Every page's navigation leads to it.
    for (const auto& [path, bytes] : site.files) {
        if (path.ends_with(".html")) {
            const std::vector<std::string> links = linkTargets(bytes);
            // Pages in a folder, such as "rooms/RM.1.html", have to go up one level to reach it;
            // "index.html" does not.
            const std::string href = path.find('/') != std::string::npos ? "../compare.html" : "compare.html";
            EXPECT_NE(std::find(links.begin(), links.end(), href), links.end()) << path;
        }
    }
}

TEST(ComparePage, NoneWithoutAnOlderImageAndNothingWhenTheImagesAreTheSame)
{
    const NameTables names = sampleNames();
    const std::vector<uint8_t> image = sampleDiskImage(sampleGame());
    BuiltSite plain = build(image, names, false);
    EXPECT_EQ(plain.files.count("compare.html"), 0u);
    EXPECT_EQ(plain.files.at("index.html").find("compare.html"), std::string::npos);

    // With the same image on both sides the page is still written, since a comparison was asked
    // for, but it says so and has no section.
    BuiltSite same = buildCompared(image, image, names);
    EXPECT_TRUE(same.result.comparisonComplete);
    const std::string& page = same.files.at("compare.html");
    EXPECT_NE(page.find("The images hold the same resources"), std::string::npos);
    EXPECT_EQ(page.find("<section"), std::string::npos);
}

// An older image cut short: what Diskpeeler says of it stands on the page
// and in the messages, naming it, the site is not whole, and the rooms it
// lost are the new image's alone.
TEST(ComparePage, DamageInTheOlderImageIsSaidAndTheRestCompared)
{
    const NameTables names = sampleNames();
    const std::vector<uint8_t> image = sampleDiskImage(sampleGame());
    std::vector<uint8_t> cut = image;
    // Keeps 10,340 bytes: 20 whole sectors of 512 and 100 bytes of the next, so the cut falls
    // inside a sector.
    cut.resize(20 * 512 + 100);
    BuiltSite site = buildCompared(cut, image, names);
    // The two flags are separate: damage in the older image spoils only the comparison, while the
    // new image still counts as complete.
    EXPECT_FALSE(site.result.comparisonComplete);
    EXPECT_TRUE(site.result.diskComplete);
    ASSERT_TRUE(site.result.messages.starts_with("old/old.img: ")) << site.result.messages;
    const std::string& page = site.files.at("compare.html");
    // The first message is looked for in the decoded page, so the page and the caller are told the
    // same thing in the same words.
    const std::string firstLine = site.result.messages.substr(0, site.result.messages.find('\n'));
    EXPECT_NE(decodeHtmlText(page).find(firstLine), std::string::npos) << page;
    EXPECT_NE(page.find("<p>Only in new.img.</p>"), std::string::npos) << page;
}

}  // namespace
