/*
 * Builds the whole page as one string that each helper appends to. comparePageHtml writes the
 * introduction, the older image's messages and the verdict, then hands each difference to
 * appendDifference for a section. There, a resource whose bytes changed also gets the lines of its
 * report and the hunks worked out from its two texts, and a changed room gets the older listing
 * that the hunks' old numbers link to. Those links meet their targets because both ends build the
 * anchor with oldLineAnchor from the same room number and line.
 */
#include "site/compare_page.h"

#include <vector>

#include "differ/unified_diff.h"
#include "site/html.h"
#include "site/layout.h"

namespace {

// Where a resource the new image holds is shown on this site; nothing for
// one only the older image holds.
std::string resourceHref(const ResourceDifference& difference)
{
    // An empty result makes appendDifference write the name as plain text in the heading, since
    // this site has no place for it.
    if (difference.change == DifferenceKind::OnlyInOld) {
        return {};
    }
    switch (difference.kind) {
    case FileKind::Words:
        return std::string(wordsPage);
    case FileKind::Room:
        return roomPagePath(difference.number);
    case FileKind::Picture:
    case FileKind::Sound:
    case FileKind::View:
        break;
    }
    // Pictures, sounds and views are led to their own anchor on the index instead of to a page of
    // their own.
    return std::string(indexPage) + onThisPage(fileAnchor(difference.name));
}

// The result is plain text with the file names unescaped, so the caller has to pass it through
// appendHtmlText, as appendDifference does.
std::string changeText(const ResourceDifference& difference, const CompareFacts& facts)
{
    switch (difference.change) {
    case DifferenceKind::OnlyInOld:
        return "Only in " + std::string(facts.oldImageName) + ".";
    case DifferenceKind::OnlyInNew:
        return "Only in " + std::string(facts.newImageName) + ".";
    case DifferenceKind::Moved:
        return "The same bytes, moved from offset " + hexOffset(difference.oldOffset) + " to offset " +
               hexOffset(difference.newOffset) + ".";
    case DifferenceKind::Changed:
        break;
    }
    return "Changed.";
}

// The lines of a changed resource's report below its first, up to the
// unified diff that the hunks show instead; "added" and "removed" lines
// marked as the hunks' lines are.
void appendReportLines(std::string& out, std::string_view report)
{
    std::string lines;
    // Starting at the first line feed skips the report's first line, so a report of one line gives
    // nothing. The test of start + 1 keeps a final line feed from adding an empty line.
    for (size_t start = report.find('\n'); start != std::string_view::npos && start + 1 < report.size();) {
        const size_t from = start + 1;
        const size_t end = report.find('\n', from);
        const std::string_view line = report.substr(from, end == std::string_view::npos ? end : end - from);
        if (line.starts_with("--- ")) {
            break;
        }
        const bool added = line.starts_with("added ");
        const bool removed = line.starts_with("removed ");
        lines += added ? "<span class=\"added\">" : removed ? "<span class=\"removed\">" : "<span>";
        appendHtmlText(lines, line);
        lines += "</span>\n";
        // When the last line has no line feed, end is npos and the loop stops here.
        start = end;
    }
    if (!lines.empty()) {
        out += "<pre class=\"report\">" + lines + "</pre>\n";
    }
}

// The links of a room's line numbers: into the older listing on this page
// and into the room's own page. A sound's events have no such places.
struct LineLinks {
    bool room = false;
    int number = 0;

    // Both links are built from the room number without looking at `room`, so callers test that
    // flag first.
    std::string oldHref(size_t line) const { return onThisPage(oldLineAnchor(number, line)); }
    std::string newHref(size_t line) const { return roomPagePath(number) + onThisPage(lineAnchor(line)); }
};

// A line number of one side, linked when there is a place to go; a blank
// for a line that side lacks.
void appendNumber(std::string& out, std::string_view side, size_t line, const std::string& href)
{
    if (line == 0) {
        out += "<span class=\"" + std::string(side) + "\"> </span>";
        return;
    }
    if (href.empty()) {
        out += "<span class=\"" + std::string(side) + "\">" + std::to_string(line) + "</span>";
        return;
    }
    out += "<a class=\"" + std::string(side) + "\" href=\"" + href + "\">" + std::to_string(line) + "</a>";
}

// "-3,7" as diff writes it, linked to its first line (the line before an
// empty range), when there is one.
void appendRange(std::string& out, char mark, size_t start, size_t count, const std::string& href)
{
    const std::string text = mark + hunkRangeText(start, count);
    if (href.empty()) {
        appendHtmlText(out, text);
        return;
    }
    appendLink(out, href, text);
}

size_t firstLineOfRange(size_t start, size_t count)
{
    return count == 0 ? start : start + 1;
}

void appendHunks(std::string& out, const std::vector<DiffHunk>& hunks, const LineLinks& links)
{
    for (const DiffHunk& hunk : hunks) {
        const size_t oldFirst = firstLineOfRange(hunk.oldStart, hunk.oldCount);
        const size_t newFirst = firstLineOfRange(hunk.newStart, hunk.newCount);
        out += "<p class=\"hunk\">@@ ";
        appendRange(out, '-', hunk.oldStart, hunk.oldCount, links.room && oldFirst > 0 ? links.oldHref(oldFirst) : "");
        out += ' ';
        appendRange(out, '+', hunk.newStart, hunk.newCount, links.room && newFirst > 0 ? links.newHref(newFirst) : "");
        out += " @@</p>\n<pre class=\"diff\">";
        for (const HunkLine& line : hunk.lines) {
            // Both tables are indexed by the number behind the line's kind, so their order must
            // follow that enum: 0 kept, 1 removed, 2 added.
            static constexpr const char* classes[] = {"same", "removed", "added"};
            static constexpr char marks[] = {' ', '-', '+'};
            const auto kind = static_cast<size_t>(line.kind);
            out += "<span class=\"" + std::string(classes[kind]) + "\">";
            appendNumber(out, "old", line.oldLine, links.room ? links.oldHref(line.oldLine) : "");
            appendNumber(out, "new", line.newLine, links.room ? links.newHref(line.newLine) : "");
            out += marks[kind];
            std::string_view text = line.text;
            // A line feed is written after the span below; keeping the text's own as well would
            // show a blank line after each line of the preformatted block.
            if (text.ends_with('\n')) {
                text.remove_suffix(1);
            }
            appendHtmlText(out, text);
            out += "</span>\n";
        }
        out += "</pre>\n";
    }
}

// The older image's listing of a changed room, folded, one anchor a line,
// its numbers drawn by the stylesheet as on the room pages.
void appendOldListing(std::string& out, const ResourceDifference& difference, std::string_view oldImageName)
{
    out += "<details>\n<summary>The listing of " + difference.name + " in ";
    appendHtmlText(out, oldImageName);
    out += "</summary>\n<pre class=\"listing\">";
    std::string_view text = difference.oldText;
    // Each turn takes one line with its line feed off the front, so the numbers run from 1 as in
    // the hunks; a last line without one is taken whole, and an empty text gives no lines.
    for (size_t line = 1; !text.empty(); ++line) {
        const size_t end = text.find('\n');
        const size_t length = end == std::string_view::npos ? text.size() : end + 1;
        const std::string anchor = oldLineAnchor(difference.number, line);
        out += "<span id=\"" + anchor + "\"><a class=\"line\" href=\"" + onThisPage(anchor) +
               "\" aria-label=\"Line " + std::to_string(line) + "\"></a>";
        appendHtmlText(out, text.substr(0, length));
        out += "</span>";
        text.remove_prefix(length);
    }
    out += "</pre>\n</details>\n";
}

void appendDifference(std::string& out, const ResourceDifference& difference, const CompareFacts& facts)
{
    out += "<section id=\"" + fileAnchor(difference.name) + "\">\n<h2>";
    if (const std::string href = resourceHref(difference); href.empty()) {
        appendHtmlText(out, difference.name);
    } else {
        appendLink(out, href, difference.name);
    }
    out += "</h2>\n<p>";
    appendHtmlText(out, changeText(difference, facts));
    out += "</p>\n";
    if (difference.change == DifferenceKind::Changed) {
        appendReportLines(out, difference.report);
        const std::vector<DiffHunk> hunks = unifiedHunks(difference.oldText, difference.newText);
        const bool room = difference.kind == FileKind::Room;
        // Only a room's line numbers become links: for other kinds, room is false and the hunks
        // carry bare numbers.
        appendHunks(out, hunks, {room, difference.number});
        // The older listing is there to be linked to from the hunks, so without any hunks it is
        // left out.
        if (room && !hunks.empty()) {
            appendOldListing(out, difference, facts.oldImageName);
        }
    }
    out += "</section>\n";
}

}  // namespace

std::string comparePageHtml(const CompareFacts& facts)
{
    std::string out;
    beginPage(out, "Differences from " + std::string(facts.oldImageName), "", true);
    out += "<p>What diskdiff reports between the older image ";
    appendHtmlText(out, facts.oldImageName);
    out += " and this one, ";
    appendHtmlText(out, facts.newImageName);
    out += ", resource by resource. In a changed room, each line's number in the older listing leads to "
           "that listing, below the changes, and its number in the new one to its line on the room's "
           "page.</p>\n";
    if (!facts.oldImageMessages.empty()) {
        out += "<h2 id=\"damage\">What Diskpeeler and scriptlist say of the older image</h2>\n<pre class=\"fault\">";
        appendHtmlText(out, facts.oldImageMessages);
        out += "</pre>\n";
    }
    switch (facts.diff.verdict) {
    case DiffVerdict::Trouble:
        out += "<p class=\"fault\">The images could not be compared: Diskpeeler could not take one of them "
               "apart.</p>\n";
        break;
    case DiffVerdict::Same:
        out += "<p>The images hold the same resources, byte for byte.</p>\n";
        break;
    case DiffVerdict::Differ:
        out += "<p>" + counted(facts.diff.differences.size(), "resource differs", "resources differ") + ".</p>\n";
        break;
    }
    // Runs whatever the verdict; an empty list adds no sections.
    for (const ResourceDifference& difference : facts.diff.differences) {
        appendDifference(out, difference, facts);
    }
    endPage(out);
    return out;
}
