#pragma once
// Where the listing goes. The text is appended to a buffer as it is made
// (listing_writer.h); with a flush, the buffer is handed on (to standard
// output, in scriptlist) whenever the next run of text would overfill it,
// and at the end, so the memory a listing takes does not grow with its
// length. Without a flush the whole listing stays in the buffer, as tests,
// fuzzers and benchmarks read it. The listing never hands on half an
// element: each is decoded whole before any of it is appended, so a flush
// between two appends only ever splits text that is sure to be followed by
// the rest of its line.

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
// listings; the plain listing only needs the text. A Message piece is a
// message as an action prints it, quotes included.
enum class NameKind : uint8_t { Word, Variable, Object, Action, Message };
enum class NameUse : uint8_t {
    Said,       // a word of a said test (also "(unknown 2 0ah)" and anyword)
    Condition,  // a variable tested in a condition list
    Argument,   // a variable, object or message passed to an action; `action` says which
    Call,       // an action called in a sequence: the piece is the name alone, without "("
};
struct NamedPiece {
    size_t offset = 0;   // where the piece starts in the whole listing text
    size_t length = 0;   // its length in bytes
    NameKind kind = NameKind::Word;
    NameUse use = NameUse::Said;
    uint8_t number = 0;  // the word code, or the variable, object or action number
    uint8_t action = 0;  // with Argument: the code of the action it is passed to
    uint16_t message = 0;  // with Message: its offset in the message area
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
    // When set, where each line that reports a fault in the room starts
    // ("Error: ...", "; Invalid action ...", "; Warning: ..."), in the whole
    // listing text.
    std::vector<size_t>* faultLines = nullptr;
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

// Hands `text` to the flush, unless an earlier flush failed, and counts it
// in flushedBytes either way, so positions stay positions in the whole
// listing even when the rest of it is dropped.
void handOn(ListingOut& out, std::string_view text);
