// Any text as a listing. The input is the listing, read with fixed names
// and a small vocabulary with synonyms. Nothing may crash or hang; and a
// room that comes out lists as a listing that assembles again, without
// error, into the same bytes.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "assembler/assemble.h"
#include "fuzz/assembler/fuzz_tables.h"
#include "lister/listing_out.h"
#include "lister/room.h"
#include "lister/words.h"

namespace {

WordTable fuzzWords()
{
    // look (7) and its synonym l, door (20) and gate, an empty word (3).
    static const uint8_t file[] = {'l', 'o', 'o', 'k', 0, 1, 0, 7, 'l', 0,   1,   0,   7, 'd', 'o', 'o',
                                   'r', 0,   2,   0,   20, 'g', 'a', 't', 'e', 0, 2, 0, 20, 0, 2, 0, 3};
    std::string problems;
    return loadWords(file, problems);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const NameTables names = fuzzNames();
    static const WordTable words = fuzzWords();
    static const ListingTables tables = listingTables(names, words);

    AssembledRoom assembled = assembleListing(std::span<const uint8_t>(data, size), tables);
    if (assembled.room.empty()) {
        return 0;
    }
    ListingOut out;
    listRoom(loadRoom(assembled.room).areas, words, names, out);
    std::span<const uint8_t> relisted(reinterpret_cast<const uint8_t*>(out.text.data()), out.text.size());
    AssembledRoom again = assembleListing(relisted, tables);
    if (!again.errors.empty() || again.room != assembled.room) {
        __builtin_trap();
    }
    return 0;
}
