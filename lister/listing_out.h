#pragma once
// Where the listing goes. The text is appended to a buffer as it is made;
// with a flush, the buffer is handed on (to standard output, in scriptlist)
// whenever the next run of text would overfill it, and at the end, so the
// memory a listing takes does not grow with its length. Without a flush the
// whole listing stays in the buffer, as tests, fuzzers and benchmarks read
// it. The listing never hands on half an element: each is decoded whole
// before any of it is appended, so a flush between two appends only ever
// splits text that is sure to be followed by the rest of its line.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "lister/names.h"
#include "lister/room.h"
#include "lister/words.h"

// What a piece of the listing names, for readers that cross-reference
// listings; the plain listing only needs the text.
enum class NameKind : uint8_t { Word, Variable, Object, Action };
enum class NameUse : uint8_t {
    Said,       // a word of a said test (also "(unknown 2 0ah)" and anyword)
    Condition,  // a variable tested in a condition list
    Argument,   // a variable or object passed to an action; `action` says which
    Call,       // an action called in a sequence: the piece is the name alone, without "("
};
struct NamedPiece {
    size_t offset = 0;   // where the piece starts in the whole listing text
    size_t length = 0;   // its length in bytes
    NameKind kind = NameKind::Word;
    NameUse use = NameUse::Said;
    uint8_t number = 0;  // the word code, or the variable, object or action number
    uint8_t action = 0;  // with Argument: the code of the action it is passed to
};

// Takes the text on to its destination; false when it could not be written.
using ListingFlush = std::function<bool(std::string_view text)>;

// How much text a flushing listing holds before it hands it on.
constexpr size_t listingBufferSize = 64 * 1024;

struct ListingOut {
    std::string text;            // text not yet flushed; with no flush, the whole listing
    size_t flushedBytes = 0;     // bytes already handed to flush
    ListingFlush flush;          // empty: everything stays in `text`
    std::vector<NamedPiece>* pieces = nullptr;  // when set, every named piece is recorded
    bool failed = false;         // a flush failed; nothing more is flushed
    size_t bufferSize = listingBufferSize;  // with a flush: the most `text` holds
};

// Lists both scripts into `out`: the banner "; ----- Idle script", the Idle
// listing, an empty line, the banner "; ----- Input script" and the Input
// listing. Faults in the room data become lines of the listing. Defined in
// listing.cpp, above the script listings.
void listRoom(const RoomAreas& room, const WordTable& words, const NameTables& names, ListingOut& out);
// Hands what is left to the flush; false when any flush failed.
bool finishListing(ListingOut& out);

// The position in the whole listing where the next text goes.
inline size_t listingPosition(const ListingOut& out)
{
    return out.flushedBytes + out.text.size();
}

// Flushes the buffer to make room for `text`, and appends it; a run larger
// than the whole buffer is handed on straight away. After a failed flush
// the text is dropped but still counted, so positions stay positions in
// the whole listing.
void appendPastBuffer(ListingOut& out, std::string_view text);

inline void appendText(ListingOut& out, std::string_view text)
{
    if (out.text.size() + text.size() > out.bufferSize && out.flush) {
        appendPastBuffer(out, text);
        return;
    }
    out.text.append(text);
}

inline void appendChar(ListingOut& out, char c)
{
    appendText(out, std::string_view(&c, 1));
}

void appendTabs(ListingOut& out, size_t count);

// `value` in decimal, padded with leading zeros to `width` digits ("%03d").
void appendDecimal(ListingOut& out, unsigned value, size_t width = 0);
// `value` in lowercase hexadecimal, padded with zeros to `width` digits ("%02x").
void appendHex(ListingOut& out, unsigned value, size_t width = 0);

// Records the text appended since `start` (a listing position) as `piece`,
// when pieces are recorded.
inline void recordPiece(ListingOut& out, size_t start, NamedPiece piece)
{
    if (out.pieces != nullptr) {
        piece.offset = start;
        piece.length = listingPosition(out) - start;
        out.pieces->push_back(piece);
    }
}
