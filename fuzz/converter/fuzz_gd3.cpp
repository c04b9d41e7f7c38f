// Reads arbitrary bytes as GD3.inf and the title arguments. The first byte
// picks how many arguments there are, the second where the rest of the input
// splits into the arguments (overlapping pieces of one run of bytes) and the
// file.
//
// Each argument must become the title that glibc's iconv, an independent
// decoder, makes of it as UTF-8, or, where iconv finds no valid UTF-8, one
// code unit a byte. Every slot must stay within 99 code units, hold no 0
// (the tag's strings end at one) and no line break from the file; no cut, of
// a title or of a line, may fall between the halves of a surrogate pair; the
// warning must come exactly when a tag is built from a file with no
// byte-order mark and no zero byte; and the tag must add up.

#include <iconv.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "converter/gd3.h"
#include "converter/title_argument.h"
#include "converter/utf16_text.h"

namespace {

// The argument as UTF-8 turned into UTF-16 by iconv, or nothing where iconv
// finds it is not valid UTF-8.
std::optional<std::u16string> iconvUtf8(std::string_view argument)
{
    iconv_t converter = iconv_open("UTF-16LE", "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        std::abort();
    }
    std::string in(argument);
    std::string out(2 * in.size() + 4, '\0');  // one unit a byte at most
    char* inAt = in.data();
    size_t inLeft = in.size();
    char* outAt = out.data();
    size_t outLeft = out.size();
    size_t result = iconv(converter, &inAt, &inLeft, &outAt, &outLeft);
    iconv_close(converter);
    if (result == static_cast<size_t>(-1) || inLeft != 0) {
        return std::nullopt;
    }
    std::u16string units;
    for (const char* at = out.data(); at < outAt; at += 2) {
        units.push_back(static_cast<char16_t>(static_cast<uint8_t>(at[0]) | static_cast<uint8_t>(at[1]) << 8));
    }
    return units;
}

std::u16string widened(std::string_view argument)
{
    std::u16string units;
    for (char c : argument) {
        units.push_back(static_cast<uint8_t>(c));
    }
    return units;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2) {
        return 0;
    }
    size_t titleCount = data[0] % 4;
    size_t titleBytes = data[1] < size - 2 ? data[1] : size - 2;
    std::string_view text(reinterpret_cast<const char*>(data + 2), titleBytes);
    std::vector<std::u16string> titles;
    for (size_t i = 0; i < titleCount; ++i) {
        std::string_view argument = text.substr(i * text.size() / 4, text.size() / 2 + i * 37);
        std::u16string title = titleFromArgument(argument);
        std::string_view typed = argument.substr(0, argument.find('\0'));
        if (title != iconvUtf8(typed).value_or(widened(typed))) {
            std::abort();
        }
        titles.push_back(title);
    }
    std::span<const uint8_t> info(data + 2 + titleBytes, size - 2 - titleBytes);

    std::string errors;
    std::optional<Gd3Slots> slots = readGd3Info(info, titles, errors);
    if (slots.has_value() != (titleCount > 0)) {
        std::abort();
    }
    bool marked = info.size() >= 2 && info[0] == 0xFF && info[1] == 0xFE;  // FEFF, low byte first
    bool plainlyNotUtf16le = !info.empty() && !marked && std::find(info.begin(), info.end(), 0) == info.end();
    if (errors != (slots && plainlyNotUtf16le ? gd3InfoNotUtf16Warning : "")) {
        std::abort();
    }
    if (!slots) {
        return 0;
    }
    size_t units = 0;
    for (size_t i = 0; i < gd3SlotCount; ++i) {
        const std::u16string& slot = (*slots)[i];
        if (slot.size() > gd3SlotCapacity || slot.find(u'\0') != std::u16string::npos) {
            std::abort();
        }
        bool fromFile = i >= gd3FirstInfoSlot;
        if (fromFile && (slot.find(u'\r') != std::u16string::npos || slot.find(u'\n') != std::u16string::npos)) {
            std::abort();
        }
        if (!fromFile && i < titles.size()) {
            // The slot is the title's start, cut at most one unit short of 99
            // and never between the halves of a pair.
            const std::u16string& title = titles[i];
            size_t most = std::min(title.size(), gd3SlotCapacity);
            if (slot.size() + 1 < most || title.compare(0, slot.size(), slot) != 0) {
                std::abort();
            }
            if (slot.size() < title.size() && slot.size() > 0 && isHighSurrogate(slot.back()) &&
                isLowSurrogate(title[slot.size()])) {
                std::abort();
            }
        }
        units += slot.size() + 1;
    }
    // The file's pieces as read: a full piece was cut, and the next one
    // starts right after the cut, so the two never share a pair.
    Utf16Text lines = openUtf16Text(info);
    std::u16string piece = readUtf16Line(lines, gd3SlotCapacity);
    for (size_t i = gd3FirstInfoSlot + 1; i < gd3SlotCount; ++i) {
        std::u16string next = readUtf16Line(lines, gd3SlotCapacity);
        if (piece.size() == gd3SlotCapacity && isHighSurrogate(piece.back()) && !next.empty() &&
            isLowSurrogate(next.front())) {
            std::abort();
        }
        piece = next;
    }

    std::vector<uint8_t> tag = buildGd3Tag(*slots);
    if (tag.size() != gd3HeaderSize + 2 * units) {
        std::abort();
    }
    return 0;
}
