/*
 * Lists a finished room again and holds the result against the text it came from. On the quick
 * path the two are equal byte for byte and nothing is parsed. Otherwise the new listing is read
 * back and its statements are compared in step with the written ones, calls by the content of
 * their action sequences. What still differs becomes a single error on the written listing.
 */
#include "assembler/self_check.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "assembler/read_listing.h"
#include "common/byte_reader.h"
#include "lister/actions.h"
#include "lister/listing_out.h"
#include "lister/room.h"

namespace {

constexpr std::string_view checkFailed =
    "scriptasm's own check failed here: the room it made lists this line differently, which is an error of "
    "scriptasm itself; no room written";

// The room's listing, held against `text` one 64 KiB piece at a time as
// it is made: nothing when it is `text` byte for byte, so that the check
// costs no copy of a listing as printed; else the whole listing.
std::optional<std::string> listingOfAreasUnlike(const RoomAreas& room, std::span<const uint8_t> text,
                                                 const ListingTables& tables)
{
    // It stops growing at the first piece that differs, and is then the length of the common part.
    size_t same = 0;  // the bytes of `text` the listing matched so far
    std::optional<std::string> listing;
    ListingOut out;
    out.flush = [&](std::string_view listed) {
        if (!listing) {
            // The size is tested first so that memcmp stays inside `text`. `same` never exceeds
            // the text's size, so the subtraction cannot wrap.
            if (listed.size() <= text.size() - same &&
                std::memcmp(listed.data(), text.subspan(same).data(), listed.size()) == 0) {
                same += listed.size();
                return true;
            }
            // The pieces that matched were not kept, so they are taken from `text`, which holds
            // the same bytes. From here on each piece is appended without comparing.
            listing.emplace(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(same));
        }
        *listing += listed;
        return true;
    };
    listRoom(room, tables.words, tables.names, out);
    finishListing(out);
    // Every piece matched but `text` goes on: with 90 of 100 bytes matched, the listing is those
    // first 90.
    if (!listing && same != text.size()) {
        listing.emplace(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(same));
    }
    return listing;
}

// The message's bytes without its end byte. An offset past the area gives an empty span, and a
// message with no end byte runs to the end of the area.
std::span<const uint8_t> messageAt(const ParsedListing& listing, uint16_t offset)
{
    std::span<const uint8_t> area(listing.messageArea);
    std::span<const uint8_t> rest = area.subspan(std::min<size_t>(offset, area.size()));
    return rest.first(static_cast<size_t>(std::find(rest.begin(), rest.end(), messageEnd) - rest.begin()));
}

// The call's sequence offset is left out on purpose, because the same actions may lie elsewhere in
// the other area; firstDifferentAction compares them by content. The conditions are likewise
// compared by their bytes and not by where they start.
bool sameHeader(const ParsedScript& a, const Statement& x, const ParsedScript& b, const Statement& y)
{
    auto conditions = [](const ParsedScript& script, const Statement& statement) {
        return std::span<const uint8_t>(script.conditions).subspan(statement.conditionsStart, statement.conditionsLength);
    };
    return x.kind == y.kind && x.opcode == y.opcode && x.operandCount == y.operandCount && x.operands == y.operands &&
           x.hasConditions == y.hasConditions && std::ranges::equal(conditions(a, x), conditions(b, y));
}

// The line of the first statement of `written` that `relisted` does not
// say the same way.
std::optional<size_t> firstDifference(const ParsedListing& written, const ParsedListing& relisted,
                                      const NameTables& names)
{
    for (size_t kind = 0; kind < scriptKinds; ++kind) {
        const ParsedScript& a = written.scripts[kind];
        const ParsedScript& b = relisted.scripts[kind];
        size_t common = std::min(a.statements.size(), b.statements.size());
        for (size_t i = 0; i < common; ++i) {
            const Statement& x = a.statements[i];
            const Statement& y = b.statements[i];
            if (!sameHeader(a, x, b, y)) {
                return x.line;
            }
            if (x.kind != StatementKind::Call) {
                continue;
            }
            if (std::optional<size_t> action = firstDifferentAction(written, x, relisted, y, names)) {
                // The index equals actionCount when the written call simply ends sooner than the
                // relisted one; there is no action line for that, so the call's own line is used.
                return *action < x.actionCount ? written.actionLines[x.firstAction + *action] : x.line;
            }
        }
        if (a.statements.size() != b.statements.size()) {
            return a.statements.empty() ? 1 : a.statements[std::min(common, a.statements.size() - 1)].line;
        }
    }
    return std::nullopt;
}

}  // namespace

// Reads both sequences in step and counts actions. The codes are compared before the arguments, so
// one argument list from `names` fits both sides.
std::optional<size_t> firstDifferentAction(const ParsedListing& a, const Statement& callA, const ParsedListing& b,
                                           const Statement& callB, const NameTables& names)
{
    ByteReader readA{a.actionArea, callA.sequence};
    ByteReader readB{b.actionArea, callB.sequence};
    for (size_t action = 0;; ++action) {
        uint8_t code = readA.u8();
        // Running out of either area counts as a difference, which also ends the loop for a
        // sequence without its end code.
        if (readB.u8() != code || readA.ranOut || readB.ranOut) {
            return action;
        }
        if (code == sequenceEnd) {
            return std::nullopt;
        }
        for (ArgType type : names.actions[code].args) {
            size_t width = argumentBytes(type);
            std::span<const uint8_t> argumentA = readA.take(width);
            std::span<const uint8_t> argumentB = readB.take(width);
            // Message offsets depend on the order in which each area was filled, so the texts they
            // lead to are compared. The offset is low byte first: 0x34, 0x12 is 0x1234.
            bool same = type == ArgType::MsgOfs
                            ? std::ranges::equal(messageAt(a, static_cast<uint16_t>(argumentA[0] | argumentA[1] << 8)),
                                                 messageAt(b, static_cast<uint16_t>(argumentB[0] | argumentB[1] << 8)))
                            : std::ranges::equal(argumentA, argumentB);
            if (!same || readA.ranOut || readB.ranOut) {
                return action;
            }
        }
    }
}

std::optional<std::string> listingUnlike(std::span<const uint8_t> room, std::span<const uint8_t> text,
                                         const ListingTables& tables)
{
    return listingOfAreasUnlike(loadRoom(room).areas, text, tables);
}

void checkRoom(std::span<const uint8_t> room, std::span<const uint8_t> text, ParsedListing& written,
               const ListingTables& tables)
{
    std::optional<std::string> relisting = listingUnlike(room, text, tables);
    if (!relisting) {
        return;
    }
    std::span<const uint8_t> relistedText(reinterpret_cast<const uint8_t*>(relisting->data()), relisting->size());
    ParsedListing relisted = readListing(relistedText, tables.spellings, tables.names);
    // A listing that cannot be read back is itself a difference, placed at the line number of its
    // first error. No line at all means that only spellings or blanks differ, and then no error is
    // added.
    std::optional<size_t> line = relisted.errors.empty() ? firstDifference(written, relisted, tables.names)
                                                         : std::optional<size_t>(relisted.errors[0].line);
    if (line) {
        written.errors.push_back({*line, 1, std::string(checkFailed)});
    }
}
