/*
 * Reads generated pages back for the tests by plain text search, not with a real HTML parser, so
 * it relies on the exact spelling of the tags it looks for. Attribute values and listing lines go
 * through decodeHtmlText, which turns markup back into the bytes it stands for. Listing lines are
 * first cut out of the page by listingMarkup, and sound data is decoded from base64.
 */
#include "tests/site/page_text.h"

#include <algorithm>
#include <charconv>

namespace {

// The value of each attribute `name`="..." in `page`.
std::vector<std::string> attributeValues(std::string_view page, std::string_view name)
{
    std::vector<std::string> values;
    // The leading space keeps a longer name from matching: a search for id does not hit
    // data-id="...".
    const std::string opening = " " + std::string(name) + "=\"";
    for (size_t at = page.find(opening); at != std::string_view::npos; at = page.find(opening, at + 1)) {
        const size_t start = at + opening.size();
        const size_t end = page.find('"', start);
        if (end == std::string_view::npos) {
            break;
        }
        values.push_back(decodeHtmlText(page.substr(start, end - start)));
    }
    return values;
}

}  // namespace

// Drops tags and turns references back into bytes. A numeric reference gives one byte, not a UTF-8
// character: "&#xE9;" becomes the byte 0xE9. References it does not know stay as written.
std::string decodeHtmlText(std::string_view markup)
{
    std::string text;
    for (size_t at = 0; at < markup.size();) {
        if (markup[at] == '<') {
            const size_t end = markup.find('>', at);
            // A tag that is never closed swallows the rest of the markup.
            at = end == std::string_view::npos ? markup.size() : end + 1;
            continue;
        }
        if (markup[at] != '&') {
            text += markup[at++];
            continue;
        }
        const size_t end = markup.find(';', at);
        // Without a semicolon the reference is just the "&", which matches nothing below and is
        // copied as text.
        const std::string_view reference = markup.substr(at, end == std::string_view::npos ? 1 : end - at + 1);
        std::string_view decoded;
        if (reference == "&lt;") {
            decoded = "<";
        } else if (reference == "&gt;") {
            decoded = ">";
        } else if (reference == "&amp;") {
            decoded = "&";
        } else if (reference == "&quot;") {
            decoded = "\"";
        }
        if (!decoded.empty()) {
            text += decoded;
            at += reference.size();
            continue;
        }
        // 256 stands for "no byte": from_chars leaves the value alone when it finds no number, so
        // "&#x;" is kept as text. For "&#xE9;" the digits between the prefix and the semicolon are
        // "E9", which gives 233.
        unsigned value = 256;
        if (reference.starts_with("&#x") && reference.size() > 4) {
            std::from_chars(reference.data() + 3, reference.data() + reference.size() - 1, value, 16);
        } else if (reference.starts_with("&#") && reference.size() > 3) {
            std::from_chars(reference.data() + 2, reference.data() + reference.size() - 1, value);
        }
        if (value < 256) {
            text += static_cast<char>(value);
        } else {
            text += reference;
        }
        at += reference.size();
    }
    return text;
}

// The result is a view into the page, so the page must outlive it. It is empty when there is no
// listing, and runs to the end of the page when the closing tag is missing.
std::string_view listingMarkup(std::string_view page)
{
    constexpr std::string_view opening = "<pre class=\"listing\">";
    const size_t start = page.find(opening);
    if (start == std::string_view::npos) {
        return {};
    }
    const size_t end = page.find("</pre>", start);
    return page.substr(start + opening.size(), end - start - opening.size());
}

// Gives the href values first and then the src values, each in page order with duplicates kept.
std::vector<std::string> linkTargets(std::string_view page)
{
    std::vector<std::string> targets = attributeValues(page, "href");
    for (std::string& source : attributeValues(page, "src")) {
        targets.push_back(std::move(source));
    }
    return targets;
}

std::set<std::string> anchors(std::string_view page)
{
    std::vector<std::string> ids = attributeValues(page, "id");
    return {ids.begin(), ids.end()};
}

std::vector<std::pair<std::string, bool>> markedLines(std::string_view page)
{
    std::vector<std::pair<std::string, bool>> lines;
    const std::string_view markup = listingMarkup(page);
    for (size_t at = markup.find("<span id=\"L"); at != std::string_view::npos;
         at = markup.find("<span id=\"L", at + 1)) {
        const size_t tagEnd = markup.find('>', at);
        // The text stops before the line feed. If the last line has none, the cut runs to the end
        // of the markup, and the closing span it takes in is dropped by decodeHtmlText.
        const size_t end = markup.find("\n", tagEnd);
        lines.emplace_back(decodeHtmlText(markup.substr(tagEnd + 1, end - tagEnd - 1)),
                           markup.substr(at, tagEnd - at).find("class=\"fault\"") != std::string_view::npos);
    }
    return lines;
}

bool readsAsFault(std::string_view line)
{
    // A line that is empty or all tabs finds no other character, and min then limits the cut to
    // the line's length; removing more than that is undefined.
    line.remove_prefix(std::min(line.find_first_not_of('\t'), line.size()));
    return line.starts_with("Error: ") || line.starts_with("; Invalid action ") || line.starts_with("; Warning: ");
}

// Collects six bits per character and gives out a byte once eight are there. For "Zg==", Z is 25
// and g is 32, so the group is 1632 with 12 bits; shifted right by 4 that is 102, "f". The padding
// is not in the alphabet and is skipped, and the four bits left over are dropped.
std::vector<uint8_t> decodeBase64(std::string_view text)
{
    constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    constexpr int bitsPerCharacter = 6;
    constexpr int bitsPerByte = 8;
    std::vector<uint8_t> bytes;
    uint32_t group = 0;
    int bits = 0;
    for (char c : text) {
        const size_t value = alphabet.find(c);
        if (value == std::string_view::npos) {
            continue;
        }
        // Bits already given out stay in the group and in time shift off its top. That does no
        // harm, as the cast keeps just the lowest eight after the shift.
        group = group << bitsPerCharacter | static_cast<uint32_t>(value);
        bits += bitsPerCharacter;
        if (bits >= bitsPerByte) {
            bits -= bitsPerByte;
            bytes.push_back(static_cast<uint8_t>(group >> bits));
        }
    }
    return bytes;
}

std::map<std::string, std::vector<uint8_t>> playerSounds(std::string_view page)
{
    std::map<std::string, std::vector<uint8_t>> sounds;
    constexpr std::string_view opening = "<span class=\"sound-player\" data-name=\"";
    constexpr std::string_view vgm = "\" data-vgm=\"";
    for (size_t at = page.find(opening); at != std::string_view::npos; at = page.find(opening, at + 1)) {
        const size_t name = at + opening.size();
        const size_t data = page.find(vgm, name);
        const size_t end = page.find('"', data + vgm.size());
        // The key is the name as it stands in the markup, with references not decoded. If a name
        // occurs twice, the later sound replaces the earlier.
        sounds[std::string(page.substr(name, data - name))] =
            decodeBase64(page.substr(data + vgm.size(), end - data - vgm.size()));
    }
    return sounds;
}
