/*
 * Turns the vocabulary bytes into a table and answers code lookups from an index built alongside
 * it. loadWords puts the built-in word in first, then passes each parsed entry to addEntry, which
 * keeps the index in step; findWord only reads that index.
 */
#include "lister/words.h"

#include <algorithm>
#include <utility>

#include "common/byte_reader.h"

namespace {

WordEntry anyword()
{
    return WordEntry{"anyword", 1, 0, anywordCode};
}

void addEntry(WordTable& words, WordEntry entry)
{
    size_t& first = words.firstWithCode[entry.code];
    if (first == noWord) {
        // The size before the push is the new entry's own index, so it must be taken before the
        // entry is added. A later synonym leaves it alone.
        first = words.entries.size();
    }
    words.entries.push_back(std::move(entry));
}

}  // namespace

WordTable loadWords(std::span<const uint8_t> file, std::string& problems)
{
    WordTable words;
    addEntry(words, anyword());

    ByteReader in{file};
    while (!in.atEnd()) {
        size_t entryStart = in.pos;
        std::span<const uint8_t> rest = file.subspan(in.pos);
        auto textEnd = std::find(rest.begin(), rest.end(), uint8_t{0});
        std::span<const uint8_t> text = in.take(static_cast<size_t>(textEnd - rest.begin()));
        in.skip(1);  // the zero byte
        WordEntry entry;
        entry.text.assign(text.begin(), text.end());
        entry.info1 = in.u8();
        entry.info2 = in.u8();
        entry.code = in.u8();
        // One check after all the reads covers both a missing zero byte and missing bytes behind
        // it.
        if (in.ranOut) {
            problems += std::string(wordsFileName) + ": the last entry, at byte " +
                        std::to_string(entryStart) + ", is cut short and is left out\n";
            break;
        }
        addEntry(words, std::move(entry));
    }
    return words;
}

const WordEntry* findWord(const WordTable& words, uint8_t code)
{
    size_t first = words.firstWithCode[code];
    return first == noWord ? nullptr : &words.entries[first];
}
