/*
 * Warns when an edit reached some calls of a once shared sequence but not the others. The previous
 * room is listed and parsed, its calls are paired by position with the written ones, and the pairs
 * are grouped by their old sequence offset. Whatever prevents a comparison, such as a parse error
 * or unequal call counts, ends the work without a warning. Only warnings are added here, so the
 * listing's errors stay as they were.
 */
#include "assembler/shared_copies.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "assembler/read_listing.h"
#include "assembler/self_check.h"

namespace {

// The pointers lead into the statements of the two listings, which must outlive the calls and keep
// their statement vectors unchanged meanwhile.
struct Call {
    const Statement* now = nullptr;     // as the listing writes it
    const Statement* before = nullptr;  // as the previous room has it
    std::optional<size_t> change;       // its first action that differs
};

// The calls of each script, the listing's beside the previous room's, or
// nothing when they do not match one for one.
std::optional<std::vector<Call>> pairedCalls(const ParsedListing& written, const ParsedListing& previous,
                                             const NameTables& names)
{
    std::vector<Call> calls;
    for (size_t kind = 0; kind < scriptKinds; ++kind) {
        std::vector<const Statement*> now, before;
        for (const Statement& statement : written.scripts[kind].statements) {
            if (statement.kind == StatementKind::Call) {
                now.push_back(&statement);
            }
        }
        for (const Statement& statement : previous.scripts[kind].statements) {
            if (statement.kind == StatementKind::Call) {
                before.push_back(&statement);
            }
        }
        // Pairs are made by position alone, so one added or removed call would shift every later
        // pair. Unequal counts in one script therefore give up both.
        if (now.size() != before.size()) {
            return std::nullopt;
        }
        for (size_t i = 0; i < now.size(); ++i) {
            calls.push_back({now[i], before[i], firstDifferentAction(written, *now[i], previous, *before[i], names)});
        }
    }
    return calls;
}

// The line of the call's `action`th action line (its last, past its end).
size_t actionLine(const ParsedListing& written, const Statement& call, size_t action)
{
    if (call.actionCount == 0) {
        return call.line;
    }
    // For a call of 3 actions, index 3 becomes 2, its last line. The zero count has returned
    // above, where the subtraction would wrap.
    return written.actionLines[call.firstAction + std::min<size_t>(action, call.actionCount - 1)];
}

std::string lineList(const std::vector<size_t>& lines)
{
    std::string text = lines.size() == 1 ? "line " : "lines ";
    for (size_t i = 0; i < lines.size(); ++i) {
        text += (i == 0 ? "" : i + 1 == lines.size() ? " and " : ", ") + std::to_string(lines[i]);
    }
    return text;
}

void warnOfGroup(ParsedListing& written, const std::vector<const Call*>& group)
{
    // The search needs a changed call in the group; the caller passes only groups that have one.
    const Call* first = *std::find_if(group.begin(), group.end(), [](const Call* call) { return call->change; });
    const size_t action = *first->change;
    std::vector<size_t> all, changed, kept;
    for (const Call* call : group) {
        // An unchanged call has no differing action of its own, so it is shown at the index where
        // the first changed call differs, which is the matching line of its copy.
        const size_t line = actionLine(written, *call->now, call->change.value_or(action));
        all.push_back(line);
        (call->change ? changed : kept).push_back(line);
    }
    std::sort(all.begin(), all.end());
    std::sort(changed.begin(), changed.end());
    std::sort(kept.begin(), kept.end());
    const std::string keep = changed.size() > 1 ? lineList(kept) + (kept.size() == 1 ? " keeps" : " keep")
                             : kept.size() == 1 ? "the other keeps"
                                                : "the others keep";
    const std::string message = lineList(all) + " print the same sequence; only " + lineList(changed) +
                                (changed.size() == 1 ? " changes: " : " change: ") + keep + " the old text";
    written.warnings.push_back({changed.front(), 1, message});
}

}  // namespace

void warnOfPartlyChangedCopies(ParsedListing& written, std::span<const uint8_t> text,
                               std::span<const uint8_t> previousRoom, const ListingTables& tables)
{
    const std::optional<std::string> listed = listingUnlike(previousRoom, text, tables);
    if (!listed) {
        return;
    }
    const ParsedListing previous = readListing({reinterpret_cast<const uint8_t*>(listed->data()), listed->size()},
                                               tables.spellings, tables.names);
    if (!previous.errors.empty()) {
        return;
    }
    const std::optional<std::vector<Call>> calls = pairedCalls(written, previous, tables.names);
    if (!calls) {
        return;
    }
    // Calls with the same old offset shared one stored sequence. The map's order makes the
    // warnings follow those offsets.
    std::map<uint32_t, std::vector<const Call*>> bySequence;  // in the previous room
    for (const Call& call : *calls) {
        bySequence[call.before->sequence].push_back(&call);
    }
    for (const auto& [sequence, group] : bySequence) {
        const auto changed = std::count_if(group.begin(), group.end(), [](const Call* call) { return call->change; });
        // When all copies changed, no old text is left to warn of. A sequence called once is never
        // reported, since 1 < 1 fails.
        if (changed > 0 && static_cast<size_t>(changed) < group.size()) {
            warnOfGroup(written, group);
        }
    }
}
