/*
 * Writes one entry's uses as one or more finished HTML files. partBodies first cuts all groups
 * into bodies, because the number of parts must be known before any title or row of part links can
 * be written; appendEntryPages then wraps each body with the shared text around it and adds it to
 * the list of files.
 */
#include "site/entry_pages.h"

#include <algorithm>

#include "site/html.h"
#include "site/layout.h"

namespace {

// The part's file name: parts lie side by side in their folder.
std::string fileName(const std::string& path)
{
    // A path without a slash comes back whole, as npos + 1 is 0.
    return path.substr(path.rfind('/') + 1);
}

// The groups' lines cut into parts of at most usesPerPage; a group cut in
// two heads its second piece as going on.
std::vector<std::string> partBodies(const EntryPage& entry)
{
    // One body exists from the start, so an entry without uses still gets a page, with whenUnused
    // in the body's place.
    std::vector<std::string> bodies(1);
    size_t onPage = 0;
    for (const UseGroup& group : entry.groups) {
        bool goesOn = false;
        // An empty group never enters the loop, so it leaves no heading.
        for (size_t at = 0; at < group.uses.size();) {
            // A new part is begun only when another line is waiting, so exactly 1000 lines leave
            // no empty part behind.
            if (onPage == usesPerPage) {
                bodies.emplace_back();
                onPage = 0;
            }
            // Groups of 700 and 600 lines give a first part of 700 and 300, and a second with the
            // remaining 300 under the repeated heading.
            const size_t take = std::min(group.uses.size() - at, usesPerPage - onPage);
            std::string& body = bodies.back();
            body += "<h2>" + group.heading + (goesOn ? " (continued)" : "") + "</h2>\n";
            appendUses(body, group.uses.subspan(at, take), fromFolder);
            at += take;
            onPage += take;
            goesOn = true;
        }
    }
    return bodies;
}

void appendPartLinks(std::string& out, const EntryPage& entry, size_t part, size_t parts)
{
    out += "<nav aria-label=\"Parts\" class=\"parts\">Part " + std::to_string(part) + " of " + std::to_string(parts) +
           ":";
    for (size_t other = 1; other <= parts; ++other) {
        out += ' ';
        if (other == part) {
            out += "<strong>" + std::to_string(other) + "</strong>";
        } else {
            appendLink(out, fileName(entry.path(other)), std::to_string(other));
        }
    }
    out += "</nav>\n";
}

}  // namespace

void appendUses(std::string& out, std::span<const LineUse> uses, std::string_view root)
{
    out += "<ul class=\"uses\">\n";
    for (const LineUse& use : uses) {
        out += "<li>";
        appendLink(out, std::string(root) + roomPagePath(use.room) + "#" + lineAnchor(use.line),
                   "RM." + std::to_string(use.room) + " line " + std::to_string(use.line));
        out += " <code>";
        out += use.cutBefore ? "\u2026" : "";
        appendHtmlText(out, use.text);
        out += use.cutAfter ? "\u2026" : "";
        out += "</code></li>\n";
    }
    out += "</ul>\n";
}

// A line listed in two groups counts twice.
size_t useCount(std::span<const UseGroup> groups)
{
    size_t count = 0;
    for (const UseGroup& group : groups) {
        count += group.uses.size();
    }
    return count;
}

void appendEntryPages(std::vector<SiteFile>& files, const EntryPage& entry)
{
    const std::vector<std::string> bodies = partBodies(entry);
    const size_t parts = bodies.size();
    for (size_t part = 1; part <= parts; ++part) {
        std::string out;
        // A single part keeps the bare title and gets no part links.
        beginPage(out, parts == 1 ? entry.title : entry.title + ", part " + std::to_string(part), fromFolder,
                  entry.comparison);
        out += entry.about;
        out += "<p>";
        // "All variables": the overview page's name says what it lists.
        appendLink(out, std::string(fromFolder) + entry.overview,
                   "All " + entry.overview.substr(0, entry.overview.find('.')));
        out += "</p>\n";
        if (parts > 1) {
            appendPartLinks(out, entry, part, parts);
        }
        out += bodies[part - 1].empty() ? entry.whenUnused : bodies[part - 1];
        if (parts > 1) {
            appendPartLinks(out, entry, part, parts);
        }
        endPage(out);
        files.push_back({entry.path(part), std::move(out)});
    }
}
