// Runs of the built disktext beside gettext's own tools (msgfmt, msgcat,
// msgen, msgmerge, run as programs): the template they accept, the
// identity, a translation carried over to a new export, the road back onto
// the disk with Diskpacker, and input at fault.

#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "sample/sample_disk.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "translator/po_file.h"

namespace {

// The rooms and the vocabulary, the files compared before and after an import to see whether it
// changed the disk's contents.
const std::vector<std::string> folderFiles = {"RM.0", "RM.1", "RM.2", "WORDS.BIN"};

// The sample disk extracted by Diskpeeler into `dir`, with its GAMEDEFS.
void extractSampleDisk(const TempDir& dir, bool withDefinitions = true)
{
    // Everything happens in `dir`, so the extracted files land beside the image and later runs
    // find both there. A failed ASSERT returns from the function it stands in, which must return
    // void; hence the helper has no result to hand back.
    dir.write("sample.img", sampleDiskImage(sampleGame()));
    ASSERT_EQ(runProgram(DISKPEELER_PATH, {"sample.img"}, dir.path()).status, 0);
    if (withDefinitions) {
        for (const char* name : {"GAMEDEFS", "actions.def"}) {
            std::filesystem::copy_file(std::filesystem::path(SAMPLE_DIR) / name, dir / name);
        }
    }
}

RunResult disktext(const TempDir& dir, const std::vector<std::string>& args)
{
    return runProgram(DISKTEXT_PATH, args, dir.path());
}

RunResult gettext(const char* program, const TempDir& dir, const std::vector<std::string>& args)
{
    return runProgram(std::string(GETTEXT_BIN_DIR) + "/" + program, args, dir.path());
}

// The bytes come in the order of `folderFiles`, so two snapshots compare file by file with a plain
// ==.
std::vector<std::vector<uint8_t>> folderBytes(const TempDir& dir)
{
    std::vector<std::vector<uint8_t>> bytes;
    for (const std::string& name : folderFiles) {
        bytes.push_back(dir.read(name));
    }
    return bytes;
}

std::string textOf(const TempDir& dir, const std::string& name)
{
    const std::vector<uint8_t> bytes = dir.read(name);
    return std::string(bytes.begin(), bytes.end());
}

PoFile readBack(const TempDir& dir, const std::string& name)
{
    const std::vector<uint8_t> bytes = dir.read(name);
    return readPo(name, bytes);
}

// Replaces the msgstr of the entry whose msgctxt is `key` in a file that
// msgen made (each msgstr on one line).
void translate(std::string& po, const std::string& key, const std::string& msgstr)
{
    // The closing quote and line end are part of the search, so "word 41" does not find "word
    // 410".
    const size_t entry = po.find("msgctxt \"" + key + "\"\n");
    ASSERT_NE(entry, std::string::npos) << key;
    const size_t start = po.find("\nmsgstr ", entry) + 1;
    // An entry runs to the blank line after it, or to the end of the file if it is the last. One
    // of the two newlines is included in the cut and put back by the replacement, so the blank
    // line that separates the entries survives. `msgstr` goes in as PO source: a line break must
    // be given as a backslash and an n, and quotes must be escaped by the caller.
    size_t end = po.find("\n\n", start);
    end = end == std::string::npos ? po.size() : end + 1;
    po.replace(start, end - start, "msgstr \"" + msgstr + "\"\n");
}

TEST(Disktext, TheTemplatePassesGettextAndComesBackAsTheDisk)
{
    TempDir dir;
    extractSampleDisk(dir);
    const auto before = folderBytes(dir);
    const RunResult exported = disktext(dir, {"export"});
    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.err, "");
    // A second export must give the same bytes, so the template can hold nothing that differs from
    // run to run.
    EXPECT_EQ(disktext(dir, {"export"}).out, exported.out);
    dir.write("disk.pot", exported.out);

    // The compiled catalogue is thrown away; the exit status of the check is what counts.
    const RunResult checked = gettext("msgfmt", dir, {"--check", "-o", "/dev/null", "disk.pot"});
    EXPECT_EQ(checked.status, 0) << checked.err;
    const RunResult cat = gettext("msgcat", dir, {"disk.pot", "-o", "cat.pot"});
    ASSERT_EQ(cat.status, 0) << cat.err;
    // msgen fills each msgstr with its msgid, so en.po is a translation that says the same as the
    // disk.
    const RunResult en = gettext("msgen", dir, {"cat.pot", "-o", "en.po"});
    ASSERT_EQ(en.status, 0) << en.err;

    // The template has empty translations and en.po has identical ones. Both must leave the disk
    // as it is, and the empty output shows that import reports no changed file. The bytes are
    // compared after each import, so a change is blamed on the file that made it.
    for (const char* po : {"disk.pot", "en.po"}) {
        const RunResult check = disktext(dir, {"check", po});
        EXPECT_EQ(check.status, 0) << po << ": " << check.err;
        const RunResult imported = disktext(dir, {"import", po});
        EXPECT_EQ(imported.status, 0) << po << ": " << imported.err;
        EXPECT_EQ(imported.out, "") << po;
        EXPECT_EQ(folderBytes(dir), before) << po;
    }
}

TEST(Disktext, MsgmergeCarriesATranslationToANewExport)
{
    TempDir dir;
    extractSampleDisk(dir);
    dir.write("disk.pot", disktext(dir, {"export"}).out);
    ASSERT_EQ(gettext("msgen", dir, {"disk.pot", "-o", "en.po"}).status, 0);
    // A new release: two texts of the disk change.
    std::string release = textOf(dir, "en.po");
    // These edits stand for the new release, not for a translation: importing them changes the
    // disk's own texts, and the next export then carries them as msgids.
    translate(release, "RM.0 message 1", "The courtyard, once more.");
    translate(release, "word 41", "exit");
    dir.write("release.po", release);
    const RunResult imported = disktext(dir, {"import", "release.po"});
    ASSERT_EQ(imported.status, 0) << imported.err;
    // Import names the files it changed, the room on the first line and the vocabulary on a later
    // one.
    EXPECT_EQ(imported.out.rfind("RM.0: ", 0), 0u) << imported.out;
    EXPECT_NE(imported.out.find("\nWORDS.BIN: "), std::string::npos) << imported.out;
    dir.write("new.pot", disktext(dir, {"export"}).out);

    // The translator's file, made from the old release.
    std::string translated = textOf(dir, "en.po");
    // This starts from en.po again, whose msgids are still the old texts. Message 0 did not change
    // in the release, while message 1 and word 41 did, which gives msgmerge one exact match and
    // two texts to cope with.
    translate(translated, "RM.0 message 0", "Du stehst in einem kalten Hof.\\nEin Tor f\xC3\xBChrt nach Norden.");
    translate(translated, "RM.0 message 1", "Wieder der Hof.");
    translate(translated, "word 41", "ende");
    dir.write("de.po", translated);
    const RunResult merged = gettext("msgmerge", dir, {"--previous", "-q", "-o", "merged.po", "de.po", "new.pot"});
    ASSERT_EQ(merged.status, 0) << merged.err;
    const PoFile po = readBack(dir, "merged.po");
    ASSERT_EQ(po.error, "");
    size_t seen = 0;
    for (const PoEntry& entry : po.entries) {
        // An obsolete entry can have the same context as a live one. Counting the old word 41 as
        // well would bring `seen` to 4.
        if (entry.obsolete) {
            continue;
        }
        if (entry.context == "RM.0 message 0") {
            EXPECT_FALSE(entry.fuzzy);
            EXPECT_EQ(entry.msgstr, "Du stehst in einem kalten Hof.\nEin Tor f\xC3\xBChrt nach Norden.");
            ++seen;
        } else if (entry.context == "RM.0 message 1") {
            // The old and new English are alike enough for msgmerge to keep the German, marked for
            // someone to look at again.
            EXPECT_TRUE(entry.fuzzy);
            EXPECT_EQ(entry.msgstr, "Wieder der Hof.");
            ++seen;
        } else if (entry.context == "word 41") {
            // Too unlike its old text for msgmerge to guess: untranslated,
            // the old translation kept as an obsolete entry.
            EXPECT_TRUE(entry.fuzzy || entry.msgstr.empty());
            ++seen;
        } else {
            // The remaining texts are the same in both releases, so msgen's copies must pass
            // through the merge unmarked.
            EXPECT_FALSE(entry.fuzzy) << *entry.context;
            EXPECT_EQ(entry.msgstr, entry.msgid) << *entry.context;
        }
    }
    // Without this count, an entry missing from the merged file would go unnoticed, as the loop
    // would just never meet it.
    EXPECT_EQ(seen, 3u);
    // The merged file goes in: the fuzzy entry keeps the new release's text.
    const RunResult check = disktext(dir, {"--charset", "cp437", "check", "merged.po"});
    EXPECT_EQ(check.status, 0) << check.err;
    EXPECT_NE(check.out.find(" translated, 1 fuzzy, 0 untranslated, 0 obsolete; "), std::string::npos)
        << check.out;
}

// The demo's road back, translating: a few messages and one word out to a
// PO file, translated, imported, packed into a new image with Diskpacker,
// and listed from what Diskpeeler takes out of that image.
TEST(Disktext, TheRoadBackOntoTheDiskTranslates)
{
    TempDir dir;
    extractSampleDisk(dir);
    const RunResult exported = disktext(dir, {"--charset", "cp437", "export"});
    ASSERT_EQ(exported.status, 0) << exported.err;
    std::string po = exported.out;
    // The export can be edited directly, without msgen, because an untouched entry with an empty
    // msgstr leaves its text on the disk alone. The umlauts need cp437 in the import as well; the
    // ascii set would refuse them.
    translate(po, "RM.0 message 1", "Wieder der Hof, sch\xC3\xB6n k\xC3\xBChl.");
    translate(po, "RM.0 message 2", "Graue Mauern ringsum.\\nEine Lampe liegt am Brunnen.");
    translate(po, "word 41", "ende");
    dir.write("de.po", po);
    const RunResult imported = disktext(dir, {"--charset", "cp437", "import", "de.po"});
    ASSERT_EQ(imported.status, 0) << imported.err;
    const RunResult packed = runProgram(DISKPACKER_PATH, {"sample.img", "de.img"}, dir.path());
    ASSERT_EQ(packed.status, 0) << packed.err;

    // A second directory receives the new image and nothing else from the first, so the listing
    // can show the German texts only if they were packed into the image.
    TempDir out;
    out.write("de.img", dir.read("de.img"));
    ASSERT_EQ(runProgram(DISKPEELER_PATH, {"de.img"}, out.path()).status, 0);
    for (const char* name : {"GAMEDEFS", "actions.def"}) {
        std::filesystem::copy_file(std::filesystem::path(SAMPLE_DIR) / name, out / name);
    }
    const RunResult listed = runProgram(SCRIPTLIST_PATH, {"RM.0"}, out.path());
    ASSERT_EQ(listed.status, 0) << listed.err;
    // The listing prints the game's own bytes: in cp437 the two umlauts are 0x94 and 0x81, one
    // byte each where the PO file had two.
    EXPECT_NE(listed.out.find("print(\"Wieder der Hof, sch\x94n k\x81hl.\");"), std::string::npos) << listed.out;
    EXPECT_NE(listed.out.find("print(\"Graue Mauern ringsum.\\nEine Lampe liegt am Brunnen.\");"), std::string::npos);
    // The word was translated in the vocabulary alone, yet the room's script shows it, since the
    // script refers to the word by number.
    EXPECT_NE(listed.out.find("said(ende,anyword)"), std::string::npos);
}

// With the image named, each room's place and the disk's free sectors,
// in the template's header and in the check: the sample disk has no free
// sector, so a room that outgrows its place will not fit.
TEST(Disktext, TheBudgetSaysWhichRoomsWillNotFit)
{
    TempDir dir;
    extractSampleDisk(dir);
    const RunResult exported = disktext(dir, {"--image", "sample.img", "export"});
    ASSERT_EQ(exported.status, 0) << exported.err;
    // The newlines at both ends pin the whole line. The spare room is 498 - 355 = 143 bytes.
    EXPECT_NE(exported.out.find("\n# RM.0: 355 bytes in its place of 498 (143 to spare)\n"), std::string::npos)
        << exported.out;
    EXPECT_NE(exported.out.find("\n# the disk: the rooms that move need 0 of its 0 free sectors (0 bytes, at most 0 "
                                "in a row)\n"),
              std::string::npos);
    std::string po = exported.out;
    // The new text is 21 + 160 = 181 bytes against 20 before, so the room grows by 161, from 355
    // to 516, which is 18 over its place of 498. RM.1 gets a short text so that the same check
    // also reports a room that stays where it is.
    translate(po, "RM.0 message 1", "The courtyard again. " + std::string(160, '.'));
    translate(po, "RM.1 message 0", "Candles.");
    dir.write("long.po", po);
    const RunResult check = disktext(dir, {"--image", "sample.img", "check", "long.po"});
    // Status 2 means that the check ran and found a problem in the translation, as with the stale
    // entry further down; input that cannot be used gives 1.
    EXPECT_EQ(check.status, 2) << check.err;
    EXPECT_NE(check.out.find("RM.0: 516 bytes, 18 more than its place of 498: it moves, with its picture, to 2 free "
                             "sectors in a row\n"),
              std::string::npos)
        << check.out;
    EXPECT_NE(check.out.find("RM.1: 189 bytes in its place of 459 (270 to spare)\n"), std::string::npos) << check.out;
    EXPECT_NE(check.out.find("the disk: the rooms that move need 2 of its 0 free sectors (0 bytes, at most 0 in a "
                             "row); these will not fit: RM.0 (shorten their texts"),
              std::string::npos)
        << check.out;
}

TEST(Disktext, WithoutGamedefsTheSignaturesAreGuessed)
{
    TempDir dir;
    extractSampleDisk(dir, false);
    const RunResult exported = disktext(dir, {"export"});
    ASSERT_EQ(exported.status, 0) << exported.err;
    // The note goes to standard error, so a template redirected into a file stays free of it.
    EXPECT_EQ(exported.err, "disktext: no GAMEDEFS: the rooms are read with the signatures guessdefs guesses\n");
    // Without definitions the action has only a numbered name; with GAMEDEFS the same kind of call
    // is listed as print.
    EXPECT_NE(exported.out.find("#. action0(\"The courtyard again.\");"), std::string::npos);
}

TEST(Disktext, InputAtFaultWritesNothing)
{
    TempDir dir;
    extractSampleDisk(dir);
    const auto before = folderBytes(dir);
    const std::string entry = "msgctxt \"RM.0 message 1\"\nmsgid \"The courtyard again.\"\n";
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string po;
        int status;
        std::string err;
    };
    // Each case spoils one thing and leaves the rest valid, so the error can have only that cause.
    // The cases with status 1 are refused outright; the stale entry is readable and gives 2.
    const Case cases[] = {
        {"not UTF-8", {"import", "t.po"}, "\n" + entry + "msgstr \"Caf\xE9\"\n", 1,
         "t.po:4: the file is not UTF-8"},
        {"broken syntax", {"import", "t.po"}, entry + "msgstr \"a\n", 1, "t.po:3: the string has no closing"},
        {"no such room", {"import", "t.po"}, "msgctxt \"RM.7 message 0\"\nmsgid \"a\"\nmsgstr \"b\"\n", 1,
         "t.po:1: the context \"RM.7 message 0\" names no room of the folder"},
        {"a letter the set lacks", {"import", "t.po"}, entry + "msgstr \"Caf\xC3\xA9\"\n", 1,
         "(U+00E9), which the character set \"ascii\" has no byte for"},
        {"a room that cannot move its messages", {"import", "t.po"},
         "msgctxt \"RM.2 message 0\"\nmsgid \"It is damp down here.\"\nmsgstr \"Nass.\"\n", 1,
         "t.po:1: RM.2 cannot take its translation: the action area holds the invalid action code 80 at position 3 "
         "(fix GAMEDEFS, so that it reads the room whole)"},
        {"a stale entry", {"check", "t.po"}, "msgctxt \"RM.0 message 1\"\nmsgid \"Old.\"\nmsgstr \"Alt.\"\n", 2,
         "t.po:1: the source text of \"RM.0 message 1\" is not the text now at its place"},
        {"an unknown character set", {"--charset", "nowhere", "export"}, "", 1,
         "nowhere: neither a built-in character set"},
        {"no command", {"translate"}, "", 1, "usage: disktext"},
    };
    for (const Case& c : cases) {
        // The file is written anew for each case, empty for those whose arguments do not name it.
        dir.write("t.po", c.po);
        const RunResult run = disktext(dir, c.args);
        EXPECT_EQ(run.status, c.status) << c.what << ": " << run.err;
        // The expected text may stand anywhere in the output, as some cases give only the middle
        // of a message.
        EXPECT_NE(run.err.find(c.err), std::string::npos) << c.what << ": " << run.err;
        // The folder is shared by all cases and compared after each one, so a write is reported
        // under the case that caused it.
        EXPECT_EQ(folderBytes(dir), before) << c.what;
    }
}

}  // namespace
