#include "lister/words.h"

#include <algorithm>

#include "common/byte_reader.h"
#include "lister/text_format.h"

namespace {

WordEntry anyword()
{
    return WordEntry{"anyword", 1, 0, anywordCode};
}

}  // namespace

WordTable loadWords(std::span<const uint8_t> file, std::string& problems)
{
    WordTable words;
    words.entries.push_back(anyword());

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
        if (in.ranOut) {
            problems += std::string(wordsFileName) + ": the last entry, at byte " +
                        std::to_string(entryStart) + ", is cut short and is left out\n";
            break;
        }
        words.entries.push_back(std::move(entry));
    }
    return words;
}

std::string lookupWord(const WordTable& words, int place, uint8_t code)
{
    for (const WordEntry& entry : words.entries) {
        if (entry.code == code) {
            return entry.text;
        }
    }
    std::string fallback = "(unknown ";
    appendDecimal(fallback, static_cast<unsigned>(place));
    fallback += ' ';
    appendHex(fallback, code, 2);
    fallback += "h)";
    return fallback;
}
