/*
 * Turns two texts into hunks of changed lines, and hunks into `diff -u` text. Both texts are cut
 * into lines, equal lines get equal numbers from one shared table, and compareLines marks what was
 * deleted and inserted by those numbers alone. gatherChanges turns the marks into runs,
 * unifiedHunks groups runs that lie close together and adds context, and appendUnifiedDiff formats
 * the result. The hunks hold views into the caller's texts, so both texts must outlive them.
 */
#include "differ/unified_diff.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "differ/line_diff.h"

namespace {

constexpr std::string_view noNewlineNote = "\\ No newline at end of file\n";

// The text's lines, each with its line end when it has one, so a last line
// without one differs from the same text with it, as diff holds.
std::vector<std::string_view> splitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        // The last line may lack a line end. npos + 1 would wrap to 0, nothing would be removed
        // and the loop would not end, so that line takes the whole rest.
        const size_t length = end == std::string_view::npos ? text.size() : end + 1;
        lines.push_back(text.substr(0, length));
        text.remove_prefix(length);
    }
    return lines;
}

// A line seen before keeps its number; a new one takes the table's size before it goes in. Lines
// a, b, a give 0, 1, 0, and a second text b, c through the same table gives 1, 2. Separate tables
// would make the numbers of the two texts incomparable.
std::vector<LineId> numberLines(const std::vector<std::string_view>& lines,
                                std::unordered_map<std::string_view, LineId>& numbers)
{
    std::vector<LineId> ids;
    ids.reserve(lines.size());
    for (std::string_view line : lines) {
        ids.push_back(numbers.try_emplace(line, static_cast<LineId>(numbers.size())).first->second);
    }
    return ids;
}

// A run of deleted and inserted lines between two unchanged ones.
struct Change {
    size_t oldLine = 0;
    size_t deleted = 0;
    size_t newLine = 0;
    size_t inserted = 0;
    size_t oldEnd() const { return oldLine + deleted; }
    size_t newEnd() const { return newLine + inserted; }
};

// Walks both texts in step. Deleted marks 0 1 0 and inserted marks 0 1 1 0 give one change:
// oldLine 1, deleted 1, newLine 1, inserted 2.
std::vector<Change> gatherChanges(const LineChanges& marks)
{
    std::vector<Change> changes;
    const size_t oldCount = marks.deleted.size();
    const size_t newCount = marks.inserted.size();
    size_t i = 0;
    size_t j = 0;
    while (i < oldCount || j < newCount) {
        const bool deletes = i < oldCount && marks.deleted[i];
        const bool inserts = j < newCount && marks.inserted[j];
        // A line unmarked on both sides is the same line in each text, so both indexes move on
        // together; this is what keeps them paired.
        if (!deletes && !inserts) {
            ++i;
            ++j;
            continue;
        }
        Change change{i, 0, j, 0};
        for (; i < oldCount && marks.deleted[i]; ++i) {
            ++change.deleted;
        }
        for (; j < newCount && marks.inserted[j]; ++j) {
            ++change.inserted;
        }
        changes.push_back(change);
    }
    return changes;
}

struct HunkWriter {
    std::string& out;
    const Palette& palette;

    void line(char mark, std::string_view text, std::string_view colour)
    {
        const bool ended = text.ends_with('\n');
        // The line end comes off first so that the colour is reset before the newline, not after
        // it.
        if (ended) {
            text.remove_suffix(1);
        }
        out += colour;
        out += mark;
        out += text;
        out += colour.empty() ? std::string_view() : palette.reset;
        out += '\n';
        if (!ended) {
            out += noNewlineNote;
        }
    }
};

}  // namespace

std::string hunkRangeText(size_t start, size_t count)
{
    // For an empty range the index from 0 equals the number from 1 of the line before it, so it
    // goes out without + 1. Start 4 gives "4,0" for count 0, "5" for count 1 and "5,3" for count
    // 3.
    if (count == 0) {
        return std::to_string(start) + ",0";
    }
    if (count == 1) {
        return std::to_string(start + 1);
    }
    return std::to_string(start + 1) + "," + std::to_string(count);
}

std::vector<DiffHunk> unifiedHunks(std::string_view oldText, std::string_view newText, size_t context)
{
    const std::vector<std::string_view> oldLines = splitLines(oldText);
    const std::vector<std::string_view> newLines = splitLines(newText);
    std::unordered_map<std::string_view, LineId> numbers;
    const std::vector<LineId> oldIds = numberLines(oldLines, numbers);
    const std::vector<LineId> newIds = numberLines(newLines, numbers);
    const std::vector<Change> changes = gatherChanges(compareLines(oldIds, newIds));

    std::vector<DiffHunk> hunks;
    for (size_t first = 0; first < changes.size();) {
        size_t last = first;
        // With a context of 3, runs with up to 6 unchanged lines between them share a hunk, as
        // their context would touch or overlap; 7 lines split them. Changes are in order, so the
        // subtraction cannot wrap.
        while (last + 1 < changes.size() && changes[last + 1].oldLine - changes[last].oldEnd() <= 2 * context) {
            ++last;
        }
        // Context is cut at the start and end of the text. One count serves both sides, because
        // the lines next to the hunk's outer changes are unchanged and so exist in both texts.
        const size_t leading = std::min(context, changes[first].oldLine);
        const size_t trailing = std::min(context, oldLines.size() - changes[last].oldEnd());
        DiffHunk hunk;
        hunk.oldStart = changes[first].oldLine - leading;
        hunk.newStart = changes[first].newLine - leading;
        // If the fifth of ten lines is replaced by two, both starts are 1, oldCount is 5 + 3 - 1 =
        // 7 and newCount is 6 + 3 - 1 = 8.
        hunk.oldCount = changes[last].oldEnd() + trailing - hunk.oldStart;
        hunk.newCount = changes[last].newEnd() + trailing - hunk.newStart;

        size_t oldAt = hunk.oldStart;
        size_t newAt = hunk.newStart;
        // Adds unchanged lines up to the old index `end`. newAt moves along with oldAt, so each
        // line carries its own number in either text.
        auto same = [&](size_t end) {
            for (; oldAt < end; ++oldAt, ++newAt) {
                hunk.lines.push_back({HunkLineKind::Same, oldLines[oldAt], oldAt + 1, newAt + 1});
            }
        };
        for (size_t c = first; c <= last; ++c) {
            const Change& change = changes[c];
            same(change.oldLine);
            for (size_t i = change.oldLine; i < change.oldEnd(); ++i) {
                hunk.lines.push_back({HunkLineKind::Removed, oldLines[i], i + 1, 0});
            }
            for (size_t j = change.newLine; j < change.newEnd(); ++j) {
                hunk.lines.push_back({HunkLineKind::Added, newLines[j], 0, j + 1});
            }
            // Steps over the changed lines on both sides, so the next unchanged line is paired
            // correctly even when the two counts differ.
            oldAt = change.oldEnd();
            newAt = change.newEnd();
        }
        same(hunk.oldStart + hunk.oldCount);
        hunks.push_back(std::move(hunk));
        first = last + 1;
    }
    return hunks;
}

bool appendUnifiedDiff(std::string& out, std::string_view oldText, std::string_view newText,
                       const DiffLabels& labels, const Palette& palette, size_t context)
{
    const std::vector<DiffHunk> hunks = unifiedHunks(oldText, newText, context);
    // Tested before anything is appended, so equal texts leave `out` as it was, without even the
    // header lines.
    if (hunks.empty()) {
        return false;
    }

    HunkWriter writer{out, palette};
    auto headerLine = [&](std::string_view text) {
        out += palette.header;
        out += text;
        out += palette.header.empty() ? std::string_view() : palette.reset;
        out += '\n';
    };
    headerLine("--- " + std::string(labels.oldLabel));
    headerLine("+++ " + std::string(labels.newLabel));

    for (const DiffHunk& hunk : hunks) {
        out += palette.hunk;
        out += "@@ -" + hunkRangeText(hunk.oldStart, hunk.oldCount) + " +" +
               hunkRangeText(hunk.newStart, hunk.newCount) + " @@";
        out += palette.hunk.empty() ? std::string_view() : palette.reset;
        out += '\n';
        for (const HunkLine& line : hunk.lines) {
            switch (line.kind) {
            case HunkLineKind::Same:
                writer.line(' ', line.text, {});
                break;
            case HunkLineKind::Removed:
                writer.line('-', line.text, palette.removed);
                break;
            case HunkLineKind::Added:
                writer.line('+', line.text, palette.added);
                break;
            }
        }
    }
    return true;
}
