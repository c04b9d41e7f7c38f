#include "site/words_page.h"

#include <array>
#include <cstdio>
#include <vector>

#include "site/html.h"
#include "site/layout.h"
#include "site/reference_pages.h"

namespace {

// The words of each code, in the order lookups meet them: the built-in
// "anyword" first, then WORDS.BIN's entries in file order.
using WordsByCode = std::array<std::vector<const WordEntry*>, numberedNames>;

WordsByCode groupByCode(const WordTable& words)
{
    WordsByCode byCode;
    for (const WordEntry& entry : words.entries) {
        byCode[entry.code].push_back(&entry);
    }
    return byCode;
}

// As the listings' fallback shows a code: two lowercase digits and "h".
std::string hexCode(uint8_t code)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02xh", unsigned{code});
    return text;
}

std::string wordsCell(const std::vector<const WordEntry*>& entries)
{
    std::string cell;
    if (entries.empty()) {
        return "<span class=\"quiet\">no entry in WORDS.BIN</span>";
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i == 0) {
            // The first entry is the one listings print.
            cell += "<strong>";
            appendHtmlText(cell, entries[i]->text);
            cell += "</strong>";
        } else {
            cell += ", ";
            appendHtmlText(cell, entries[i]->text);
        }
    }
    return cell;
}

// The lines with their text, as the other cross references give them.
std::string testsCell(const Uses& tests)
{
    std::string cell;
    if (!tests.empty()) {
        appendUses(cell, tests, "");
    }
    return cell;
}

}  // namespace

std::string wordsPageHtml(const WordTable& words, const CrossReference& uses, bool comparison)
{
    const WordsByCode byCode = groupByCode(words);
    std::string out;
    beginPage(out, "Words", "", comparison);
    out += "<p>Every word code of the vocabulary (";
    appendLink(out, diskFilePath("WORDS.BIN"), "WORDS.BIN");
    out += ") and every code a said test uses, with all the words that share it. Listings print the first "
           "word of a code, in bold; code 250 always prints as anyword.</p>\n";
    std::vector<uint8_t> codes;
    for (size_t number = 0; number < numberedNames; ++number) {
        const uint8_t code = static_cast<uint8_t>(number);
        if (!byCode[code].empty() || !uses.wordTests[code].empty()) {
            codes.push_back(code);
        }
    }
    if (codes.empty()) {
        out += "<p>No words: the disk gave no WORDS.BIN.</p>\n";
        endPage(out);
        return out;
    }
    beginTable(out, "Word codes", {{"Code"}, {"Hex"}, {"Words"}, {"Tested in"}});
    for (uint8_t code : codes) {
        beginRow(out, wordAnchor(code));
        appendRowHeading(out, std::to_string(code));
        appendCell(out, hexCode(code));
        appendCell(out, wordsCell(byCode[code]));
        appendCell(out, testsCell(uses.wordTests[code]));
        endRow(out);
    }
    endTable(out);
    endPage(out);
    return out;
}
