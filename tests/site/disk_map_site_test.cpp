// The index's map of the disk: a block for each run of sectors that
// Diskpacker --map lists, as wide as its sectors, titled with its line and
// linked to its resource; a room's picture apart from it; both fillers of
// a full disk; the free space.

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

#include "packer/disk_map.h"
#include "sample/image_builder.h"
#include "sample/sample_disk.h"
#include "site/site.h"
#include "tests/site/page_text.h"

namespace {

using Bytes = std::vector<uint8_t>;

// One block of the map, parsed back from the index's HTML so that the tests judge the page itself.
// The sectors come from the block's flex-grow, its share of the bar's width, and the title is held
// decoded, ready to compare with the plain lines of --map.
struct MapBlock {
    std::string cssClass;
    std::string href;  // empty for a block that leads nowhere
    unsigned sectors = 0;
    std::string title;
};

std::map<std::string, std::string> siteOf(const Bytes& image)
{
    std::map<std::string, std::string> files;
    // Keeps each file in memory under its site path, so the tests need no output folder. The bytes
    // are copied because a view does not own them, and a path written twice would keep its last
    // bytes.
    SiteSink memory{[&](const std::string& path, std::string_view bytes) {
        files[path] = std::string(bytes);
        return 0;
    }};
    NameTables names;
    clearNameTables(names);
    Bytes copy = image;
    buildSite({"disk.img", copy, names, "", {}, {}, false, false, ""}, memory);
    return files;
}

// The blocks of the index's map, in page order.
std::vector<MapBlock> mapBlocks(const std::string& index)
{
    const size_t begin = index.find("<div class=\"disk-map\">");
    const size_t end = index.find("</div>", begin);
    EXPECT_NE(begin, std::string::npos) << "no map on the index";
    // ASSERT cannot be used in a function that returns a value, so a missing map only records a
    // failure above and must become an empty bar here: substr from npos would throw.
    const std::string bar = begin == std::string::npos ? "" : index.substr(begin, end - begin);
    // The \1 makes the closing tag match the opening a or span. The search passes over markup that
    // does not fit without any failure, so callers must check the number of blocks they get.
    static const std::regex block(
        R"re(<(a|span)(?: href="([^"]*)")? class="([^"]*)" style="flex-grow: (\d+)" title="([^"]*)">([^<]*)</\1>)re");
    std::vector<MapBlock> blocks;
    for (auto match = std::sregex_iterator(bar.begin(), bar.end(), block); match != std::sregex_iterator(); ++match) {
        const std::smatch& found = *match;
        EXPECT_EQ(found[5].str(), found[6].str()) << "a block's text is its title";
        // A span has no href, so its second group did not match and converts to an empty string.
        blocks.push_back({found[3], found[2], static_cast<unsigned>(std::stoul(found[4])), decodeHtmlText(found[5].str())});
    }
    return blocks;
}

// The lines of --map that name ranges: all but the first and those of the
// free and the offered space.
std::vector<std::string> rangeLines(const Bytes& image)
{
    const MapResult map = mapImage("disk.img", image);
    EXPECT_TRUE(map.read) << map.errors;
    std::vector<std::string> lines;
    size_t at = map.text.find('\n') + 1;
    while (at < map.text.size()) {
        const size_t end = map.text.find('\n', at);
        const std::string line = map.text.substr(at, end - at);
        // The prefix takes both forms, "sector 12" and "sectors 10 to 11".
        if (line.starts_with("sector")) {
            lines.push_back(line);
        }
        at = end + 1;
    }
    return lines;
}

TEST(DiskMap, TheSampleIndexDrawsEveryRangeOfTheMapLinkedToItsResource)
{
    const Bytes image = sampleDiskImage(sampleGame());
    const std::map<std::string, std::string> site = siteOf(image);
    const std::vector<MapBlock> blocks = mapBlocks(site.at("index.html"));
    const std::vector<std::string> lines = rangeLines(image);
    ASSERT_EQ(blocks.size(), lines.size()) << "its rooms and pictures share one sector each: a block a range";
    unsigned sectors = 0;
    for (size_t at = 0; at < blocks.size(); ++at) {
        EXPECT_EQ(blocks[at].title, lines[at]);
        sectors += blocks[at].sectors;
    }
    // Together with the titles this shows that the widths add up to the whole image, with no
    // sector dropped or drawn twice.
    EXPECT_EQ(sectors, image.size() / 512);
    std::map<std::string, std::string> links;  // the first word of what a block holds, and where it leads
    for (const MapBlock& block : blocks) {
        if (!block.href.empty()) {
            // Skips past ": " first, because an earlier bracket holds the size: "sector 12 (512
            // bytes): the dictionary (WORDS.BIN)" gives "WORDS.BIN)". The closing bracket stays
            // on, which is why the expected keys end in one.
            links[block.title.substr(block.title.find('(', block.title.find(": ")) + 1)] = block.href;
        }
    }
    const std::map<std::string, std::string> expected = {
        {"RM.0 with PIC.0)", "rooms/RM.0.html"}, {"RM.1 with PIC.1)", "rooms/RM.1.html"},
        {"RM.2 with PIC.2)", "rooms/RM.2.html"}, {"SND.1 to SND.4)", "#file-SND.1"},
        {"SND.5 to SND.8)", "#file-SND.5"},           {"VIEW.0)", "#file-VIEW.0"},
        {"VIEW.1)", "#file-VIEW.1"},                  {"WORDS.BIN)", "words.html"},
    };
    EXPECT_EQ(links, expected);
    // A link that starts with # must find its anchor in the index itself; the others must name a
    // page that the site wrote.
    for (const auto& [what, href] : expected) {
        if (href.starts_with("#")) {
            EXPECT_EQ(anchors(site.at("index.html")).count(href.substr(1)), 1u) << href;
        } else {
            EXPECT_EQ(site.count(href), 1u) << href;
        }
    }
    EXPECT_NE(site.at("index.html").find("<p>Free space: none. No sector an entry can reach holds only 0xF6.</p>"),
              std::string::npos);
}

// Boot code in sectors 0 to 9, the directory and the dictionary; room 3 in
// sectors 13 and 14 with its picture on to sector 16; F6 in 17 to 19; a
// sound block in 20; F6 in 21; a view in 22 and 23; E5 from 24 to the end.
Bytes fullDiskWithBothFillers()
{
    ImageBuilder disk;
    const Bytes formatted(diskImageSize, 0xF6);
    const size_t directoryEnd = disk.directoryStart() + 1024;
    // The F6 goes down first, on both sides of the directory but not over it, since the pieces
    // placed later overwrite what is there. What they leave alone, sectors 17 to 19 and 21, stays
    // free.
    disk.put(0, std::span(formatted).first(disk.directoryStart()));
    disk.put(directoryEnd, std::span(formatted).subspan(directoryEnd));
    Bytes boot(10 * 512);
    for (size_t at = 0; at < boot.size(); ++at) {
        // The values run from 0xC0 to 0xDE, so no boot byte equals either filler, 0xE5 or 0xF6.
        boot[at] = static_cast<uint8_t>(0xC0 + at % 31);
    }
    disk.put(0, boot);
    disk.placeDictionary(12 * 512, {{"look", 1, 0, 10}}, WordsForm::Plain);
    Bytes picture(1100, 0x22);
    picture.back() = 0xFF;
    // The room's 592 bytes spill into a second sector, and with the picture's 1100 they make at
    // least 1692, which takes four sectors (2048 bytes). The picture is longer than the 1024 bytes
    // of sectors 15 and 16, so it begins in sector 14, which it shares with the room.
    disk.placeRoom(3, Place{13}, RoomParts{Bytes(592, 0x11), {}, {}, {}}, picture);
    disk.placeSoundBlock(90, Place{20}, sampleGame().sounds.front().streams);
    disk.placeView(130, Place{22, 0, 2}, Bytes(1024, 0x33));
    disk.put(24 * 512, Bytes(diskImageSize - 24 * 512, 0xE5));
    return disk.bytes();
}

TEST(DiskMap, AFullDiskShowsBothFillersAndARoomApartFromItsPicture)
{
    const std::map<std::string, std::string> site = siteOf(fullDiskWithBothFillers());
    const std::string& index = site.at("index.html");
    const std::string room = "of sectors 13 to 16 (2048 bytes): the resource of directory entry 3 (RM.3 with PIC.3)";
    // The widths add up to 1440 sectors. Shared sector 14 counts for the room, so the picture's
    // block starts at 15, and both blocks repeat the title of their common range. The E5 run of
    // 1416 sectors is split into 1000 and 416 because directory entries reach no further than
    // sector 1023.
    const std::vector<MapBlock> expected = {
        {"map-data", "", 10, "sectors 0 to 9 (5120 bytes): data that no directory entry names"},
        {"map-directory", "", 2, "sectors 10 to 11 (1024 bytes): the resource directory"},
        {"map-dictionary", "words.html", 1, "sector 12 (512 bytes): the dictionary (WORDS.BIN)"},
        {"map-room", "rooms/RM.3.html", 2, "RM.3 in sectors 13 to 14, " + room},
        {"map-picture", "#file-PIC.3", 2, "PIC.3 in sectors 15 to 16, " + room},
        {"map-free", "", 3, "sectors 17 to 19 (1536 bytes): free: only F6"},
        {"map-sound", "#file-SND.1", 1, "sector 20 (512 bytes): the resource of directory entry 90 (SND.1 to SND.4)"},
        {"map-free", "", 1, "sector 21 (512 bytes): free: only F6"},
        {"map-view", "#file-VIEW.2", 2, "sectors 22 to 23 (1024 bytes): the resource of directory entry 130 (VIEW.2)"},
        {"map-filler", "", 1000, "sectors 24 to 1023 (512000 bytes): only E5, which no entry names"},
        {"map-filler", "", 416,
         "sectors 1024 to 1439 (212992 bytes): only E5, which no entry names; beyond the sectors an entry reaches"},
    };
    const std::vector<MapBlock> blocks = mapBlocks(index);
    // Stops the test on a mismatch, as the loop uses one index for both lists.
    ASSERT_EQ(blocks.size(), expected.size());
    for (size_t at = 0; at < blocks.size(); ++at) {
        SCOPED_TRACE(expected[at].title);
        EXPECT_EQ(blocks[at].cssClass, expected[at].cssClass);
        EXPECT_EQ(blocks[at].href, expected[at].href);
        EXPECT_EQ(blocks[at].sectors, expected[at].sectors);
        EXPECT_EQ(blocks[at].title, expected[at].title);
        if (blocks[at].href.starts_with("#")) {
            EXPECT_EQ(anchors(index).count(blocks[at].href.substr(1)), 1u);
        }
    }
    // Only F6 counts as free: 3 sectors from 17 and 1 at 21 make 4, or 2048 bytes. The E5 sectors
    // are left out of the sum.
    EXPECT_NE(index.find("<p>Free space: 2048 bytes (4 sectors of only 0xF6); the longest run 1536 bytes (3 sectors "
                         "from sector 17).</p>"),
              std::string::npos);
}

TEST(DiskMap, AnImageThePackerCannotTakeApartGetsNoMapAndSaysWhy)
{
    Bytes cut = sampleDiskImage(sampleGame());
    // Keeps sectors 0 to 19 and 100 bytes of sector 20, which cuts RM.1 short.
    cut.resize(20 * 512 + 100);
    // Copied into a string, not bound by reference, because the map that siteOf returns is gone
    // after this statement. mapBlocks is not used here, as it would record the missing map as a
    // failure.
    const std::string index = siteOf(cut).at("index.html");
    EXPECT_EQ(index.find("class=\"disk-map\""), std::string::npos);
    EXPECT_NE(index.find("<p>No map: the image is not taken apart cleanly.</p>\n<pre>RM.1: room of 210 bytes"),
              std::string::npos);
    EXPECT_NE(index.find("disk.img: Diskpeeler cannot take this image apart cleanly"), std::string::npos);
}

}  // namespace
