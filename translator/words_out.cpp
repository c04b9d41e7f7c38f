/*
 * Builds the words file again from the loaded table, swapping in new words for the groups named by
 * code. Old entries are walked in file order, each replaced one giving up its place to the new
 * word of the same rank; the result is sorted only if the old table was, then written out as
 * bytes.
 */
#include "translator/words_out.h"

#include <algorithm>

namespace {

constexpr size_t firstFileEntry = 1;  // the table's entry 0 is the built-in "anyword"

bool sortedAfterFirst(const std::vector<WordEntry>& entries)
{
    return std::is_sorted(entries.begin() + std::min(entries.size(), firstFileEntry + 1), entries.end(),
                          [](const WordEntry& a, const WordEntry& b) { return a.text < b.text; });
}

}  // namespace

std::vector<uint8_t> rewriteWords(const WordTable& words, const std::map<uint8_t, std::vector<std::string>>& newGroups)
{
    const std::vector<WordEntry>& old = words.entries;
    std::map<uint8_t, size_t> groupSize;
    for (size_t i = firstFileEntry + 1; i < old.size(); ++i) {
        ++groupSize[old[i].code];
    }
    std::vector<WordEntry> entries;
    std::map<uint8_t, size_t> seen;
    for (size_t i = firstFileEntry; i < old.size(); ++i) {
        const WordEntry& entry = old[i];
        auto group = newGroups.find(entry.code);
        if (i == firstFileEntry || group == newGroups.end()) {
            entries.push_back(entry);
            continue;
        }
        const size_t place = seen[entry.code]++;
        const std::vector<std::string>& newWords = group->second;
        const bool last = place + 1 == groupSize[entry.code];
        // With two old entries and four new words, the first place takes word 0 and the last takes
        // words 1, 2 and 3. With one new word the second place adds nothing, and an empty list
        // drops the group.
        for (size_t word = place; word < newWords.size() && (word == place || last); ++word) {
            entries.push_back({newWords[word], entry.info1, entry.info2, entry.code});
        }
    }
    if (sortedAfterFirst(old)) {
        // Here the file's first entry is at index 0, as the built-in one was never copied.
        std::stable_sort(entries.begin() + std::min(entries.size(), size_t{1}), entries.end(),
                         [](const WordEntry& a, const WordEntry& b) { return a.text < b.text; });
    }
    std::vector<uint8_t> file;
    for (const WordEntry& entry : entries) {
        file.insert(file.end(), entry.text.begin(), entry.text.end());
        file.push_back(0);
        file.push_back(static_cast<uint8_t>(entry.info1));
        file.push_back(static_cast<uint8_t>(entry.info2));
        file.push_back(entry.code);
    }
    return file;
}
