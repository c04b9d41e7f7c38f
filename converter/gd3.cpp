#include "converter/gd3.h"

#include <algorithm>
#include <string_view>

#include "common/byte_order.h"
#include "common/byte_reader.h"
#include "converter/utf16_text.h"

namespace {

// A slot holds a 0-terminated string: a 0 code unit read from the file ends
// it, and whatever the same read brought in after it is lost.
void endAtNul(std::u16string& slot)
{
    size_t nul = slot.find(u'\0');
    if (nul != std::u16string::npos) {
        slot.erase(nul);
    }
}

void removeLineBreaks(std::u16string& slot)
{
    std::erase_if(slot, [](char16_t unit) { return unit == carriageReturn || unit == lineFeed; });
}

// A title ends at its first 0, like the argument it came from, and is cut
// to fit its slot.
std::u16string titleSlot(std::u16string_view title)
{
    std::u16string_view text = title.substr(0, title.find(u'\0'));
    return std::u16string(text.substr(0, cutLength(text, gd3SlotCapacity)));
}

// No byte-order mark and not one zero byte. An empty file is no text of the
// wrong kind: it is nine empty lines in any encoding.
bool isPlainlyNotUtf16le(std::span<const uint8_t> info)
{
    ByteReader bytes{info};
    bool marked = bytes.le16() == byteOrderMark;
    return !info.empty() && !marked && std::find(info.begin(), info.end(), 0) == info.end();
}

}  // namespace

std::optional<Gd3Slots> readGd3Info(std::optional<std::span<const uint8_t>> info,
                                    std::span<const std::u16string> titles, std::string& errors)
{
    if (!info || titles.empty()) {
        return std::nullopt;
    }
    if (isPlainlyNotUtf16le(*info)) {
        errors += gd3InfoNotUtf16Warning;
    }
    Gd3Slots slots;
    Utf16Text text = openUtf16Text(*info);
    for (size_t i = gd3FirstInfoSlot; i < gd3SlotCount; ++i) {
        slots[i] = readUtf16Line(text, gd3SlotCapacity);
        endAtNul(slots[i]);
        removeLineBreaks(slots[i]);
    }
    for (size_t i = 0; i < gd3TitleSlots && i < titles.size(); ++i) {
        slots[i] = titleSlot(titles[i]);
    }
    return slots;
}

std::vector<uint8_t> buildGd3Tag(const Gd3Slots& slots)
{
    std::vector<uint8_t> tag(std::begin(gd3Identifier), std::end(gd3Identifier));
    appendLe32(tag, gd3Version);
    appendLe32(tag, 0);  // the data length, known at the end
    for (const std::u16string& slot : slots) {
        for (char16_t unit : slot) {
            appendLe16(tag, unit);
        }
        appendLe16(tag, 0);
    }
    putLe32(tag.data() + gd3DataLengthOffset, static_cast<uint32_t>(tag.size() - gd3HeaderSize));
    return tag;
}
