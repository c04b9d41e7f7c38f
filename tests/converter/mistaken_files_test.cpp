// The slips that would cost a file, told by the first bytes: a sound file
// that is a VGM file, and a vgmfile that is some other file.

#include "converter/mistaken_files.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/converter/vgm_bytes.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes oneTickVgmFile()
{
    Bytes file = oneTickHeader();
    file.insert(file.end(), {0x61, 0x76, 0x09, 0x66});
    return file;
}

// "Vgm " read as a sound: the length field "Vg" counts 26454 event bytes.
Bytes soundBeginningVgm(size_t eventBytes)
{
    Bytes file = {'V', 'g', 'm', ' '};
    file.resize(2 + eventBytes, 0);
    return file;
}

struct SoundCase {
    const char* name;
    Bytes soundFile;
    bool vgmFile;
};

class VgmFileAsSound : public testing::TestWithParam<SoundCase> {};

TEST_P(VgmFileAsSound, IsToldFromASound)
{
    EXPECT_EQ(isVgmFileNotSound(GetParam().soundFile), GetParam().vgmFile);
}

INSTANTIATE_TEST_SUITE_P(
    Files, VgmFileAsSound,
    testing::Values(SoundCase{"vgm_file", oneTickVgmFile(), true},
                    SoundCase{"vgm_header_alone", oneTickHeader(), true},
                    SoundCase{"sound", soundFile({0, 0}), false},
                    // A resource may begin with those bytes; its length field then fits.
                    SoundCase{"sound_whose_bytes_spell_vgm", soundBeginningVgm(26454), false},
                    SoundCase{"sound_spelling_vgm_one_byte_short", soundBeginningVgm(26453), true},
                    SoundCase{"identifier_cut_short", {'V', 'g', 'm'}, false},
                    SoundCase{"empty", {}, false}),
    [](const testing::TestParamInfo<SoundCase>& test) { return std::string(test.param.name); });

struct TargetCase {
    const char* name;
    ExistingFile target;
    bool refused;
};

class ExistingVgmFile : public testing::TestWithParam<TargetCase> {};

TEST_P(ExistingVgmFile, IsReplacedOnlyWhenNothingIsLost)
{
    EXPECT_EQ(isPlainlyNoVgmFile(GetParam().target), GetParam().refused);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, ExistingVgmFile,
    testing::Values(TargetCase{"nothing_there", {ExistingKind::None, {}, 0}, false},
                    TargetCase{"device_or_fifo", {ExistingKind::Other, {}, 0}, false},
                    TargetCase{"empty_file", {ExistingKind::Regular, {}, 0}, false},
                    TargetCase{"earlier_vgm_file", {ExistingKind::Regular, {'V', 'g', 'm', ' '}, 0}, false},
                    TargetCase{"sound_resource", {ExistingKind::Regular, {0x02, 0x00, 0x00, 0x00}, 0}, true},
                    TargetCase{"text", {ExistingKind::Regular, {'n', 'o', 't', 'e'}, 0}, true},
                    TargetCase{"one_byte", {ExistingKind::Regular, {'V'}, 0}, true},
                    TargetCase{"lowercase_identifier", {ExistingKind::Regular, {'v', 'g', 'm', ' '}, 0}, true}),
    [](const testing::TestParamInfo<TargetCase>& test) { return std::string(test.param.name); });

}  // namespace
