// The import on disks made as a game's tools make them: a PO file that
// changes nothing changes no byte; one that translates every text gives
// rooms that list as before with exactly those texts replaced, and a
// vocabulary that gives every group its new words; a file at fault is
// refused whole, at the entry's line.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <span>
#include <string>

#include "lister/listing_out.h"
#include "tests/guesser/generated_disk.h"
#include "tests/translator/translator_fixture.h"
#include "translator/export.h"
#include "translator/po_file.h"

namespace {

// Runs generated disks through the whole import: testDisk builds rooms and a vocabulary, textsOf
// reads their entries, poOf turns these into a PO file with chosen translations, and importText
// returns the changed files with errors, warnings and a report. The results are checked by loading
// and listing the new files again, not by comparing them with stored bytes. Seeds are fixed, so a
// failure can be repeated from the seed or case it prints.
constexpr int groups = 20;
constexpr int wordsPerGroup = 3;

// `words` is `wordsFile` as loaded, so the two have to be changed together; the import takes the
// raw file and the listing takes the table.
struct TestDisk {
    GeneratedDisk generated;
    std::vector<RoomInput> rooms;
    Bytes wordsFile;
    WordTable words;
};

// Makes the same disk for the same arguments. The vocabulary has codes 1 to 20 with three words
// each, and `sortedWords` decides whether the file holds them group by group or in alphabetical
// order, which the import has to keep.
TestDisk testDisk(uint32_t seed, bool sortedWords)
{
    TestDisk disk;
    disk.generated = generatedDisk(seed, {5, 12, 4, 12, 6});
    for (size_t i = 0; i < disk.generated.rooms.size(); ++i) {
        const std::string& name = disk.generated.roomNames[i];
        // The room's number is what follows the dot in its name, so "RM.12" gives 12; it need not
        // equal the index `i`.
        disk.rooms.push_back({std::stoi(name.substr(name.find('.') + 1)), disk.generated.rooms[i]});
    }
    std::vector<std::pair<std::string, uint8_t>> words;
    for (int code = 1; code <= groups; ++code) {
        for (int word = 0; word < wordsPerGroup; ++word) {
            // The first letter runs backwards, so group 1 is "zword1", "yword1", "xword1" and the
            // unsorted file is out of order even within a group.
            words.emplace_back(std::string(1, static_cast<char>('z' - word)) + "word" + std::to_string(code),
                               static_cast<uint8_t>(code));
        }
    }
    if (sortedWords) {
        // Pairs compare by text first, so sorting mixes the groups: "xword1" is followed by
        // "xword10", not by "yword1".
        std::sort(words.begin(), words.end());
    }
    disk.wordsFile = wordsFileOf(words);
    std::string problems;
    disk.words = loadWords(disk.wordsFile, problems);
    return disk;
}

DiskTexts textsOf(const TestDisk& disk, const Charset& charset)
{
    return readDiskTexts(disk.rooms, disk.words, disk.generated.truth, charset);
}

// Lists a room with the disk's own names and words. When `pieces` is not null it receives where
// each named piece stands in the returned text; those positions hold only until that text is
// edited.
std::string listingOf(std::span<const uint8_t> room, const TestDisk& disk, std::vector<NamedPiece>* pieces)
{
    ListingOut out;
    out.pieces = pieces;
    listRoom(loadRoom(room).areas, disk.words, disk.generated.truth, out);
    finishListing(out);
    return out.text;
}

// A translation in the PO file's form: letters, blanks, line breaks,
// quotes, "%", a letter of cp437 and a token, of a random length.
std::string randomText(std::mt19937& random)
{
    // A lone "{" can never grow into a token by chance, because "}" comes only inside the piece
    // "{x01}". At least one piece is drawn, so the text is never empty, which would count as
    // untranslated.
    static const std::vector<std::string> pieces = {"a", "b", "Z", " ", "\n", "\"", "%", "\\",
                                                    "\xC3\xA9", "{x01}", "{", "q", "x", "y"};
    const size_t length = 1 + random() % 60;
    std::string text;
    for (size_t i = 0; i < length; ++i) {
        text += pieces[random() % pieces.size()];
    }
    return text;
}

// Null means the import left the file unchanged, as `files` holds only changed ones. The pointer
// leads into `result` and is good only while that lives.
const Bytes* changedFile(const ImportResult& result, const std::string& name)
{
    for (const auto& [fileName, bytes] : result.files) {
        if (fileName == name) {
            return &bytes;
        }
    }
    return nullptr;
}

TEST(Import, NothingTranslatedOrTheSourceItselfChangesNoByte)
{
    const Charset charset = *builtInCharset("cp437");
    for (uint32_t seed = 1; seed <= 5; ++seed) {
        const TestDisk disk = testDisk(seed, seed % 2 == 0);
        const DiskTexts texts = textsOf(disk, charset);
        ASSERT_GT(texts.entries.size(), 0u);
        // The first pass leaves every translation empty, the second repeats the source text. The
        // second also shows that turning each source text back into game bytes loses nothing.
        for (const bool same : {false, true}) {
            const ImportResult result = importText(
                texts, poOf(texts, [&](const TextEntry& e) { return same ? e.source : std::string(); }), charset,
                disk.wordsFile);
            EXPECT_EQ(result.errors, "");
            EXPECT_EQ(result.warnings, "");
            EXPECT_TRUE(result.files.empty()) << "seed " << seed;
        }
        // The template reads back with every entry as it was made.
        const std::string pot = exportTemplate(texts, charset);
        const PoFile read = readPo("t.pot", std::span(reinterpret_cast<const uint8_t*>(pot.data()), pot.size()));
        ASSERT_EQ(read.error, "");
        ASSERT_EQ(read.entries.size(), texts.entries.size());
        for (size_t i = 0; i < read.entries.size(); ++i) {
            EXPECT_EQ(read.entries[i].context, texts.entries[i].key);
            EXPECT_EQ(read.entries[i].msgid, texts.entries[i].source);
        }
    }
}

TEST(Import, EveryTranslationLands)
{
    const Charset charset = *builtInCharset("cp437");
    std::mt19937 random(26);
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        const TestDisk disk = testDisk(seed, seed % 2 == 0);
        const DiskTexts texts = textsOf(disk, charset);
        std::map<std::string, std::string> translations;  // by key
        // The counter runs on across all groups of a disk, so no word occurs twice; a repeated
        // word would make the import refuse the file. A group gets one to four words in place of
        // its three, so its size may change too.
        int wordNumber = 0;
        for (const TextEntry& entry : texts.entries) {
            std::string text;
            if (entry.kind == EntryKind::Words) {
                for (size_t words = 1 + random() % 4; words > 0; --words) {
                    // Appended piece by piece: GCC 12 warns about the concatenation.
                    if (!text.empty()) {
                        text += '\n';
                    }
                    text += "w\xC3\xA9";
                    text += std::to_string(wordNumber++);
                }
            } else {
                text = randomText(random);
            }
            translations[entry.key] = text;
        }
        const ImportResult result =
            importText(texts, poOf(texts, [&](const TextEntry& e) { return translations[e.key]; }), charset,
                       disk.wordsFile);
        ASSERT_EQ(result.errors, "") << "seed " << seed;

        for (const RoomTexts& room : texts.rooms) {
            // A room with no text to translate is left as it is.
            const Bytes original(room.room.areas.data.begin(), room.room.areas.data.end());
            const Bytes* changed = changedFile(result, roomName(room.number));
            changed = changed == nullptr ? &original : changed;
            // Each message's new bytes, by its old offset.
            std::map<size_t, std::string> newText;
            for (const TextEntry& entry : texts.entries) {
                // `entry.room` is an index into `texts.rooms`, not a room number, hence the lookup
                // before comparing.
                if (entry.kind == EntryKind::Message && texts.rooms[entry.room].number == room.number) {
                    char32_t lacking = 0;
                    newText[entry.offset] =
                        *gameBytesOf(translations[entry.key], charset, LineBreaks::Message, lacking);
                }
            }
            std::vector<NamedPiece> pieces;
            std::string expected = listingOf(room.room.areas.data, disk, &pieces);
            // Replacing from the last piece to the first keeps the recorded offsets of the pieces
            // still to come valid, since a text of another length shifts only what stands behind
            // it.
            for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece) {
                if (piece->kind == NameKind::Message) {
                    std::string quoted;
                    // The map holds game bytes, where a line break is "\r"; the listing shows that
                    // as a backslash and "n". Quotes and other bytes go in as they are.
                    for (char c : newText.at(piece->message)) {
                        quoted += c == '\r' ? std::string("\\n") : std::string(1, c);
                    }
                    // The piece's length includes its quotes, so the new text brings its own pair.
                    expected.replace(piece->offset, piece->length, "\"" + quoted + "\"");
                }
            }
            // The old word table is used on purpose for the new room: word names stay the same and
            // only message texts can differ from `expected`.
            const std::string listed = listingOf(*changed, disk, nullptr);
            EXPECT_EQ(listed, expected) << roomName(room.number) << " of seed " << seed;
            // The area holds the messages in their old order.
            const std::vector<RoomMessage> area = splitMessageArea(loadRoom(*changed));
            // Counts only messages with an entry of their own in the area. Places inside other
            // messages are passed over, so the count matches the index in the new area. Empty
            // messages were never exported and must still be empty.
            size_t own = 0;
            for (const RoomMessage& message : room.messages) {
                if (message.ownEntry) {
                    ASSERT_LT(own, area.size());
                    EXPECT_EQ(area[own++].text, message.text.empty() ? "" : newText.at(message.offset));
                }
            }
        }

        const Bytes* words = changedFile(result, "WORDS.BIN");
        ASSERT_NE(words, nullptr);
        EXPECT_EQ(Bytes(words->begin(), words->begin() + 5), Bytes(disk.wordsFile.begin(), disk.wordsFile.begin() + 5));
        std::string problems;
        const WordTable table = loadWords(*words, problems);
        std::map<uint8_t, std::vector<std::string>> groupsRead;
        for (size_t i = 2; i < table.entries.size(); ++i) {
            groupsRead[table.entries[i].code].push_back(table.entries[i].text);
        }
        for (int code = 1; code <= groups; ++code) {
            std::vector<std::string> expected;
            std::string text = translations["word " + std::to_string(code)];
            // Splits at line breaks, the last word ending at the end of the text. For two words of
            // four bytes each, the first ends at 4, the second runs from 5 to 9, and `start`
            // becomes 10, past the size of 9, which ends the loop.
            for (size_t start = 0; start <= text.size();) {
                const size_t end = std::min(text.find('\n', start), text.size());
                char32_t lacking = 0;
                expected.push_back(*gameBytesOf(text.substr(start, end - start), charset, LineBreaks::Token, lacking));
                start = end + 1;
            }
            std::vector<std::string> got = groupsRead[static_cast<uint8_t>(code)];
            // Even seeds began with a sorted vocabulary, which must come back sorted by its game
            // bytes, so a word ending in "10" precedes one ending in "9". For odd seeds the words
            // must keep the order of the translation.
            if (seed % 2 == 0) {
                std::sort(expected.begin(), expected.end());
                EXPECT_TRUE(std::is_sorted(table.entries.begin() + 2, table.entries.end(),
                                           [](const WordEntry& a, const WordEntry& b) { return a.text < b.text; }));
            }
            EXPECT_EQ(got, expected) << "word " << code << " of seed " << seed;
        }
    }
}

// The line of the entry whose msgctxt is `key` in `po`.
size_t lineOfKey(const std::string& po, const std::string& key)
{
    // The closing quote in the pattern keeps "word 2" from matching "word 20". The key must occur
    // in `po`, as the position is used without a test.
    const size_t at = po.find("msgctxt \"" + key + "\"");
    return 1 + static_cast<size_t>(std::count(po.begin(), po.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

TEST(Import, AFaultRefusesTheWholeFileAtItsLine)
{
    const TestDisk disk = testDisk(7, false);
    const Charset ascii = asciiCharset();
    const DiskTexts texts = textsOf(disk, ascii);
    const TextEntry& message = texts.entries.front();
    const std::string room = roomName(texts.rooms[message.room].number);
    // A case either names an entry in `key` and gives it a faulty `text`, or leaves `key` empty
    // and adds a whole entry through `extra`. This choice also decides which line the error must
    // name.
    struct Case {
        const char* what;
        std::string key;   // the entry at fault
        std::string text;  // its translation
        std::string extra; // an entry added at the end
        std::string error;
    };
    // The other entries stay untranslated, so their original words still count: "zword1" clashes
    // with group 1 although nobody translated that group. The 70000 letters exceed the 65535 that
    // a 16-bit length can hold.
    const Case cases[] = {
        {"a letter the set lacks", message.key, "caf\xC3\xA9", "",
         "the translation of \"" + message.key + "\" holds \"\xC3\xA9\" (U+00E9), which the character set \"ascii\" has no byte for"},
        {"a zero byte", message.key, "a{x00}b", "", "the translation of \"" + message.key + "\" holds a zero byte"},
        {"a room past its 16-bit lengths", message.key, std::string(70000, 'x'), "",
         room + " cannot take its translation: the message area grows to"},
        {"a word in two groups", "word 2", "zword1", "", "the word \"zword1\" is in \"word 2\" and in \"word 1\""},
        {"a word twice in its group", "word 2", "go\ngo", "", "the word \"go\" is twice in \"word 2\""},
        {"an empty word", "word 2", "go\n\ngone", "", "the translation of \"word 2\" has an empty line"},
        {"the dictionary's end mark", "word 2", "go{", "", "the word \"go{\" of \"word 2\" ends with \"{\""},
        {"a vocabulary past its place", "word 2", std::string(400, 'v'), "", "WORDS.BIN would take"},
        {"no room", "", "", "msgctxt \"RM.99 message 0\"\nmsgid \"a\"\nmsgstr \"b\"\n",
         "the context \"RM.99 message 0\" names no room of the folder"},
        {"no message", "", "", "msgctxt \"" + room + " message 9999\"\nmsgid \"a\"\nmsgstr \"b\"\n",
         "the context \"" + room + " message 9999\" names no message of " + room},
        {"no word code", "", "", "msgctxt \"word 200\"\nmsgid \"a\"\nmsgstr \"b\"\n",
         "the context \"word 200\" names no word code of WORDS.BIN"},
        {"no context", "", "", "msgid \"a\"\nmsgstr \"b\"\n", "an entry without msgctxt names no place"},
        {"an entry twice", "", "", "msgctxt \"" + message.key + "\"\nmsgid \"" + message.source + "\"\nmsgstr \"b\"\n",
         "a second entry for \"" + message.key + "\""},
    };
    for (const Case& c : cases) {
        std::string po = poOf(texts, [&](const TextEntry& e) { return e.key == c.key ? c.text : std::string(); });
        const size_t extraLine = 1 + static_cast<size_t>(std::count(po.begin(), po.end(), '\n')) + 1;
        if (!c.extra.empty()) {
            po += "\n" + c.extra;
        }
        const ImportResult result = importText(texts, po, ascii, disk.wordsFile);
        EXPECT_TRUE(result.files.empty()) << c.what;
        const size_t line = c.key.empty() ? extraLine : lineOfKey(po, c.key);
        const std::string expected = "t.po:" + std::to_string(line) + ": " + c.error;
        EXPECT_NE(result.errors.find(expected), std::string::npos) << c.what << ":\n" << result.errors;
    }
}

TEST(Import, StaleFuzzyAndUntranslatedEntriesKeepTheOriginal)
{
    const TestDisk disk = testDisk(8, false);
    const Charset ascii = asciiCharset();
    const DiskTexts texts = textsOf(disk, ascii);
    ASSERT_GE(texts.entries.size(), 3u);
    const TextEntry& stale = texts.entries[0];
    const TextEntry& fuzzy = texts.entries[1];
    const TextEntry& taken = texts.entries[2];
    std::string po = poOf(texts, [&](const TextEntry& e) {
        return e.key == stale.key || e.key == fuzzy.key || e.key == taken.key ? std::optional<std::string>("new")
                                                                               : std::nullopt;
    });
    // Puts a string in front of the msgid's own, which becomes its continuation, so the source now
    // reads "old release " and the real text. The position is searched anew for each edit, since
    // every edit shifts what follows.
    po.replace(po.find("msgid", po.find(stale.key)), std::string("msgid ").size(), "msgid \"old release \"\n");
    po.insert(po.find("msgctxt \"" + fuzzy.key + "\""), "#, fuzzy\n");
    // The obsolete entry repeats a live key, yet must be neither applied nor refused as a second
    // entry.
    po += "\n#~ msgctxt \"" + taken.key + "\"\n#~ msgid \"gone\"\n#~ msgstr \"weg\"\n";
    const ImportResult result = importText(texts, po, ascii, disk.wordsFile);
    ASSERT_EQ(result.errors, "");
    EXPECT_NE(result.warnings.find("the source text of \"" + stale.key + "\" is not the text now at its place"),
              std::string::npos)
        << result.warnings;
    const std::string name = roomName(texts.rooms[taken.room].number);
    ASSERT_EQ(result.files.size(), 1u);
    EXPECT_EQ(result.files[0].first, name);
    const std::vector<RoomMessage> area = splitMessageArea(loadRoom(result.files[0].second));
    for (const RoomMessage& message : texts.rooms[taken.room].messages) {
        const bool translated = message.offset == taken.offset;
        // Looks messages up by text because their offsets may have moved with the new one. The
        // stale and fuzzy entries keep their old text here if they belong to this room.
        const auto found = std::find_if(area.begin(), area.end(), [&](const RoomMessage& m) {
            return m.text == (translated ? "new" : message.text);
        });
        EXPECT_NE(found, area.end()) << message.text;
    }
    EXPECT_NE(result.report.find(name + ": 1 translated, "), std::string::npos) << result.report;
    EXPECT_NE(result.report.find(" 1 obsolete; "), std::string::npos) << result.report;
}

}  // namespace
