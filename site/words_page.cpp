/*
 * Builds the vocabulary pages as strings in memory. wordsPages groups the entries by code, picks
 * the codes that have a word or a test, and in one pass writes a row for each on the main page and
 * appends that code's own pages to the same list. The alphabetical table then closes the main
 * page. The first element of the list is kept for the main page: its path is set at the start, its
 * bytes at the end. Grouping and sorting work on pointers into `words.entries`, so the table must
 * stay unchanged during the call.
 */
#include "site/words_page.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "site/html.h"
#include "site/layout.h"

namespace {

// The words of each code, in the order lookups meet them: the built-in
// "anyword" first, then WORDS.BIN's entries in file order.
using WordsByCode = std::array<std::vector<const WordEntry*>, numberedNames>;

WordsByCode groupByCode(const WordTable& words)
{
    WordsByCode byCode;
    for (const WordEntry& entry : words.entries) {
        // The loop variable has to be a reference: the address of a copy would dangle after each
        // turn. Appending keeps file order, on which the bold first word in wordsCell depends.
        byCode[entry.code].push_back(&entry);
    }
    return byCode;
}

// The result is markup, used both in the table cell and on the code's own page, so the words pass
// through appendHtmlText here and must not be escaped again.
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

std::string testsCell(uint8_t code, size_t tests)
{
    std::string cell;
    // A code without tests is linked as well, under the label "none", because each row's code has
    // a page of its own.
    appendLink(cell, wordPagePath(code), tests == 0 ? "none" : counted(tests, "line", "lines"));
    return cell;
}

// Byte by byte with ASCII letters folded, so "Door" stands by "door";
// words that fold alike keep their file order.
bool alphabetically(const WordEntry* a, const WordEntry* b)
{
    return std::lexicographical_compare(a->text.begin(), a->text.end(), b->text.begin(), b->text.end(),
                                        [](char x, char y) {
                                            const auto fold = [](char c) {
                                                // std::tolower is undefined for negative values
                                                // other than EOF, and a plain char from 0x80 up may
                                                // be negative, hence the cast first. Such bytes keep
                                                // their value and sort after all ASCII.
                                                const auto byte = static_cast<unsigned char>(c);
                                                return byte < 0x80 ? std::tolower(byte) : int{byte};
                                            };
                                            return fold(x) < fold(y);
                                        });
}

void appendAlphabet(std::string& out, const WordTable& words)
{
    std::vector<const WordEntry*> sorted;
    for (const WordEntry& entry : words.entries) {
        sorted.push_back(&entry);
    }
    // "Door" and "door" compare as equal, and only a stable sort is sure to leave them in file
    // order.
    std::stable_sort(sorted.begin(), sorted.end(), alphabetically);
    out += "<h2 id=\"alphabet\">Every word by the alphabet</h2>\n";
    beginTable(out, "Words by the alphabet, each with its code", {{"Word"}, {"Code", true}});
    for (const WordEntry* entry : sorted) {
        beginRow(out);
        appendRowHeading(out, htmlText(entry->text));
        std::string code;
        // The target row exists on this page: a code with at least one entry is always among the
        // codes listed.
        appendLink(code, onThisPage(wordAnchor(entry->code)), std::to_string(entry->code));
        appendCell(out, code, true);
        endRow(out);
    }
    endTable(out);
}

}  // namespace

std::vector<SiteFile> wordsPages(const WordTable& words, const CrossReference& uses, bool comparison)
{
    const WordsByCode byCode = groupByCode(words);
    std::vector<SiteFile> files(1);
    files.front().path = std::string(wordsPage);
    std::string out;
    beginPage(out, "Words", "", comparison);
    out += "<p>Every word code of the vocabulary (";
    appendLink(out, diskFilePath("WORDS.BIN"), "WORDS.BIN");
    out += ") and every code a said test uses, with all the words that share it and the lines that test it. "
           "Listings print the first word of a code, in bold; code 250 always prints as anyword. ";
    appendLink(out, "#alphabet", "Every word by the alphabet");
    out += " follows the codes.</p>\n";
    std::vector<uint8_t> codes;
    // Counted in size_t and narrowed inside the loop, as a uint8_t counter would wrap from 255 to
    // 0 and could never reach a bound of 256.
    for (size_t number = 0; number < numberedNames; ++number) {
        const uint8_t code = static_cast<uint8_t>(number);
        // A code that is tested but has no word still gets a row, where wordsCell says that the
        // entry is missing.
        if (!byCode[code].empty() || !uses.wordTests[code].empty()) {
            codes.push_back(code);
        }
    }
    // This way out has to end the page and store its bytes itself. The list then holds the main
    // page alone.
    if (codes.empty()) {
        out += "<p>No words: the disk gave no WORDS.BIN.</p>\n";
        endPage(out);
        files.front().bytes = std::move(out);
        return files;
    }
    beginTable(out, "Word codes", {{"Code"}, {"Hex"}, {"Words"}, {"Tested in", true}});
    for (uint8_t code : codes) {
        beginRow(out, wordAnchor(code));
        appendRowHeading(out, std::to_string(code));
        appendCell(out, hexByte(code));
        const std::string wordsOfCode = wordsCell(byCode[code]);
        appendCell(out, wordsOfCode);
        appendCell(out, testsCell(code, uses.wordTests[code].size()), true);
        endRow(out);
        // Appending can reallocate `files`, so keep no reference to its first element across the
        // loop; the main page grows in `out` meanwhile.
        appendEntryPages(files, {"Word code " + std::to_string(code), "<p>Words: " + wordsOfCode + ".</p>\n",
                                 {{"Tested in", uses.wordTests[code]}}, "<p>No room tests it.</p>\n",
                                 [code](size_t part) { return wordPagePath(code, part); },
                                 std::string(wordsPage) + "#" + wordAnchor(code), comparison});
    }
    endTable(out);
    appendAlphabet(out, words);
    endPage(out);
    files.front().bytes = std::move(out);
    return files;
}
