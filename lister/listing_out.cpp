#include "lister/listing_out.h"

#include <algorithm>
#include <charconv>

namespace {

void handOn(ListingOut& out, std::string_view text)
{
    if (!out.failed && !text.empty() && !out.flush(text)) {
        out.failed = true;
    }
    out.flushedBytes += text.size();
}

void flushBuffer(ListingOut& out)
{
    handOn(out, out.text);
    out.text.clear();
}

// Digits of a 32-bit number in any base fit in 32 characters.
constexpr size_t maxDigits = 32;

void appendNumber(ListingOut& out, unsigned value, int base, size_t width)
{
    char digits[maxDigits];
    auto result = std::to_chars(digits, digits + maxDigits, value, base);
    size_t length = static_cast<size_t>(result.ptr - digits);
    for (size_t padding = length; padding < width; ++padding) {
        appendChar(out, '0');
    }
    appendText(out, std::string_view(digits, length));
}

}  // namespace

void appendPastBuffer(ListingOut& out, std::string_view text)
{
    flushBuffer(out);
    if (text.size() >= out.bufferSize) {
        handOn(out, text);
    } else {
        out.text.append(text);
    }
}

void appendTabs(ListingOut& out, size_t count)
{
    static constexpr std::string_view tabs = "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t";
    while (count > 0) {
        size_t run = std::min(count, tabs.size());
        appendText(out, tabs.substr(0, run));
        count -= run;
    }
}

void appendDecimal(ListingOut& out, unsigned value, size_t width)
{
    appendNumber(out, value, 10, width);
}

void appendHex(ListingOut& out, unsigned value, size_t width)
{
    appendNumber(out, value, 16, width);
}

bool finishListing(ListingOut& out)
{
    if (out.flush) {
        flushBuffer(out);
    }
    return !out.failed;
}
