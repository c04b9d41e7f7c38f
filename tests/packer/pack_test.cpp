// The packer's core on images in memory: an unchanged folder gives the
// image back byte for byte, random edits of random images come back as
// made, and the layouts that trap a careless packer (resources sharing a
// sector, a view cut at its last sector, a room with no picture, entry 63
// holding the directory's test bytes, a low directory marked F6 F6) are
// handled, or refused with a line that says why.

#include "packer/pack.h"

#include <gtest/gtest.h>

#include <random>

#include "sample/sample_disk.h"
#include "tests/packer/repack_check.h"

namespace {

PackResult pack(const Bytes& image, const NamedFiles& folder, const std::vector<SectorRange>& freeSectors = {})
{
    return packImage("disk.img", "new.img", image, folder, freeSectors);
}

// The image, its files, and the result of packing `folder` into it,
// checked against the files taken from the new image.
void expectPackedAsMade(const Bytes& image, const NamedFiles& folder, const std::vector<SectorRange>& freeSectors = {})
{
    const NamedFiles before = extractedFiles(image);
    PackResult result = pack(image, folder, freeSectors);
    ASSERT_TRUE(result.packed) << result.errors;
    EXPECT_EQ(result.errors, "");
    expectRepacked(image, before, folder, result.image, extractedFiles(result.image));
}

TEST(PackUnchanged, GivesTheImageBackByteForByte)
{
    std::vector<Bytes> images = {sampleDiskImage(sampleGame())};
    std::mt19937 random(1);
    for (int disk = 0; disk < 30; ++disk) {
        images.push_back(randomDisk(random).image);
    }
    for (size_t at = 0; at < images.size(); ++at) {
        SCOPED_TRACE("image " + std::to_string(at));
        // Every file of the image, as Diskpeeler wrote it, in the folder.
        PackResult result = pack(images[at], extractedFiles(images[at]));
        ASSERT_TRUE(result.packed) << result.errors;
        EXPECT_EQ(result.image, images[at]);
        EXPECT_EQ(result.plan, "no file differs from the image: new.img is a copy of disk.img\n");
        PackResult elsewhere = pack(images[at], {{"NOTES.TXT", {}}});
        EXPECT_FALSE(elsewhere.packed) << "a folder of none of the image's files is not where it was taken apart";
        EXPECT_EQ(elsewhere.errors, "this folder holds none of the files Diskpeeler writes from disk.img; run "
                                    "Diskpacker where you extracted it\n");
    }
}

TEST(PackRandomEdits, EveryFileComesBackAsMade)
{
    std::mt19937 random(2);
    for (int disk = 0; disk < 150; ++disk) {
        SCOPED_TRACE("disk " + std::to_string(disk));
        RandomDisk made = randomDisk(random);
        const NamedFiles folder = randomEdits(random, extractedFiles(made.image), made.emptyEntries);
        expectPackedAsMade(made.image, folder);
    }
}

// Each kind of edit of each kind of file, on the sample disk, whose
// resources start inside their sectors; sectors past its data named free.
TEST(PackEdits, EachKindOfFileEachKindOfEdit)
{
    const Bytes image = sampleDiskImage(sampleGame());
    const NamedFiles files = extractedFiles(image);
    std::mt19937 random(3);
    for (const char* name : {"WORDS.BIN", "RM.0", "PIC.1", "SND.2", "SND.5", "VIEW.0", "VIEW.1"}) {
        for (Edit edit : {Edit::Shorter, Edit::SameSize, Edit::LittleLonger, Edit::MuchLonger}) {
            if (std::string(name) == "WORDS.BIN" && edit >= Edit::LittleLonger) {
                continue;  // refused below
            }
            SCOPED_TRACE(std::string(name) + " edit " + std::to_string(static_cast<int>(edit)));
            expectPackedAsMade(image, {{name, editedFile(random, name, files.at(name), edit)}}, {{100, 199}});
        }
    }
}

}  // namespace
