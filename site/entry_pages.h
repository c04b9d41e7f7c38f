#pragma once
// The page of one word code, variable, object or action, with the lines
// that use it. A list longer than usesPerPage lines goes on over further
// parts, each linked from the others, so that no page grows with the disk:
// on a full disk the most called action has thousands of lines.

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "site/cross_reference.h"

// A file of the site made in memory: its path from the site's top, and its bytes.
struct SiteFile {
    std::string path;
    std::string bytes;
};

// A thousand lines keep a part under a megabyte for any room (names of
// hundreds of bytes aside): a quoted line is at most longestQuotedLine
// bytes of text (or twice quotedAroundName around its name), each at most
// six bytes of HTML (&#xNN;), beside its link; a usual line takes a tenth
// of that.
constexpr size_t usesPerPage = 1000;

// Lines under a heading (markup) on an entry's page.
struct UseGroup {
    std::string heading;
    std::span<const LineUse> uses;
};

struct EntryPage {
    std::string title;
    std::string about;                  // markup above the lines, on every part
    std::vector<UseGroup> groups;       // in page order
    std::string whenUnused;             // markup when no group holds a line
    std::function<std::string(size_t part)> path;  // the site path of part n, from 1
    std::string overview;               // the entry's row on its overview page, from the top ("variables.html#v12")
    bool comparison = false;            // the site has the page of differences
};

// The lines as a list of links into the room pages, each with its text.
// `root` leads from the page to the site's top.
void appendUses(std::string& out, std::span<const LineUse> uses, std::string_view root);

// Appends the parts of the entry's page to `files`.
void appendEntryPages(std::vector<SiteFile>& files, const EntryPage& entry);

// How many lines the groups hold.
size_t useCount(std::span<const UseGroup> groups);
