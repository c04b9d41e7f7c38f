/*
 * Turns the text of GD3.inf into labelled UTF-8 lines for the index page. gameTag has readGd3Info
 * fill the tag's slots with UTF-16 text, starts at the first slot after the titles, and pairs each
 * slot that holds text with its label. utf8Text joins surrogate pairs into code points, and
 * appendUtf8 encodes them one at a time.
 */
#include "site/game_tag.h"

#include <array>

#include "converter/gd3.h"
#include "converter/utf16_text.h"

namespace {

constexpr char32_t replacementCharacter = 0xFFFD;

// The labels of the slots GD3.inf fills, from slot gd3FirstInfoSlot on.
constexpr std::array<std::string_view, gd3SlotCount - gd3FirstInfoSlot> slotLabels = {
    "Game", "Game, other language", "System", "System, other language", "Author", "Author, other language",
    "Released", "VGM files by", "Notes",
};

// The size of c picks the length: the lead byte marks it, and each further byte carries six bits,
// so U+00E9 becomes 0xC3 0xA9. Surrogates are not checked for here; utf8Text replaces lone ones
// before it calls.
void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string utf8Text(std::u16string_view text)
{
    std::string out;
    for (size_t at = 0; at < text.size(); ++at) {
        const char16_t unit = text[at];
        if (isHighSurrogate(unit) && at + 1 < text.size() && isLowSurrogate(text[at + 1])) {
            const char32_t high = unit - highSurrogateFirst;
            // ++at uses up the low half, so the loop goes on after the pair. Each half holds ten
            // bits: 0xD834 0xDD1E gives high 0x34 and low 0x11E, and 0x10000 + 0xD11E is U+1D11E.
            const char32_t low = text[++at] - lowSurrogateFirst;
            appendUtf8(out, 0x10000 + (high << 10 | low));
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            appendUtf8(out, replacementCharacter);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

}  // namespace

std::vector<GameTagLine> gameTag(std::optional<std::span<const uint8_t>> gd3Info)
{
    std::vector<GameTagLine> lines;
    // The converter fills the tag only for a titled file; the title slots
    // are no part of what GD3.inf says.
    const std::u16string title = u"-";
    std::string warnings;  // said once already, by the sounds
    const std::optional<Gd3Slots> slots = readGd3Info(gd3Info, {&title, 1}, warnings);
    if (!slots) {
        return lines;
    }
    for (size_t slot = gd3FirstInfoSlot; slot < gd3SlotCount; ++slot) {
        if (!(*slots)[slot].empty()) {
            lines.push_back({slotLabels[slot - gd3FirstInfoSlot], utf8Text((*slots)[slot])});
        }
    }
    return lines;
}
