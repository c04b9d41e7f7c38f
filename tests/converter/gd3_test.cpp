#include "converter/gd3.h"

#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "converter/title_argument.h"
#include "converter/utf16_text.h"
#include "tests/converter/vgm_bytes.h"

namespace {

using namespace std::literals;

std::vector<std::u16string> readLines(const std::vector<uint8_t>& file, size_t limit, int count)
{
    Utf16Text text = openUtf16Text(file);
    std::vector<std::u16string> lines;
    for (int i = 0; i < count; ++i) {
        lines.push_back(readUtf16Line(text, limit));
    }
    return lines;
}

TEST(Utf16Text, ReadsLinesAsTextModeDoes)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        size_t limit;
        std::vector<std::u16string> lines;
    };
    std::vector<uint8_t> oddByte = utf16le(u"ab\ncd");
    oddByte.push_back('e');
    const std::vector<Case> cases = {
        {"mark_skipped", utf16le(u"ab\ncd", true), 99, {u"ab\n", u"cd", u""}},
        {"mark_only_at_start", utf16le(u"\uFEFFab"), 99, {u"ab", u"", u""}},
        {"inner_mark_kept", utf16le(u"a\n\uFEFFb", true), 99, {u"a\n", u"\uFEFFb", u""}},
        {"crlf_is_one_lf", utf16le(u"ab\r\ncd\r\n"), 99, {u"ab\n", u"cd\n", u""}},
        {"lone_cr_kept", utf16le(u"a\rb\r"), 99, {u"a\rb\r", u"", u""}},
        {"empty_lines", utf16le(u"\n\r\nx"), 99, {u"\n", u"\n", u"x"}},
        {"limit_splits_line", utf16le(u"abcde\nf"), 3, {u"abc", u"de\n", u"f"}},
        {"limit_reached_before_lf", utf16le(u"abc\nd"), 3, {u"abc", u"\n", u"d"}},
        {"limit_reached_before_crlf", utf16le(u"abc\r\nd"), 3, {u"abc", u"\n", u"d"}},
        {"crlf_counts_once", utf16le(u"ab\r\nc"), 3, {u"ab\n", u"c", u""}},
        {"limit_keeps_pair_whole", utf16le(u"ab\U0001F600c"), 3, {u"ab", u"\U0001F600c", u""}},
        {"pair_ending_at_limit_kept", utf16le(u"a\U0001F600bc"), 3, {u"a\U0001F600", u"bc", u""}},
        {"odd_trailing_byte_dropped", oddByte, 99, {u"ab\n", u"cd", u""}},
        {"single_byte", {0x41}, 99, {u"", u"", u""}},
        {"empty", {}, 99, {u"", u"", u""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readLines(c.file, c.limit, 3), c.lines) << c.name;
    }
}

struct InfoRead {
    std::optional<Gd3Slots> slots;
    std::string errors;
};

// Reads GD3.inf's bytes with the title arguments as the command line gives them.
InfoRead readInfoAndErrors(const std::optional<std::vector<uint8_t>>& info,
                           const std::vector<std::string_view>& arguments)
{
    std::optional<std::span<const uint8_t>> bytes;
    if (info) {
        bytes = std::span<const uint8_t>(*info);
    }
    std::vector<std::u16string> titles;
    for (std::string_view argument : arguments) {
        titles.push_back(titleFromArgument(argument));
    }
    InfoRead read;
    read.slots = readGd3Info(bytes, titles, read.errors);
    return read;
}

std::optional<Gd3Slots> readInfo(const std::optional<std::vector<uint8_t>>& info,
                                 const std::vector<std::string_view>& arguments)
{
    InfoRead read = readInfoAndErrors(info, arguments);
    EXPECT_EQ(read.errors, "");
    return read.slots;
}

std::u16string repeated(char16_t unit, size_t count)
{
    return std::u16string(count, unit);
}

struct SlotsCase {
    const char* name;
    std::u16string info;
    std::vector<std::string_view> titles;
    Gd3Slots slots;
};

class ReadGd3Info : public testing::TestWithParam<SlotsCase> {};

TEST_P(ReadGd3Info, FillsSlots)
{
    const SlotsCase& c = GetParam();
    std::optional<Gd3Slots> slots = readInfo(utf16le(c.info, true), c.titles);
    ASSERT_TRUE(slots.has_value());
    EXPECT_EQ(*slots, c.slots);
}

const std::string longTitle(120, 'T');

INSTANTIATE_TEST_SUITE_P(
    Info, ReadGd3Info,
    testing::Values(
        SlotsCase{"nine_lines_fill_slots_2_to_10",
                  u"Game\r\nGame2\r\nSys\r\nSys2\r\nAuth\r\nAuth2\r\n1987\r\nMe\r\nNote\r\n",
                  {"Title", "Title2"},
                  {u"Title", u"Title2", u"Game", u"Game2", u"Sys", u"Sys2", u"Auth", u"Auth2",
                   u"1987", u"Me", u"Note"}},
        SlotsCase{"fewer_lines_leave_rest_empty", u"Game\nGame2", {"T"},
                  {u"T", u"", u"Game", u"Game2", u"", u"", u"", u"", u"", u"", u""}},
        SlotsCase{"tenth_line_ignored", u"1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n", {"T"},
                  {u"T", u"", u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9"}},
        // 150 characters: 99 in slot 2, the other 51 in slot 3; the ninth line falls out.
        SlotsCase{"long_line_runs_into_next_slot",
                  repeated(u'x', 150) + u"\n2\n3\n4\n5\n6\n7\n8\n9\n",
                  {"T"},
                  {u"T", u"", repeated(u'x', 99), repeated(u'x', 51), u"2", u"3", u"4", u"5",
                   u"6", u"7", u"8"}},
        // Exactly 99 characters fill the slot; the read after it gets only the
        // line feed, and every later line moves down one slot.
        SlotsCase{"line_of_99_then_empty_slot",
                  repeated(u'x', 99) + u"\r\n2\n3\n4\n5\n6\n7\n8\n9\n",
                  {"T"},
                  {u"T", u"", repeated(u'x', 99), u"", u"2", u"3", u"4", u"5", u"6", u"7", u"8"}},
        // A carriage return as the 99th character still pairs with its line feed.
        // An emoji is a surrogate pair; a cut between its halves would leave
        // invalid UTF-16 in both slots, so the pair goes whole to the next one.
        SlotsCase{"emoji_at_cut_goes_to_next_slot",
                  repeated(u'x', 98) + u"\U0001F600 JP\n2\n",
                  {"T"},
                  {u"T", u"", repeated(u'x', 98), u"\U0001F600 JP", u"2", u"", u"", u"", u"", u"",
                   u""}},
        SlotsCase{"emoji_ending_at_99th_unit_stays", repeated(u'x', 97) + u"\U0001F600\n2\n",
                  {"T"},
                  {u"T", u"", repeated(u'x', 97) + u"\U0001F600", u"", u"2", u"", u"", u"", u"",
                   u"", u""}},
        // A high surrogate with no low one after it is no pair to keep whole.
        SlotsCase{"lone_high_surrogate_at_cut_kept", repeated(u'x', 98) + u"\xD83Dy\n", {"T"},
                  {u"T", u"", repeated(u'x', 98) + u"\xD83D", u"y", u"", u"", u"", u"", u"", u"",
                   u""}},
        SlotsCase{"crlf_at_99th_unit_ends_line", repeated(u'x', 98) + u"\r\n2\n", {"T"},
                  {u"T", u"", repeated(u'x', 98), u"2", u"", u"", u"", u"", u"", u"", u""}},
        // A 0 code unit ends the slot's string; the rest of that read is lost,
        // so the tag still holds exactly eleven strings.
        SlotsCase{"nul_unit_ends_slot", u"ab\0cd\nG2\n\0\nSys\n"s, {"T"},
                  {u"T", u"", u"ab", u"G2", u"", u"Sys", u"", u"", u"", u"", u""}},
        SlotsCase{"cr_inside_line_removed", u"Ga\rme\r\n\r\n\nSys", {"T"},
                  {u"T", u"", u"Game", u"", u"", u"Sys", u"", u"", u"", u"", u""}},
        SlotsCase{"non_ascii_text_kept", u"Caf\u00e9 \u65e5\u672c\n", {"T"},
                  {u"T", u"", u"Caf\u00e9 \u65e5\u672c", u"", u"", u"", u"", u"", u"", u"", u""}},
        SlotsCase{"title_byte_e9_is_unit_e9", u"", {"Caf\xe9", "\xff"},
                  {u"Caf\u00e9", u"\u00ff", u"", u"", u"", u"", u"", u"", u"", u"", u""}},
        SlotsCase{"title_line_breaks_kept", u"", {"a\r\nb"},
                  {u"a\r\nb", u"", u"", u"", u"", u"", u"", u"", u"", u"", u""}},
        SlotsCase{"title_ends_at_nul_byte", u"", {"ab\0cd"sv},
                  {u"ab", u"", u"", u"", u"", u"", u"", u"", u"", u"", u""}},
        SlotsCase{"long_title_cut_to_99", u"G\n", {longTitle, "Two"},
                  {repeated(u'T', 99), u"Two", u"G", u"", u"", u"", u"", u"", u"", u"", u""}},
        SlotsCase{"further_arguments_ignored", u"", {"A", "B", "C", "D"},
                  {u"A", u"B", u"", u"", u"", u"", u"", u"", u"", u"", u""}}),
    [](const testing::TestParamInfo<SlotsCase>& test) { return std::string(test.param.name); });

// Titles that come in as UTF-16 already (not from titleFromArgument) are
// held to the same slot: they end at a 0 and never split a pair at the cut.
TEST(ReadGd3Info, WideTitlesEndAtNulAndKeepPairsWhole)
{
    std::string errors;
    const std::vector<std::u16string> titles = {u"ab\0cd"s, repeated(u'x', 98) + u"\U0001F600"};
    std::optional<Gd3Slots> slots = readGd3Info(std::vector<uint8_t>{}, titles, errors);
    ASSERT_TRUE(slots.has_value());
    EXPECT_EQ((*slots)[0], u"ab");
    EXPECT_EQ((*slots)[1], repeated(u'x', 98));
}

// A GD3.inf written by an editor in UTF-8 or ASCII: no byte-order mark and
// no zero byte. The tag is built from it as ever, and one warning says how
// to convert the file, but only when a tag is built.
TEST(ReadGd3Info, WarnsOnceWhenInfoIsPlainlyNotUtf16le)
{
    const std::string warning =
        "Warning: GD3.inf is not UTF-16LE text (it has no byte-order mark and no zero byte), so the "
        "tag's names come out garbled; convert it with: iconv -f UTF-8 -t UTF-16LE GD3.inf > "
        "GD3.tmp && mv GD3.tmp GD3.inf\n";
    const std::string utf8Text = "Game\nSys\n";
    struct Case {
        const char* name;
        std::vector<uint8_t> info;
        std::vector<std::string_view> titles;
        std::string errors;
    };
    const std::vector<Case> cases = {
        {"utf8_text", {utf8Text.begin(), utf8Text.end()}, {"T", "T2"}, warning},
        {"one_ascii_byte", {'G'}, {"T"}, warning},
        {"no_title_no_tag_no_warning", {utf8Text.begin(), utf8Text.end()}, {}, ""},
        {"utf16le_without_mark", utf16le(u"Game\n"), {"T"}, ""},
        {"mark_then_no_zero_byte", {0xFF, 0xFE, 'G', 'a'}, {"T"}, ""},
        {"empty_file", {}, {"T"}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readInfoAndErrors(c.info, c.titles).errors, c.errors) << c.name;
    }

    // Byte pairs become code units as before: "Ga", "me", "\nS", "ys", and the
    // last line feed, a lone byte, is no unit.
    std::optional<Gd3Slots> slots = readInfoAndErrors(cases[0].info, cases[0].titles).slots;
    ASSERT_TRUE(slots.has_value());
    EXPECT_EQ((*slots)[2], u"\u6147\u656D\u530A\u7379");
}

TEST(ReadGd3Info, NoTagWithoutInfoOrTitle)
{
    EXPECT_FALSE(readInfo(std::nullopt, {"Title"}).has_value());
    EXPECT_FALSE(readInfo(std::nullopt, {}).has_value());
    EXPECT_FALSE(readInfo(utf16le(u"Game\n", true), {}).has_value());
    EXPECT_TRUE(readInfo(std::vector<uint8_t>{}, {"Title"}).has_value());
}

std::vector<uint8_t> operator+(std::vector<uint8_t> first, const std::vector<uint8_t>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// The tag of one title over an empty GD3.inf: the title's UTF-16LE bytes and
// its 0, then ten empty strings.
std::vector<uint8_t> tagOfTitle(const std::vector<uint8_t>& titleBytes)
{
    std::vector<uint8_t> strings = titleBytes + std::vector<uint8_t>(2 + 10 * 2, 0);
    uint8_t length = static_cast<uint8_t>(strings.size());
    return std::vector<uint8_t>{'G', 'd', '3', ' ', 0x00, 0x01, 0x00, 0x00, length, 0, 0, 0} + strings;
}

// Valid UTF-8 is decoded; anything else is taken byte by byte as Latin-1, as
// titles always were.
TEST(BuildGd3Tag, TitleArgumentsAsUtf8OrLatin1)
{
    const std::vector<uint8_t> a98 = utf16le(repeated(u'a', 98));
    struct Case {
        const char* name;
        std::string argument;
        std::vector<uint8_t> titleBytes;
    };
    const std::vector<Case> cases = {
        {"ascii", "abc", {'a', 0, 'b', 0, 'c', 0}},
        {"latin1_byte_e9", "Caf\xE9", {'C', 0, 'a', 0, 'f', 0, 0xE9, 0}},
        {"utf8_e_acute", "Caf\xC3\xA9", {'C', 0, 'a', 0, 'f', 0, 0xE9, 0}},
        {"utf8_titulo", "T\xC3\xADtulo", {'T', 0, 0xED, 0, 't', 0, 'u', 0, 'l', 0, 'o', 0}},
        {"utf8_three_bytes", "\xE6\x97\xA5", {0xE5, 0x65}},
        {"utf8_emoji", "\xF0\x9F\x98\x80", {0x3D, 0xD8, 0x00, 0xDE}},
        {"utf8_smallest_of_each_length", "\xC2\x80\xE0\xA0\x80\xF0\x90\x80\x80",
         {0x80, 0x00, 0x00, 0x08, 0x00, 0xD8, 0x00, 0xDC}},
        {"utf8_around_surrogates", "\xED\x9F\xBF\xEE\x80\x80", {0xFF, 0xD7, 0x00, 0xE0}},
        {"utf8_largest", "\xF4\x8F\xBF\xBF", {0xFF, 0xDB, 0xFF, 0xDF}},
        {"utf8_ends_at_nul", std::string("\xC3\xA9\0\xFF", 4), {0xE9, 0}},
        {"emoji_fits_at_99", std::string(97, 'a') + "\xF0\x9F\x98\x80",
         utf16le(repeated(u'a', 97)) + std::vector<uint8_t>{0x3D, 0xD8, 0x00, 0xDE}},
        {"emoji_at_cut_dropped_whole", std::string(98, 'a') + "\xF0\x9F\x98\x80", a98},
        {"overlong_two_bytes", "\xC0\xAF", {0xC0, 0, 0xAF, 0}},
        {"overlong_three_bytes", "\xE0\x9F\xBF", {0xE0, 0, 0x9F, 0, 0xBF, 0}},
        {"overlong_four_bytes", "\xF0\x8F\xBF\xBF", {0xF0, 0, 0x8F, 0, 0xBF, 0, 0xBF, 0}},
        {"surrogate_code_point", "\xED\xA0\x80", {0xED, 0, 0xA0, 0, 0x80, 0}},
        {"above_10ffff", "\xF4\x90\x80\x80", {0xF4, 0, 0x90, 0, 0x80, 0, 0x80, 0}},
        {"sequence_cut_short", "a\xC3", {'a', 0, 0xC3, 0}},
        {"lone_continuation_byte", "\xA9", {0xA9, 0}},
        {"lead_byte_f8", "\xF8\x88\x80\x80\x80", {0xF8, 0, 0x88, 0, 0x80, 0, 0x80, 0, 0x80, 0}},
        {"utf8_then_latin1", "\xC3\xA9\xE9", {0xC3, 0, 0xA9, 0, 0xE9, 0}},
    };
    for (const Case& c : cases) {
        std::optional<Gd3Slots> slots = readInfo(std::vector<uint8_t>{}, {c.argument});
        ASSERT_TRUE(slots.has_value()) << c.name;
        EXPECT_EQ(buildGd3Tag(*slots), tagOfTitle(c.titleBytes)) << c.name;
    }
}

TEST(BuildGd3Tag, TitleAndNineEmptyLinesMake40Bytes)
{
    std::optional<Gd3Slots> slots = readInfo(utf16le(u"\n\n\n\n\n\n\n\n\n"), {"abc"});
    ASSERT_TRUE(slots.has_value());
    EXPECT_EQ(buildGd3Tag(*slots), abcTag());
}

TEST(BuildGd3Tag, WritesSlotsInOrderAsUtf16le)
{
    Gd3Slots slots;
    slots[0] = u"A";
    slots[2] = u"\u00e9\u65e5";
    slots[10] = u"z";
    std::vector<uint8_t> tag = buildGd3Tag(slots);
    std::vector<uint8_t> strings = {'A', 0, 0, 0,                      // slot 0
                                    0, 0,                              // slot 1
                                    0xE9, 0x00, 0xE5, 0x65, 0, 0,      // slot 2
                                    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // slots 3 to 8
                                    0, 0,                              // slot 9
                                    'z', 0, 0, 0};                     // slot 10
    ASSERT_EQ(tag.size(), 12 + strings.size());
    EXPECT_EQ(le32At(tag, 8), strings.size());
    EXPECT_EQ(std::vector<uint8_t>(tag.begin() + 12, tag.end()), strings);
}

TEST(BuildGd3Tag, FullSlotsMakeLongestTag)
{
    Gd3Slots slots;
    slots.fill(repeated(u'x', 99));
    std::vector<uint8_t> tag = buildGd3Tag(slots);
    EXPECT_EQ(tag.size(), 12u + 11 * 200);
    EXPECT_EQ(le32At(tag, 8), 11u * 200);
}

}  // namespace
