// The site as a reader gets it: every page checked by tidy, every link and
// source followed, pages opened from file:// in headless Chromium and
// photographed, and the sounds' WAV files loaded by the browser's own
// <audio> elements. (player_test holds the page's own player against
// libgme.)

#include <gtest/gtest.h>
#include <png.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "sample/sample_disk.h"
#include "tests/site/full_disk.h"
#include "tests/site/page_text.h"
#include "tests/site/random_disk.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<fs::path> pagesUnder(const fs::path& site)
{
    std::vector<fs::path> pages;
    for (const auto& entry : fs::recursive_directory_iterator(site)) {
        if (entry.path().extension() == ".html") {
            pages.push_back(entry.path());
        }
    }
    return pages;
}

// Sites of the sample disk (with its WAV files), of random rooms with
// awkward names compared with the sample, of a damaged image, and of the
// sample compared with that damaged image (both playing their sounds in the
// page), made once by the real program.
class Sites : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir = new TempDir;
        std::vector<uint8_t> damaged = sampleDiskImage(sampleGame());
        damaged.resize(20 * 512 + 100);
        const std::vector<uint8_t> gd3Info = sampleGd3Info();
        dir->write("GD3.inf", gd3Info);
        dir->write("actions.def", readText(fs::path(SAMPLE_DIR) / "actions.def"));
        dir->write("sample.img", sampleDiskImage(sampleGame()));
        dir->write("damaged.img", damaged);
        struct Made {
            const char* site;
            std::vector<uint8_t> image;
            std::string gamedefs;
            int status;
            std::vector<std::string> options;
        };
        const Made made[] = {
            {"sample", sampleDiskImage(sampleGame()), readText(fs::path(SAMPLE_DIR) / "GAMEDEFS"), 0, {"--wav"}},
            {"random", randomDiskImage(7, 20), awkwardDefinitions(), 0, {"--compare", "sample.img"}},
            {"damaged", damaged, readText(fs::path(SAMPLE_DIR) / "GAMEDEFS"), 1, {}},
            {"compared", sampleDiskImage(sampleGame()), readText(fs::path(SAMPLE_DIR) / "GAMEDEFS"), 1,
             {"--compare", "damaged.img"}},
        };
        for (const Made& site : made) {
            dir->write("disk.img", site.image);
            dir->write("GAMEDEFS", site.gamedefs);
            std::vector<std::string> args = site.options;
            args.insert(args.end(), {"disk.img", site.site});
            RunResult run = runProgram(DISK2HTML_PATH, args, dir->path());
            EXPECT_EQ(run.status, site.status) << site.site << ": " << run.err;
        }
    }
    static void TearDownTestSuite()
    {
        delete dir;
        dir = nullptr;
    }
    static TempDir* dir;
};

TempDir* Sites::dir = nullptr;

TEST_F(Sites, TidyFindsNoErrorInAnyPage)
{
    for (const char* site : {"sample", "random", "damaged", "compared"}) {
        for (const fs::path& page : pagesUnder(*dir / site)) {
            RunResult tidy = runProgram(TIDY_PATH, {"-errors", "-q", page.string()}, dir->path());
            // Status 1 is warnings only: the random rooms' control bytes
            // show as references that tidy replaces in its own output.
            EXPECT_LT(tidy.status, 2) << page << "\n" << tidy.err;
            if (std::string(site) != "random") {
                EXPECT_EQ(tidy.status, 0) << page << "\n" << tidy.err;
                EXPECT_EQ(tidy.err, "") << page;
            }
        }
    }
}

TEST_F(Sites, EveryLinkAndSourceLeadsToAFileOrAnchorInTheSite)
{
    for (const char* site : {"sample", "random", "damaged", "compared"}) {
        const fs::path top = fs::canonical(*dir / site);
        size_t followed = 0;
        for (const fs::path& page : pagesUnder(top)) {
            for (const std::string& target : linkTargets(readText(page))) {
                ASSERT_EQ(target.find("//"), std::string::npos) << page << ": " << target;
                const size_t hash = target.find('#');
                const std::string file = target.substr(0, hash);
                const fs::path resolved = file.empty() ? page : fs::weakly_canonical(page.parent_path() / file);
                EXPECT_TRUE(fs::is_regular_file(resolved)) << page << ": " << target;
                EXPECT_TRUE(resolved.string().starts_with(top.string() + "/")) << page << ": " << target;
                if (hash != std::string::npos && fs::is_regular_file(resolved)) {
                    EXPECT_EQ(anchors(readText(resolved)).count(target.substr(hash + 1)), 1u)
                        << page << ": " << target;
                }
                ++followed;
            }
        }
        EXPECT_GT(followed, 100u) << site;
    }
    // Among them the lines of the rooms that differ from the sample's, each
    // into its room page and into the older listing.
    const std::string differences = readText(*dir / "random" / "compare.html");
    EXPECT_NE(differences.find("<a class=\"new\" href=\"rooms/RM."), std::string::npos);
    EXPECT_NE(differences.find("<a class=\"old\" href=\"#old-RM."), std::string::npos);
}

// Chromium headless, with a profile of its own and nothing that reaches
// the network.
RunResult chromium(const TempDir& profile, std::vector<std::string> args)
{
    std::vector<std::string> all = {"--headless",
                                    "--no-sandbox",
                                    "--disable-gpu",
                                    "--disable-quic",
                                    "--no-first-run",
                                    "--disable-background-networking",
                                    "--disable-component-update",
                                    "--disable-sync",
                                    "--hide-scrollbars",
                                    "--user-data-dir=" + profile.path().string()};
    all.insert(all.end(), args.begin(), args.end());
    return runProgram(CHROMIUM_PATH, all, profile.path());
}

struct Picture {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> rgb;
};

Picture readPng(const fs::path& path)
{
    Picture picture;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        ADD_FAILURE() << path << ": " << image.message;
        return picture;
    }
    image.format = PNG_FORMAT_RGB;
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) {
        ADD_FAILURE() << path << ": " << image.message;
        return {};
    }
    picture.width = image.width;
    picture.height = image.height;
    return picture;
}

// The share of pixels that differ from the page's background, the colour
// of its top left corner.
double inkShare(const Picture& picture)
{
    size_t ink = 0;
    const size_t pixels = picture.rgb.size() / 3;
    for (size_t i = 0; i < pixels; ++i) {
        if (!std::equal(picture.rgb.begin() + 3 * i, picture.rgb.begin() + 3 * i + 3, picture.rgb.begin())) {
            ++ink;
        }
    }
    return pixels == 0 ? 0 : static_cast<double>(ink) / static_cast<double>(pixels);
}

int brightness(const Picture& picture)
{
    return picture.rgb.empty() ? -1 : (picture.rgb[0] + picture.rgb[1] + picture.rgb[2]) / 3;
}

TEST_F(Sites, ChromiumShowsTheIndexARoomAndTheDifferencesInTheLightAndTheDarkScheme)
{
    struct Shot {
        const char* page;
        const char* scheme;  // Blink's preferred colour scheme: 0 dark, 1 light
        bool dark;
    };
    for (const Shot& shot : {Shot{"sample/index.html", "1", false}, Shot{"sample/index.html", "0", true},
                             Shot{"sample/rooms/RM.1.html", "1", false}, Shot{"sample/rooms/RM.1.html", "0", true},
                             Shot{"random/compare.html", "1", false}, Shot{"random/compare.html", "0", true}}) {
        TempDir profile;
        const fs::path png = profile / "shot.png";
        RunResult run = chromium(profile, {"--window-size=1200,900", "--screenshot=" + png.string(),
                                           std::string("--blink-settings=preferredColorScheme=") + shot.scheme,
                                           "file://" + (*dir / shot.page).string()});
        ASSERT_EQ(run.status, 0) << run.err;
        Picture picture = readPng(png);
        EXPECT_EQ(picture.width, 1200u) << shot.page;
        EXPECT_GT(inkShare(picture), 0.01) << shot.page << " looks blank";
        if (shot.dark) {
            EXPECT_LT(brightness(picture), 64) << shot.page;
        } else {
            EXPECT_GT(brightness(picture), 192) << shot.page;
        }
    }
}

// A line number is a link a reader can click: in the room page as
// Chromium lays it out, the point in the middle of line 5's number is its
// link, which leads to line 5's own anchor; the number is drawn, not text,
// so the listing copies as it is. A page of the test's own frames the room
// page and writes what it finds into the DOM that Chromium dumps.
TEST_F(Sites, ALineNumberIsALinkToItsLine)
{
    dir->write("line-number.html", std::string(R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>line number</title></head><body>
<iframe id="room" src="sample/rooms/RM.1.html" width="1000" height="700"></iframe>
<p id="found"></p>
<script>
document.getElementById('room').addEventListener('load', () => {
  const room = document.getElementById('room').contentDocument;
  const link = room.querySelector('#L5 > a.line');
  const box = link.getBoundingClientRect();
  link.scrollIntoView();
  const moved = link.getBoundingClientRect();
  const hit = room.elementFromPoint(moved.left + moved.width / 2, moved.top + moved.height / 2);
  const line = room.getElementById('L5').textContent;
  document.getElementById('found').textContent =
    [box.width > 0, hit === link, link.getAttribute('href'), JSON.stringify(line)].join(' ');
  document.body.dataset.done = 'yes';
});
</script>
</body></html>
)"));
    TempDir profile;
    RunResult run = chromium(profile, {"--allow-file-access-from-files", "--virtual-time-budget=5000", "--dump-dom",
                                       "file://" + (*dir / "line-number.html").string()});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_NE(run.out.find("data-done=\"yes\""), std::string::npos) << run.out;
    const std::string listing = decodeHtmlText(listingMarkup(readText(*dir / "sample" / "rooms" / "RM.1.html")));
    size_t start = 0;
    for (int line = 1; line < 5; ++line) {
        start = listing.find('\n', start) + 1;
    }
    std::string fifth;  // as JSON.stringify writes it
    for (char c : listing.substr(start, listing.find('\n', start) + 1 - start)) {
        fifth += c == '\t'  ? std::string("\\t")
                 : c == '\n' ? std::string("\\n")
                 : c == '"'  ? std::string("\\\"")
                             : std::string(1, c);
    }
    EXPECT_NE(run.out.find("<p id=\"found\">true true #L5 \"" + fifth + "\"</p>"), std::string::npos) << run.out;
}

// The index's map of the disk as Chromium lays it out: every block of the
// bar shows, at least 3 pixels wide and as tall as the others, in sector
// order, together as wide as the bar; a room's block is the link that a
// click in its middle follows; each kind of the sample's six has its own
// colour.
TEST_F(Sites, TheIndexDrawsTheDisksMapAsABarOfLinkedBlocks)
{
    dir->write("disk-map.html", std::string(R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>disk map</title></head><body>
<iframe id="index" src="sample/index.html" width="1000" height="700"></iframe>
<p id="found"></p>
<script>
document.getElementById('index').addEventListener('load', () => {
  const index = document.getElementById('index').contentDocument;
  const bar = index.querySelector('div.disk-map');
  bar.scrollIntoView();
  const blocks = [...bar.children];
  const boxes = blocks.map(block => block.getBoundingClientRect());
  const shown = boxes.every(box => box.width >= 3 && box.height > 10 && box.height === boxes[0].height);
  const ordered = boxes.every((box, at) => at === 0 || box.left >= boxes[at - 1].right - 0.01);
  const filled = Math.abs(boxes[boxes.length - 1].right - boxes[0].left - bar.clientWidth) < 1;
  const room = bar.querySelector('a[href="rooms/RM.1.html"]');
  const box = room.getBoundingClientRect();
  const hit = index.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2) === room;
  const colours = new Set(blocks.map(block => getComputedStyle(block).backgroundColor)).size;
  document.getElementById('found').textContent = [blocks.length, shown, ordered, filled, hit, colours].join(' ');
  document.body.dataset.done = 'yes';
});
</script>
</body></html>
)"));
    TempDir profile;
    RunResult run = chromium(profile, {"--allow-file-access-from-files", "--virtual-time-budget=5000", "--dump-dom",
                                       "file://" + (*dir / "disk-map.html").string()});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_NE(run.out.find("data-done=\"yes\""), std::string::npos) << run.out;
    // The sample disk's 19 ranges, as Diskpacker --map lists them.
    EXPECT_NE(run.out.find("<p id=\"found\">19 true true true true 6</p>"), std::string::npos)
        << run.out;
}

// A page of the test's own holds an <audio> element for each source the
// index plays; once each has loaded, it starts playing it and writes its
// duration, and whether it plays, into the DOM that Chromium dumps.
TEST_F(Sites, ChromiumPlaysEverySoundForAsLongAsItsVgmPlays)
{
    const std::string index = readText(*dir / "sample" / "index.html");
    std::vector<std::string> sources;
    for (const std::string& target : linkTargets(index)) {
        if (target.ends_with(".wav") && std::find(sources.begin(), sources.end(), target) == sources.end()) {
            sources.push_back(target);
        }
    }
    ASSERT_EQ(sources.size(), 8u);
    std::string page = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>durations</title></head><body>\n";
    for (const std::string& source : sources) {
        page += "<audio preload=\"metadata\" src=\"sample/" + source + "\"></audio>\n";
    }
    page += R"(<ol id="durations"></ol>
<script>
const audios = [...document.querySelectorAll('audio')];
let waiting = audios.length;
function record(audio, what) {
  const item = document.createElement('li');
  item.textContent = audio.getAttribute('src') + ' ' + what;
  document.getElementById('durations').append(item);
  if (--waiting === 0) document.body.dataset.done = 'yes';
}
function play(audio) {
  const duration = audio.duration;
  audio.play().then(() => record(audio, duration + ' playing'),
                    error => record(audio, duration + ' refused ' + error.name));
}
for (const audio of audios) {
  if (audio.readyState >= 1) play(audio);
  else {
    audio.addEventListener('loadedmetadata', () => play(audio));
    audio.addEventListener('error', () => record(audio, 'error'));
  }
}
</script>
</body></html>
)";
    dir->write("durations.html", page);
    TempDir profile;
    RunResult run = chromium(profile, {"--autoplay-policy=no-user-gesture-required", "--virtual-time-budget=20000",
                                       "--dump-dom",
                                       "file://" + (*dir / "durations.html").string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("data-done=\"yes\""), std::string::npos) << run.out;

    for (const std::string& source : sources) {
        const std::string vgm = readText(*dir / "sample" / (source.substr(0, source.size() - 4) + ".vgm"));
        auto le32 = [&](size_t at) {
            return static_cast<uint32_t>(static_cast<uint8_t>(vgm[at]) | static_cast<uint8_t>(vgm[at + 1]) << 8 |
                                         static_cast<uint8_t>(vgm[at + 2]) << 16 |
                                         static_cast<uint32_t>(static_cast<uint8_t>(vgm[at + 3])) << 24);
        };
        const double once = le32(0x18) / 44100.0;
        const double expected = std::min(le32(0x1C) != 0 ? 2 * once : once, 60.0);
        const std::string item = "<li>sample/" + source + " ";
        const size_t at = run.out.find(item);
        ASSERT_NE(at, std::string::npos) << source << "\n" << run.out;
        size_t numberLength = 0;
        const double duration = std::stod(run.out.substr(at + item.size()), &numberLength);
        EXPECT_NEAR(duration, expected, 0.001) << source;
        EXPECT_EQ(run.out.substr(at + item.size() + numberLength, 13), " playing</li>") << source;
    }
}

// The site of a full disk (full_disk.h), made once by the real program.
class FullDiskSite : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir = new TempDir;
        dir->write("full.img", fullSiteDisk().image);
        dir->write("GAMEDEFS", fullSiteDisk().gamedefs);
        RunResult run = runProgram(DISK2HTML_PATH, {"full.img", "full"}, dir->path());
        EXPECT_EQ(run.status, 0) << run.err;
    }
    static void TearDownTestSuite()
    {
        delete dir;
        dir = nullptr;
    }
    static TempDir* dir;
};

TempDir* FullDiskSite::dir = nullptr;

// A word typed into the search box of the full disk's site, key by key as
// a reader types it: among the hits is the message it was taken from, a
// message in the middle of a room deep in the disk, whose link leads to
// the line of the listing that prints it. A page of the test's own frames
// the search page, types, and writes what it finds into the DOM.
TEST_F(FullDiskSite, TypingAWordOfAMessageFindsItAndItsLinkLandsOnTheLineThatPrintsIt)
{
    const std::string room = "rooms/RM.70.html";
    const std::string roomPage = readText(*dir / "full" / room);
    const std::vector<std::pair<std::string, bool>> lines = markedLines(roomPage);
    // A line past the middle of the listing that prints a message with a
    // run of eight letters: those make the word typed.
    std::string query;
    size_t printing = 0;
    for (size_t line = lines.size() / 2; line < lines.size() && query.empty(); ++line) {
        const std::string& text = lines[line].first;
        const size_t open = text.find("(\"");
        const size_t close = open == std::string::npos ? open : text.find('"', open + 2);
        if (close == std::string::npos) {
            continue;
        }
        for (size_t at = open + 2, run = 0; at < close; ++at) {
            run = std::islower(static_cast<unsigned char>(text[at])) ? run + 1 : 0;
            if (run == 8) {
                query = text.substr(at - 7, 8);
                printing = line + 1;
                break;
            }
        }
    }
    ASSERT_FALSE(query.empty());
    dir->write("typing.html", R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>typing</title></head><body>
<iframe id="search" src="full/search.html" width="1000" height="700"></iframe>
<p id="found"></p>
<script>
const frame = document.getElementById('search');
frame.addEventListener('load', () => {
  const page = frame.contentDocument;
  const box = page.getElementById('query');
  const query = ')" + query + R"(';
  for (let typed = 1; typed <= query.length; ++typed) {
    box.value = query.slice(0, typed);
    box.dispatchEvent(new Event('input'));
  }
  setTimeout(() => {
    const hits = [...page.querySelectorAll('#hits > li')].map(
      hit => hit.querySelector('code').textContent + '=' +
             [...hit.querySelectorAll('a')].map(link => link.getAttribute('href')).join(' '));
    document.getElementById('found').textContent = JSON.stringify(hits);
    document.body.dataset.done = 'yes';
  }, 2000);
});
</script>
</body></html>
)");
    TempDir profile;
    RunResult run = chromium(profile, {"--allow-file-access-from-files", "--virtual-time-budget=10000", "--dump-dom",
                                       "file://" + (*dir / "typing.html").string()});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_NE(run.out.find("data-done=\"yes\""), std::string::npos) << run.out;
    const std::string target = room + "#L" + std::to_string(printing);
    const size_t hit = run.out.find(target + "\"") != std::string::npos ? run.out.find(target + "\"")
                                                                        : run.out.find(target + " ");
    ASSERT_NE(hit, std::string::npos) << query << " " << target << "\n" << run.out;
    // The hit quotes the message, and its link's anchor is on the room page
    // and is the line that prints it.
    const size_t item = run.out.rfind('"', run.out.rfind('=', hit));
    EXPECT_NE(run.out.substr(item, hit - item).find(query), std::string::npos) << run.out.substr(item, hit - item);
    EXPECT_EQ(anchors(roomPage).count("L" + std::to_string(printing)), 1u);
    EXPECT_NE(lines[printing - 1].first.find(query), std::string::npos);
}

// The search page of the full disk opened with its query in the address,
// as the form in every page's header opens it: the hits are there, at most
// 200 of them; the page says how long the search took.
TEST_F(FullDiskSite, TheSearchPageOpensWithTheQueryOfItsAddress)
{
    TempDir profile;
    const std::string search = "file://" + (*dir / "full" / "search.html").string();
    RunResult run = chromium(profile, {"--dump-dom", search + "?q=word1x"});
    ASSERT_EQ(run.status, 0) << run.err;
    // word1x0 to word1x3, the words of code 1.
    EXPECT_NE(run.out.find("4 places on the disk hold \u201Cword1x\u201D"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("<code><mark>word1x</mark>0</code> <a href=\"words/w1.html\">word code 1</a>"),
              std::string::npos);
    const size_t took = run.out.find("data-milliseconds=\"");
    ASSERT_NE(took, std::string::npos);

    // A letter found all over the disk: the first 200 hits are written,
    // the rest counted.
    TempDir again;
    RunResult many = chromium(again, {"--dump-dom", search + "?q=e"});
    ASSERT_EQ(many.status, 0) << many.err;
    const size_t status = many.out.find("places on the disk hold \u201Ce\u201D; the first 200 are shown, ");
    EXPECT_NE(status, std::string::npos) << many.out.substr(0, 3000);
    size_t items = 0;
    for (size_t at = many.out.find("<li>"); at != std::string::npos; at = many.out.find("<li>", at + 1)) {
        ++items;
    }
    EXPECT_EQ(items, 200u);
    std::cout << "search of the full disk: " << run.out.substr(took + 19, run.out.find('"', took + 19) - took - 19)
              << " ms\n";
}

// The search shows each message as the room page shows it, whatever bytes
// it holds: for each of a few random rooms, the texts of its table of
// messages, as Chromium reads the page, are the texts of the search's
// table that lead into that room, as Chromium reads the script.
TEST_F(Sites, TheSearchHoldsEachMessageAsTheRoomPageShowsIt)
{
    dir->write("same-text.html", R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>same text</title></head><body>
<p id="found"></p>
<script src="random/search-index.js"></script>
<script>
const rooms = [0, 1, 2, 3, 4, 5];
let waiting = rooms.length;
const found = [];
for (const room of rooms) {
  const frame = document.createElement('iframe');
  frame.addEventListener('load', () => {
    const page = 'rooms/RM.' + room + '.html';
    const shown = [...frame.contentDocument.querySelectorAll('tr[id^="m"] code')].map(code => code.textContent);
    const searched = searchIndex.filter(entry => entry[0] === 0 && entry[2][0][1].startsWith(page + '#'))
                                .map(entry => entry[1]);
    const same = JSON.stringify([...new Set(shown)].sort()) === JSON.stringify([...new Set(searched)].sort());
    found.push(room + ':' + shown.length + ':' + same);
    if (--waiting === 0) {
      document.getElementById('found').textContent = found.sort().join(' ');
      document.body.dataset.done = 'yes';
    }
  });
  frame.src = 'random/rooms/RM.' + room + '.html';
  document.body.append(frame);
}
</script>
</body></html>
)");
    TempDir profile;
    RunResult run = chromium(profile, {"--allow-file-access-from-files", "--virtual-time-budget=5000", "--dump-dom",
                                       "file://" + (*dir / "same-text.html").string()});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_NE(run.out.find("data-done=\"yes\""), std::string::npos) << run.out;
    const size_t at = run.out.find("<p id=\"found\">");
    ASSERT_NE(at, std::string::npos);
    const std::string found = run.out.substr(at, run.out.find("</p>", at) - at);
    size_t messages = 0;
    for (int room = 0; room < 6; ++room) {
        const size_t entry = found.find(" " + std::to_string(room) + ":") != std::string::npos
                                 ? found.find(" " + std::to_string(room) + ":")
                                 : found.find(">" + std::to_string(room) + ":");
        ASSERT_NE(entry, std::string::npos) << found;
        const size_t colon = found.find(':', entry + 1);
        messages += std::stoul(found.substr(colon + 1));
        EXPECT_EQ(found.substr(found.find(':', colon + 1) + 1, 4), "true") << room << " " << found;
    }
    EXPECT_GT(messages, 10u) << found;

    // Markup in the disk's words is text in the hits.
    TempDir again;
    run = chromium(again, {"--dump-dom", "file://" + (*dir / "random" / "search.html").string() + "?q=%3Cb"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("<code><mark>&lt;b</mark>&gt;</code>"), std::string::npos) << run.out;
}

}  // namespace
