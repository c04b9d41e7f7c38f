#pragma once
// What reading a listing carries from statement to statement: the text, the
// names and signatures it is read with, the listing being built, and the
// action sequences and messages stored so far, each once, in the order of
// first use.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "assembler/listing_names.h"
#include "assembler/line_memo.h"
#include "assembler/listing_text.h"
#include "assembler/parsed_listing.h"
#include "assembler/stored_texts.h"
#include "lister/names.h"

// A room's areas are counted by 16-bit lengths, and offsets into them too.
constexpr size_t largestArea = UINT16_MAX;

// A message of an action line that is read but not stored yet: where its
// text lies in the listing, and where its offset goes in the arguments.
struct PendingMessage {
    size_t start = 0;
    size_t end = 0;
    size_t offsetAt = 0;
};

// One way of reading an action line: its argument bytes, and its messages.
struct ActionRead {
    std::vector<uint8_t> arguments;
    std::vector<PendingMessage> messages;
};

struct ListingReader {
    ListingText text;
    const ListingNames& names;
    const NameTables& tables;  // the action signatures
    ParsedListing& listing;
    StoredTexts sequences;
    StoredTexts messages;
    std::vector<uint8_t> sequence;  // the bytes of the action sequence being read
    std::vector<uint8_t> message;   // the bytes of the message being stored
    ActionRead action;              // the action line being read
    LineMemo lines;                 // the action lines read so far
};

// Why a statement, or one way of reading it, does not read; the first
// reason found is the one reported.
struct Failure {
    bool failed = false;
    TextPlace place;
    std::string message;
};

// Records the reason, unless one is recorded already. Returns false, so a
// reading routine can end with `return fail(...)`.
bool fail(Failure& failure, const ListingText& at, std::string message);

void addError(ListingReader& reader, TextPlace place, std::string message);
void addWarning(ListingReader& reader, TextPlace place, std::string message);
void addFailure(ListingReader& reader, const Failure& failure);

// Whether reading goes on: it stops after maxErrors errors.
inline bool stillReading(const ListingReader& reader)
{
    return !reader.listing.tooManyErrors;
}

// What stands at the position, for a message: up to a few words of the
// line in double quotes, or "the end of the line".
std::string foundAt(const ListingText& text);

// A text in double quotes, for a message.
std::string quoted(std::string_view text);

// The message's offset in the message area, storing it at the area's end
// when it is new. When the area would grow past largestArea, the error is
// added at `place`, the first time only.
uint16_t messageOffset(ListingReader& reader, std::span<const uint8_t> message, TextPlace place);

// The offset of the sequence in reader.sequence, stored likewise.
uint16_t sequenceOffset(ListingReader& reader, TextPlace place);
