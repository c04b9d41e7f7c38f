#pragma once
// The folder disk2html writes a site into. A folder it made holds the mark
// .disk2html, which lists every file of the site written there; so the next
// run may replace that site, and removes only those files. A folder that
// is not empty and has no mark is someone else's, and is refused.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct OutFolder {
    std::filesystem::path path;
    std::vector<std::string> previousSite;  // the files the mark lists, to be removed
};

struct OutFolderCheck {
    bool usable = false;
    std::string message;  // why not, as a line for standard error
    OutFolder folder;
};

// Looks at `path` without changing anything: missing, empty or made by
// disk2html is usable.
OutFolderCheck checkOutFolder(const std::filesystem::path& path);

// Creates the folder if it is missing, removes the files of the site that
// its mark lists (and the site's folders that this leaves empty), and marks
// it. Returns 0 or an errno; `failedPath` then names what failed.
int prepareOutFolder(const OutFolder& folder, std::string& failedPath);

// Writes `bytes` as `relative` (a site path, "/" between folders) inside
// the folder, making the folders on the way. Returns 0 or an errno.
int writeSiteFile(const OutFolder& folder, const std::string& relative, std::string_view bytes);

// Marks the folder with the list of the files written into it.
int markOutFolder(const OutFolder& folder, const std::vector<std::string>& written);
