// Plays the files that sndtovgm writes with libgme, a VGM player library,
// and checks that a real player reads them as meant. A lenient player is no
// proof of a right header, so the layout fields are also checked against
// where the parts of each file really lie.

#include <gme/gme.h>
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/converter/vgm_bytes.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int sampleRate = 44100;

// Samples of a sound whose durations add up to `ticks`: one more tick at the
// end, 7569408/3125 samples each, rounded down.
uint32_t soundSamples(uint64_t ticks)
{
    return static_cast<uint32_t>((ticks + 1) * 7569408 / 3125);
}

int samplesToMs(uint32_t samples)
{
    return static_cast<int>(uint64_t{samples} * 1000 / sampleRate);
}

struct Converted {
    std::vector<uint8_t> vgm;
    std::string path;
};

// Converts `sound` in `dir` with the given GD3.inf (none when empty) and titles.
Converted convert(const TempDir& dir, const std::vector<uint8_t>& sound,
                  const std::vector<uint8_t>& gd3Info, const std::vector<std::string>& titles)
{
    dir.write("SND.1", sound);
    if (!gd3Info.empty()) {
        dir.write("GD3.inf", gd3Info);
    }
    std::vector<std::string> args = {"SND.1", "out.vgm"};
    args.insert(args.end(), titles.begin(), titles.end());
    RunResult run = runProgram(SNDTOVGM_PATH, args, dir.path());
    EXPECT_EQ(run.status, 0) << run.err;
    return {dir.read("out.vgm"), (dir / "out.vgm").string()};
}

struct EmuDeleter {
    void operator()(Music_Emu* emu) const { gme_delete(emu); }
};
struct InfoDeleter {
    void operator()(gme_info_t* info) const { gme_free_info(info); }
};
using Emu = std::unique_ptr<Music_Emu, EmuDeleter>;
using Info = std::unique_ptr<gme_info_t, InfoDeleter>;

Emu openVgm(const std::string& path)
{
    Music_Emu* emu = nullptr;
    gme_err_t error = gme_open_file(path.c_str(), &emu, sampleRate);
    EXPECT_EQ(error, nullptr) << error;
    if (emu != nullptr) {
        EXPECT_EQ(gme_type(emu), gme_vgm_type);
    }
    return Emu(emu);
}

Info trackInfo(const Emu& emu)
{
    gme_info_t* info = nullptr;
    gme_err_t error = gme_track_info(emu.get(), &info, 0);
    EXPECT_EQ(error, nullptr) << error;
    return Info(info);
}

// Checks the header's offsets against the file as it lies: the stream from
// the data offset to its end command, the tag right after it, the end of file.
void expectLayoutMatches(const std::vector<uint8_t>& vgm, bool withTag)
{
    ASSERT_GE(vgm.size(), 64u);
    size_t streamStart = 0x34 + le32At(vgm, 0x34);
    ASSERT_EQ(streamStart, 64u);
    ParsedStream stream = parseStream(vgm, streamStart);
    ASSERT_TRUE(stream.wellFormed);
    size_t streamEnd = streamStart + stream.length;
    EXPECT_EQ(le32At(vgm, 0x04) + 4u, vgm.size());
    if (!withTag) {
        EXPECT_EQ(le32At(vgm, 0x14), 0u);
        EXPECT_EQ(streamEnd, vgm.size());
        return;
    }
    EXPECT_EQ(0x14 + le32At(vgm, 0x14), streamEnd);
    ASSERT_GE(vgm.size(), streamEnd + 12);
    EXPECT_EQ(std::string(vgm.begin() + streamEnd, vgm.begin() + streamEnd + 4), "Gd3 ");
    EXPECT_EQ(le32At(vgm, streamEnd + 8), vgm.size() - streamEnd - 12);
}

const std::vector<uint8_t> gd3Info = utf16le(
    u"Game\r\nGame JP\r\nSystem\r\nSystem JP\r\nAuthor\r\nAuthor JP\r\n1986/05/01\r\nDumper\r\n"
    u"Notes here\r\n",
    true);

struct LengthCase {
    const char* name;
    std::vector<uint8_t> events;
    uint64_t ticks;
    bool loops;
    bool withTag;
};

class PlayedLength : public testing::TestWithParam<LengthCase> {};

TEST_P(PlayedLength, MatchesSamplesAndLoop)
{
    const LengthCase& c = GetParam();
    TempDir dir;
    std::vector<std::string> titles;
    if (c.withTag) {
        titles = {"Title"};
    }
    Converted file = convert(dir, soundFile(c.events), c.withTag ? gd3Info : std::vector<uint8_t>{}, titles);
    expectLayoutMatches(file.vgm, c.withTag);

    uint32_t samples = soundSamples(c.ticks);
    EXPECT_EQ(le32At(file.vgm, 0x18), samples);
    Emu emu = openVgm(file.path);
    ASSERT_TRUE(emu);
    Info info = trackInfo(emu);
    ASSERT_TRUE(info);
    if (c.loops) {
        EXPECT_EQ(info->intro_length, 0);
        EXPECT_EQ(info->loop_length, samplesToMs(samples));
    } else {
        EXPECT_EQ(info->length, samplesToMs(samples));
        EXPECT_EQ(info->loop_length, 0);
    }
}

std::vector<uint8_t> manyEvents(int count, uint8_t duration, uint8_t end)
{
    std::vector<uint8_t> events;
    for (int i = 0; i < count; ++i) {
        events.insert(events.end(), {2, static_cast<uint8_t>(0x80 | (i & 0x0F)), 0x10, duration});
    }
    events.insert(events.end(), {1, 0x9F, end});
    return events;
}

INSTANTIATE_TEST_SUITE_P(
    Sounds, PlayedLength,
    testing::Values(
        LengthCase{"stop", {3, 0x80, 0x10, 0x90, 20, 1, 0x9F, 10, 0, 0}, 30, false, false},
        LengthCase{"stop_with_tag", {3, 0x80, 0x10, 0x90, 20, 1, 0x9F, 10, 0, 0}, 30, false, true},
        LengthCase{"loop", {1, 0x90, 20, 1, 0x9F, 255}, 20, true, false},
        LengthCase{"loop_with_tag", {1, 0x90, 254, 0, 254, 0, 255}, 508, true, true},
        LengthCase{"unterminated", {1, 0x90, 7, 1, 0x9F, 9}, 16, false, true},
        LengthCase{"many_long_waits", manyEvents(300, 200, 0), 300 * 200, false, true},
        LengthCase{"many_looping_waits", manyEvents(100, 254, 255), 100 * 254, true, false}),
    [](const testing::TestParamInfo<LengthCase>& test) { return std::string(test.param.name); });

TEST(GmeReadsTag, StringsLandInTheirFields)
{
    TempDir dir;
    Converted file = convert(dir, soundFile({0, 5, 0, 0}), gd3Info, {"Song title", "Other title"});
    expectLayoutMatches(file.vgm, true);
    Emu emu = openVgm(file.path);
    ASSERT_TRUE(emu);
    Info info = trackInfo(emu);
    ASSERT_TRUE(info);
    EXPECT_STREQ(info->song, "Song title");
    EXPECT_STREQ(info->game, "Game");
    EXPECT_STREQ(info->system, "System");
    EXPECT_STREQ(info->author, "Author");
    EXPECT_STREQ(info->copyright, "1986/05/01");
    EXPECT_STREQ(info->dumper, "Dumper");

    // The player never hands out the notes: read the last string from the tag.
    std::vector<uint8_t> notes = utf16le(u"Notes here");
    notes.insert(notes.end(), {0, 0});
    ASSERT_GE(file.vgm.size(), notes.size());
    EXPECT_EQ(std::vector<uint8_t>(file.vgm.end() - static_cast<long>(notes.size()), file.vgm.end()), notes);
}

// libgme 0.6.3 hands out a GD3 string one byte a code unit: a unit up to
// 0xFF as that byte, so Latin-1, and any other unit as '?'.
std::string gmeText(std::u16string_view units)
{
    std::string text;
    for (char16_t unit : units) {
        text.push_back(unit <= 0xFF ? static_cast<char>(unit) : '?');
    }
    return text;
}

// One UTF-16LE string of the tag turned into UTF-8 by glibc's iconv, or
// nothing when it is not valid UTF-16, such as half a surrogate pair.
std::optional<std::string> utf8FromUtf16le(std::vector<uint8_t> bytes)
{
    iconv_t converter = iconv_open("UTF-8", "UTF-16LE");
    EXPECT_NE(converter, reinterpret_cast<iconv_t>(-1));
    std::string out(2 * bytes.size(), '\0');
    char* inAt = reinterpret_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    char* outAt = out.data();
    size_t outLeft = out.size();
    size_t result = iconv(converter, &inAt, &inLeft, &outAt, &outLeft);
    iconv_close(converter);
    if (result == static_cast<size_t>(-1) || inLeft != 0) {
        return std::nullopt;
    }
    out.resize(out.size() - outLeft);
    return out;
}

// The tag's eleven strings as UTF-8, found where the header says the tag is.
std::vector<std::optional<std::string>> tagStrings(const std::vector<uint8_t>& vgm)
{
    std::vector<std::optional<std::string>> strings;
    size_t at = 0x14 + le32At(vgm, 0x14) + 12;
    std::vector<uint8_t> units;
    for (; at + 2 <= vgm.size(); at += 2) {
        if (vgm[at] == 0 && vgm[at + 1] == 0) {
            strings.push_back(utf8FromUtf16le(units));
            units.clear();
        } else {
            units.insert(units.end(), {vgm[at], vgm[at + 1]});
        }
    }
    return strings;
}

// A title typed in a UTF-8 terminal reaches the tag as the same characters,
// and one typed on a Latin-1 system still does.
TEST(GmeReadsTag, TitlesAsTyped)
{
    struct Case {
        const char* name;
        std::string argument;
        std::u16string title;
        std::string titleAsUtf8;
    };
    const std::vector<Case> cases = {
        {"utf8", "T\xC3\xADtulo", u"T\u00EDtulo", "T\xC3\xADtulo"},
        {"utf8_emoji", "\xF0\x9F\x8E\xBA Fanfare", u"\U0001F3BA Fanfare", "\xF0\x9F\x8E\xBA Fanfare"},
        {"latin1", "T\xEDtulo", u"T\u00EDtulo", "T\xC3\xADtulo"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        Converted file = convert(dir, soundFile({0, 5, 0, 0}), gd3Info, {c.argument});
        expectLayoutMatches(file.vgm, true);
        std::vector<std::optional<std::string>> strings = tagStrings(file.vgm);
        ASSERT_EQ(strings.size(), 11u) << c.name;
        EXPECT_EQ(strings[0], c.titleAsUtf8) << c.name;
        Emu emu = openVgm(file.path);
        ASSERT_TRUE(emu) << c.name;
        Info info = trackInfo(emu);
        ASSERT_TRUE(info) << c.name;
        EXPECT_EQ(info->song, gmeText(c.title)) << c.name;
    }
}

// Line 2 of GD3.inf runs past 99 code units with an emoji, a surrogate pair,
// at units 99 and 100.
const std::vector<uint8_t> emojiAtTheCutInfo = utf16le(
    u"Game\r\n" + std::u16string(98, u'x') + u"\U0001F3BA JP\r\nSystem\r\nSystem JP\r\n", true);

// The pair goes whole to the next field, so every string stays valid UTF-16;
// the fields after it move down one, as for any long line.
TEST(GmeReadsTag, EmojiAtTheCutGoesWholeToTheNextField)
{
    TempDir dir;
    Converted file = convert(dir, soundFile({0, 5, 0, 0}), emojiAtTheCutInfo, {"Song"});
    expectLayoutMatches(file.vgm, true);
    std::vector<std::optional<std::string>> strings = tagStrings(file.vgm);
    const std::vector<std::optional<std::string>> expected = {
        "Song", "", "Game", std::string(98, 'x'), "\xF0\x9F\x8E\xBA JP", "System", "System JP",
        "", "", "", ""};
    EXPECT_EQ(strings, expected);

    Emu emu = openVgm(file.path);
    ASSERT_TRUE(emu);
    Info info = trackInfo(emu);
    ASSERT_TRUE(info);
    EXPECT_STREQ(info->game, "Game");
    EXPECT_EQ(info->system, gmeText(u"\U0001F3BA JP"));
    EXPECT_STREQ(info->author, "System JP");
}

// Loudest sample of the left channel in [from, to).
int peak(const std::vector<short>& stereo, size_t from, size_t to)
{
    int loudest = 0;
    for (size_t i = from; i < to && 2 * i < stereo.size(); ++i) {
        loudest = std::max(loudest, std::abs(static_cast<int>(stereo[2 * i])));
    }
    return loudest;
}

// A 437 Hz tone at full volume for 20 ticks, then the volume off for 10.
TEST(GmePlays, ToneSoundsForItsWaitsThenSilence)
{
    TempDir dir;
    Converted file = convert(dir, soundFile({3, 0x80, 0x10, 0x90, 20, 1, 0x9F, 10, 0, 0}), {}, {});
    Emu emu = openVgm(file.path);
    ASSERT_TRUE(emu);
    gme_ignore_silence(emu.get(), 1);
    ASSERT_EQ(gme_start_track(emu.get(), 0), nullptr);
    const size_t frames = soundSamples(30);
    std::vector<short> stereo(2 * frames);
    ASSERT_EQ(gme_play(emu.get(), static_cast<int>(stereo.size()), stereo.data()), nullptr);

    const size_t toneEnd = 20 * 7569408 / 3125;
    const size_t window = sampleRate / 100;  // 10 ms, several periods of the tone
    for (size_t from = 0; from + window <= toneEnd; from += window) {
        EXPECT_GT(peak(stereo, from, from + window), 1000) << "silent at sample " << from;
    }
    // The player's filters ring for a moment after the volume goes off.
    EXPECT_LT(peak(stereo, toneEnd + window, frames), 50);
}

}  // namespace
