/*
 * Compares two word tables by the set of codes each gives a word, and writes the differences as
 * lines of text. codesByWord indexes each table by word; wordChangesText then goes through the
 * words of both and uses onlyIn in each direction to find the codes that went and those that came.
 * ChangeLines adds the colours and the line ends.
 */
#include "differ/word_changes.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

namespace {

using WordCodes = std::map<std::string, std::set<uint8_t>>;

// The file's words, without the built-in anyword that every table starts with.
WordCodes codesByWord(const WordTable& words)
{
    WordCodes codes;
    for (size_t entry = 1; entry < words.entries.size(); ++entry) {
        codes[words.entries[entry].text].insert(words.entries[entry].code);
    }
    return codes;
}

// The word between quotes, its control bytes and quote written as \xNN.
std::string quoted(const std::string& word)
{
    constexpr unsigned char firstPrintable = 0x20;
    constexpr unsigned char deleteByte = 0x7F;
    std::string text = "\"";
    for (unsigned char byte : word) {
        // The backslash is escaped too, so a \xNN in the output can only stand for an escaped
        // byte. Bytes from 0x80 up pass through unchanged.
        if (byte < firstPrintable || byte == deleteByte || byte == '"' || byte == '\\') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", unsigned{byte});
            text += escaped;
        } else {
            text += static_cast<char>(byte);
        }
    }
    return text + "\"";
}

// set_difference needs sorted input, which std::set gives. {3, 5} against {5, 9} yields {3}.
std::vector<uint8_t> onlyIn(const std::set<uint8_t>& these, const std::set<uint8_t>& others)
{
    std::vector<uint8_t> codes;
    std::set_difference(these.begin(), these.end(), others.begin(), others.end(), std::back_inserter(codes));
    return codes;
}

struct ChangeLines {
    std::string& text;
    const Palette& palette;

    void line(std::string_view colour, const std::string& words)
    {
        text += colour;
        text += words;
        text += colour.empty() ? std::string_view() : palette.reset;
        text += '\n';
    }
    void added(const std::string& word, uint8_t code)
    {
        line(palette.added, "added word " + quoted(word) + " (code " + std::to_string(code) + ")");
    }
    void removed(const std::string& word, uint8_t code)
    {
        line(palette.removed, "removed word " + quoted(word) + " (code " + std::to_string(code) + ")");
    }
};

}  // namespace

std::string wordChangesText(const WordTable& oldWords, const WordTable& newWords, const Palette& palette)
{
    const WordCodes before = codesByWord(oldWords);
    const WordCodes after = codesByWord(newWords);
    const std::set<uint8_t> none;
    // The set merges words found in both tables and puts them in byte order, which fixes the order
    // of the output.
    std::set<std::string> words;
    for (const auto& [word, codes] : before) {
        words.insert(word);
    }
    for (const auto& [word, codes] : after) {
        words.insert(word);
    }
    std::string text;
    ChangeLines lines{text, palette};
    for (const std::string& word : words) {
        auto old = before.find(word);
        auto now = after.find(word);
        // A word missing on one side counts as having no codes there, so all its codes on the
        // other side are gone or came.
        const std::vector<uint8_t> gone = onlyIn(old == before.end() ? none : old->second,
                                                 now == after.end() ? none : now->second);
        const std::vector<uint8_t> came = onlyIn(now == after.end() ? none : now->second,
                                                 old == before.end() ? none : old->second);
        const bool onBothSides = old != before.end() && now != after.end();
        // Codes both sides share are already left out: {3, 5} turning into {3, 7} reads as moved
        // from 5 to 7. {3, 5} turning into {7} leaves two gone and one come, so it gets two
        // removed lines and one added line.
        if (onBothSides && gone.size() == 1 && came.size() == 1) {
            lines.line({}, "word " + quoted(word) + " moved from code " + std::to_string(gone.front()) + " to code " +
                               std::to_string(came.front()));
            continue;
        }
        for (uint8_t code : gone) {
            lines.removed(word, code);
        }
        for (uint8_t code : came) {
            lines.added(word, code);
        }
    }
    return text;
}
