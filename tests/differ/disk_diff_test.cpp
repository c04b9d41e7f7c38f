// diskdiff's core on whole images in memory. Moves made by the packer's
// core are no difference; each kind of change made down the kit's own road
// (a listing edited and assembled by scriptasm's core, files put back by
// Diskpacker's) is found, named and shown in its own terms, and nothing
// else is; damage on either side is told as Diskpeeler tells it, and the
// rest is compared.

#include "differ/disk_diff.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "assembler/assemble.h"
#include "common/file_io.h"
#include "extractor/disk_files.h"
#include "lister/definitions/definitions.h"
#include "lister/listing_out.h"
#include "lister/room.h"
#include "packer/pack.h"
#include "sample/image_builder.h"
#include "sample/sample_disk.h"
#include "tests/packer/random_disk.h"
#include "tests/packer/repack_check.h"

namespace {

DiffResult diff(Bytes oldImage, Bytes newImage, const NameTables* definitions, DiffOptions options = {})
{
    return diffImages({{"old.img", oldImage}, {"new.img", newImage}, definitions, options});
}

// The sample's definitions, read as scriptlist reads them in its folder.
NameTables sampleDefinitions()
{
    NameTables names;
    clearNameTables(names);
    std::string errors;
    DefinitionsContext context{names, errors, [](const std::string& path) {
                                   return loadFile((std::string(SAMPLE_DIR) + "/" + path).c_str());
                               }};
    loadDefinitions(definitionsFileName, context);
    EXPECT_EQ(errors, "");
    return names;
}

// The sample disk with `folder` put back by Diskpacker's core, sectors
// 100 to 199 named free as the demo names them.
Bytes repacked(const Bytes& image, const NamedFiles& folder)
{
    const PackResult result = packImage("sample.img", "new.img", image, folder, {{100, 199}});
    EXPECT_TRUE(result.packed) << result.errors;
    return result.image;
}

std::vector<std::string> reportLines(const std::string& report)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = report.find('\n'); end != std::string::npos; end = report.find('\n', start)) {
        lines.push_back(report.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The lines that name a resource which differs: what --brief prints.
std::vector<std::string> namedResources(const std::string& report)
{
    std::vector<std::string> named;
    for (const std::string& line : reportLines(report)) {
        if (line.starts_with("Files ") || line.starts_with("Only in ")) {
            named.push_back(line);
        }
    }
    return named;
}

std::string differLine(const std::string& name)
{
    return "Files old.img:" + name + " and new.img:" + name + " differ";
}

TEST(DiskDiffMoves, AnImageAgainstItselfAndAgainstItsResourcesMovedIsTheSame)
{
    std::mt19937 random(30);
    int moved = 0;
    for (int disk = 0; disk < 8; ++disk) {
        SCOPED_TRACE("disk " + std::to_string(disk));
        const Bytes image = randomDisk(random).image;
        const DiffResult itself = diff(image, image, nullptr);
        EXPECT_EQ(itself.verdict, DiffVerdict::Same);
        EXPECT_EQ(itself.report, "");
        EXPECT_EQ(diff(image, image, nullptr, {.moves = true}).report, "");

        // A room made much longer leaves for free sectors with its picture;
        // put back as it was, it stays there: the same bytes in other
        // sectors. (A view is its whole extent, so one put back in a larger
        // place would be longer.)
        const NamedFiles files = extractedFiles(image);
        std::vector<std::string> names;
        for (const auto& [name, bytes] : files) {
            if (name.starts_with("RM.")) {
                names.push_back(name);
            }
        }
        if (names.empty()) {
            continue;
        }
        const std::string name = names[random() % names.size()];
        const Bytes longer = editedFile(random, name, files.at(name), Edit::MuchLonger);
        const PackResult away = packImage("disk.img", "away.img", image, {{name, longer}}, {});
        if (!away.packed) {
            continue;  // no free sectors for it on this disk
        }
        const PackResult back = packImage("away.img", "back.img", away.image, {{name, files.at(name)}}, {});
        ASSERT_TRUE(back.packed) << back.errors;
        ASSERT_NE(back.image, image);

        const DiffResult quiet = diff(image, back.image, nullptr);
        EXPECT_EQ(quiet.verdict, DiffVerdict::Same);
        EXPECT_EQ(quiet.report, "");
        const DiffResult told = diff(image, back.image, nullptr, {.moves = true});
        EXPECT_EQ(told.verdict, DiffVerdict::Same);
        EXPECT_TRUE(told.report.starts_with(name + " moved from sector ") ||
                    told.report.find("\n" + name + " moved from sector ") != std::string::npos)
            << told.report;
        for (const std::string& line : reportLines(told.report)) {
            EXPECT_NE(line.find(" moved from sector "), std::string::npos) << line;
        }
        ++moved;
    }
    EXPECT_GE(moved, 3) << "too few disks had room for a move to be tried";
}

// RM.1's listing with its last message made longer, assembled by
// scriptasm's core with the names it was listed with: the demo's edit.
TEST(DiskDiffChanges, AMessageMadeLongerIsTheOneLineOfItsListing)
{
    const Bytes image = sampleDiskImage(sampleGame());
    const NameTables names = sampleDefinitions();
    const NamedFiles files = extractedFiles(image);
    std::string problems;
    const WordTable words = loadWords(files.at("WORDS.BIN"), problems);
    ListingOut out;
    listRoom(loadRoom(files.at("RM.1")).areas, words, names, out);
    finishListing(out);
    std::string listing = out.text;
    const std::string oldMessage = "Under the altar cloth: a coin!";
    const std::string newMessage = oldMessage + " Beside it lies a silver key.";
    const size_t at = listing.find(oldMessage);
    ASSERT_NE(at, std::string::npos) << listing;
    listing.replace(at, oldMessage.size(), newMessage);
    const AssembledRoom room = assembleListing(std::span(reinterpret_cast<const uint8_t*>(listing.data()),
                                                         listing.size()),
                                               listingTables(names, words));
    ASSERT_TRUE(room.errors.empty()) << errorReport("RM.1.txt", room);
    const Bytes newImage = repacked(image, {{"RM.1", room.room}});

    const DiffResult result = diff(image, newImage, &names);
    EXPECT_EQ(result.verdict, DiffVerdict::Differ);
    EXPECT_EQ(result.messages, "");
    EXPECT_EQ(namedResources(result.report), std::vector<std::string>{differLine("RM.1")});
    const std::vector<std::string> lines = reportLines(result.report);
    std::vector<std::string> changed;
    std::copy_if(lines.begin() + 3, lines.end(), std::back_inserter(changed),
                 [](const std::string& line) { return line.starts_with('-') || line.starts_with('+'); });
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[1], "--- old.img:RM.1");
    EXPECT_EQ(lines[2], "+++ new.img:RM.1");
    EXPECT_TRUE(lines[3].starts_with("@@ -")) << lines[3];
    ASSERT_EQ(changed.size(), 2u) << result.report;
    EXPECT_EQ(changed[0], "-\t\t\tprint(\"" + oldMessage + "\");");
    EXPECT_EQ(changed[1], "+\t\t\tprint(\"" + newMessage + "\");");

    // Without GAMEDEFS the guess from both images names both sides alike:
    // still the one line.
    const DiffResult guessed = diff(image, newImage, nullptr);
    EXPECT_EQ(namedResources(guessed.report), std::vector<std::string>{differLine("RM.1")});
    const std::vector<std::string> guessedLines = reportLines(guessed.report);
    EXPECT_EQ(std::count_if(guessedLines.begin() + 3, guessedLines.end(),
                            [](const std::string& line) { return line.starts_with('-') || line.starts_with('+'); }),
              2);

    // --bytes adds where the room's bytes differ; --brief keeps the first line.
    const DiffResult withBytes = diff(image, newImage, &names, {.bytes = true});
    EXPECT_NE(withBytes.report.find("\nchanged bytes: 0x"), std::string::npos) << withBytes.report;
    EXPECT_NE(withBytes.report.find("\nlength: "), std::string::npos) << withBytes.report;
    EXPECT_EQ(diff(image, newImage, &names, {.brief = true}).report, differLine("RM.1") + "\n");
}

// Diskpacker puts back no WORDS.BIN longer than the dictionary's place,
// so the word is added where the sample disk is made: by its builder.
TEST(DiskDiffChanges, AWordAddedToWordsBin)
{
    SampleGame game = sampleGame();
    const Bytes image = sampleDiskImage(game);
    game.words.push_back({"lantern", 0, 0, 201});
    const DiffResult result = diff(image, sampleDiskImage(game), nullptr);
    EXPECT_EQ(result.verdict, DiffVerdict::Differ);
    EXPECT_EQ(result.report, differLine("WORDS.BIN") + "\nadded word \"lantern\" (code 201)\n");
}

TEST(DiskDiffChanges, AWordMovedToAnotherCodeAndOneRemoved)
{
    const std::vector<Word> before = {{"lamp", 0, 0, 10}, {"torch", 0, 0, 11}, {"key", 0, 0, 12}};
    const std::vector<Word> after = {{"lamp", 0, 0, 10}, {"key", 0, 0, 14}};
    auto disk = [](const std::vector<Word>& words) {
        ImageBuilder builder;
        builder.placeDictionary(0x600, words, WordsForm::Plain);
        return builder.bytes();
    };
    const DiffResult result = diff(disk(before), disk(after), nullptr);
    EXPECT_EQ(result.report, differLine("WORDS.BIN") +
                                 "\nword \"key\" moved from code 12 to code 14\n"
                                 "removed word \"torch\" (code 11)\n");
}

TEST(DiskDiffChanges, ASoundReplacedShowsItsLengthsAndItsEvents)
{
    const Bytes image = sampleDiskImage(sampleGame());
    const NamedFiles files = extractedFiles(image);
    const DiffResult result = diff(image, repacked(image, {{"SND.1", files.at("SND.2")}}), nullptr);
    EXPECT_EQ(result.verdict, DiffVerdict::Differ);
    EXPECT_EQ(namedResources(result.report), std::vector<std::string>{differLine("SND.1")});
    const std::vector<std::string> lines = reportLines(result.report);
    ASSERT_GE(lines.size(), 5u) << result.report;
    EXPECT_TRUE(lines[1].starts_with("length: ") && lines[1].find(" s") < lines[1].find(" -> ") &&
                lines[1].ends_with(" s"))
        << lines[1];
    EXPECT_EQ(lines[2], "--- old.img:SND.1");
    EXPECT_EQ(lines[3], "+++ new.img:SND.1");
    for (size_t line = 4; line < lines.size(); ++line) {
        if (!lines[line].starts_with("@@")) {
            EXPECT_TRUE(lines[line].substr(1).starts_with("tick ")) << lines[line];
        }
    }
}

TEST(DiskDiffChanges, AViewChangedShowsItsChangedBytes)
{
    const Bytes image = sampleDiskImage(sampleGame());
    Bytes view = extractedFiles(image).at("VIEW.0");
    ASSERT_GE(view.size(), 0x14u);
    for (size_t at = 0x10; at < 0x14; ++at) {
        view[at] ^= 0x5A;
    }
    view[2] ^= 0x01;
    const DiffResult result = diff(image, repacked(image, {{"VIEW.0", view}}), nullptr);
    EXPECT_EQ(result.verdict, DiffVerdict::Differ);
    EXPECT_EQ(result.report, differLine("VIEW.0") + "\nchanged bytes: 0x2 0x10-0x13\n");
}

TEST(DiskDiffDamage, DamageOnEitherSideIsToldAndTheRestCompared)
{
    const Bytes image = sampleDiskImage(sampleGame());
    std::vector<uint8_t> restored = image;
    const DiskContents whole = readDisk("sample.img", restored);
    // Cut the image inside the last resource.
    size_t lastOffset = 0;
    std::string lastName;
    for (const DiskFile& file : whole.files) {
        if (file.offset >= lastOffset) {
            lastOffset = file.offset;
            lastName = file.name;
        }
    }
    const Bytes cut(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(lastOffset + 1));
    std::vector<uint8_t> cutCopy = cut;
    const DiskContents damaged = readDisk("cut.img", cutCopy);
    ASSERT_FALSE(damaged.complete);

    for (bool cutIsOld : {true, false}) {
        SCOPED_TRACE(cutIsOld ? "damaged old image" : "damaged new image");
        const DiffResult result = cutIsOld ? diff(cut, image, nullptr) : diff(image, cut, nullptr);
        EXPECT_EQ(result.verdict, DiffVerdict::Differ);
        // Diskpeeler's lines, each naming the damaged image.
        const std::string side = cutIsOld ? "old.img: " : "new.img: ";
        std::string expected;
        for (const std::string& line : reportLines(damaged.messages)) {
            expected += side + line + "\n";
        }
        EXPECT_EQ(result.messages, expected);
        // Only the resource the cut reaches differs.
        const std::vector<std::string> named = namedResources(result.report);
        ASSERT_EQ(named.size(), 1u) << result.report;
        EXPECT_NE(named[0].find(lastName), std::string::npos) << named[0];
    }
}

TEST(DiskDiffTrouble, AnImageWithoutDictionaryIsTrouble)
{
    const Bytes image = sampleDiskImage(sampleGame());
    const Bytes zeros(image.size(), 0);
    DiffResult result = diff(zeros, image, nullptr);
    EXPECT_EQ(result.verdict, DiffVerdict::Trouble);
    EXPECT_EQ(result.messages, "old.img: Cannot find dictionary data.\n");
    EXPECT_EQ(result.report, "");
    result = diff(image, Bytes(0x600, 0), nullptr);
    EXPECT_EQ(result.verdict, DiffVerdict::Trouble);
    EXPECT_EQ(result.messages, "new.img: Cannot find dictionary data.\n");
}

}  // namespace
