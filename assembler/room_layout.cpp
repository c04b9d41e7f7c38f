/*
 * Turns a parsed listing into the bytes of a room. Each script is walked once into its own byte
 * vector; a length that is not known yet is written as 0 and patched when the Close or Else that
 * ends its bytes is reached. The header and the joined areas come last, since the header needs the
 * scripts' final sizes. Any error in the listing, whether found here or already there, makes the
 * result empty.
 */
#include "assembler/room_layout.h"

#include <string>

#include "assembler/reading.h"
#include "common/byte_order.h"
#include "common/game_files.h"
#include "lister/nesting.h"
#include "lister/script_elements.h"

namespace {

// Indexed by the value of ScriptKind, so the order here must follow the enum's.
constexpr std::string_view scriptNames[scriptKinds] = {"Idle script", "Input script"};
constexpr size_t lengthBytes = 2;

// A block's or an else branch's length counts the bytes after it up to
// `end`.
void patchLength(std::vector<uint8_t>& bytes, size_t lengthAt, size_t end)
{
    // With the length at 10 and the end at 20, the value is 20 - 12 = 8. The cast keeps 16 bits
    // only; a script that outgrew them has had its error from checkSize, and layOutRoom then drops
    // the bytes.
    putLe16(bytes.data() + lengthAt, static_cast<uint16_t>(end - (lengthAt + lengthBytes)));
}

// A script larger than largestArea is reported once, at the line where it
// grows past it.
void checkSize(ParsedListing& listing, ScriptKind kind, size_t size, size_t line, bool& reported)
{
    if (size > largestArea && !reported) {
        reported = true;
        listing.errors.push_back({line, 1,
                                  "the " + std::string(scriptNames[static_cast<size_t>(kind)]) + " grows past " +
                                      std::to_string(largestArea) +
                                      " bytes here, the most a room's 16-bit length can count"});
    }
}

// Per statement: whether the next element after it is an ignore block.
std::vector<bool> ignoreFollows(const std::vector<Statement>& statements)
{
    std::vector<bool> follows(statements.size(), false);
    bool next = false;
    // Walking backwards lets `next` describe the nearest later element. Close and Else add no
    // bytes, so they leave it alone: a call, its block's Close and then an ignore block still
    // count as neighbours.
    for (size_t i = statements.size(); i-- > 0;) {
        follows[i] = next;
        const Statement& statement = statements[i];
        if (statement.kind == StatementKind::Call || statement.kind == StatementKind::Block ||
            statement.kind == StatementKind::Return) {
            next = statement.kind == StatementKind::Block && statement.opcode == opIgnoreBlock;
        }
    }
    return follows;
}

void appendHeader(std::vector<uint8_t>& bytes, const ParsedScript& script, const Statement& statement)
{
    bytes.push_back(statement.opcode);
    bytes.insert(bytes.end(), statement.operands.begin(), statement.operands.begin() + statement.operandCount);
    if (statement.hasConditions) {
        auto conditions = script.conditions.begin() + statement.conditionsStart;
        bytes.insert(bytes.end(), conditions, conditions + statement.conditionsLength);
        bytes.push_back(conditionListEnd);
    }
}

std::vector<uint8_t> scriptBytes(ParsedListing& listing, ScriptKind kind)
{
    const ParsedScript& script = scriptOf(listing, kind);
    const std::vector<Statement>& statements = script.statements;
    std::vector<bool> ignoreNext = ignoreFollows(statements);
    // The innermost is last, so Close and Else work on back().
    std::vector<size_t> open;  // where each open block's or branch's length goes
    std::vector<size_t> markerAt(statements.size(), 0);
    std::vector<uint8_t> bytes;
    bool reported = false;
    for (size_t i = 0; i < statements.size(); ++i) {
        const Statement& statement = statements[i];
        switch (statement.kind) {
        case StatementKind::Call:
            appendHeader(bytes, script, statement);
            appendLe16(bytes, static_cast<uint16_t>(statement.sequence));
            // A call that an ignore block follows gets a marker of length
            // 0, which announces nothing.
            if (statement.announcesElse || ignoreNext[i]) {
                bytes.push_back(elseMarker);
                // The place of the marker's length, one past the marker itself, kept for the Else
                // that names this call as its carrier.
                markerAt[i] = bytes.size();
                appendLe16(bytes, 0);  // a branch's length comes with the branch's end
            }
            break;
        case StatementKind::Block:
            appendHeader(bytes, script, statement);
            open.push_back(bytes.size());
            appendLe16(bytes, 0);
            break;
        case StatementKind::Return:
            bytes.push_back(opReturn);
            break;
        case StatementKind::Close:
            patchLength(bytes, open.back(), bytes.size());
            open.pop_back();
            break;
        case StatementKind::Else:
            patchLength(bytes, open.back(), bytes.size());
            // The branch takes over the closed block's entry, so the next Close patches the marker
            // instead. Take a bare block at 0 with its length at 1, and a call at 3 with its
            // marker at 6: Else at size 9 gives the block 9 - 3 = 6, and a three-byte call later
            // Close gives the marker at 7 the length 12 - 9 = 3.
            open.back() = markerAt[statement.elseCarrier];
            break;
        }
        checkSize(listing, kind, bytes.size(), statement.line, reported);
    }
    if (!open.empty()) {
        bytes.push_back(opReturn);  // read by nothing; the open blocks end past it
        // All of them end at the same byte, so the order of patching does not matter.
        for (size_t lengthAt : open) {
            patchLength(bytes, lengthAt, bytes.size());
        }
        checkSize(listing, kind, bytes.size(), statements.back().line, reported);
    }
    return bytes;
}

}  // namespace

std::vector<uint8_t> layOutRoom(ParsedListing& listing)
{
    std::vector<uint8_t> idle = scriptBytes(listing, ScriptKind::Idle);
    std::vector<uint8_t> input = scriptBytes(listing, ScriptKind::Input);
    // Tested only after both scripts are laid out, so that one run reports the errors of both.
    if (!listing.errors.empty()) {
        return {};
    }
    std::vector<uint8_t> room;
    for (size_t length : {listing.actionArea.size(), idle.size(), input.size(), listing.messageArea.size()}) {
        appendLe16(room, static_cast<uint16_t>(length));
    }
    // The same order as the lengths above; the two lists must change together.
    for (const std::vector<uint8_t>* area : {&listing.actionArea, &idle, &input, &listing.messageArea}) {
        room.insert(room.end(), area->begin(), area->end());
    }
    static_assert(roomHeaderSize == roomAreaCount * lengthBytes);
    return room;
}
