#pragma once
// The page of what differs from an older image: diskdiff's report made
// HTML, one section a resource the report names, headed by a link to the
// resource's place on this site. A changed room's hunks show each line
// marked as kept, removed or added, with its number in the older listing
// (linked to that listing, which the page holds, as the older image has no
// site) and in the new one (linked to the line on the room's page).

#include <string>
#include <string_view>

#include "differ/disk_diff.h"

struct CompareFacts {
    std::string_view oldImageName;  // the images' file names, without their folders
    std::string_view newImageName;
    const DiffResult& diff;
    std::string_view oldImageMessages;  // what was said of the older image's damage, one line each
};

std::string comparePageHtml(const CompareFacts& facts);
