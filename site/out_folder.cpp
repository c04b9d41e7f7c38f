/*
 * Decides whether a folder may take a site, clears out the site before it, writes the new files
 * and records them. The calls build on each other: checkOutFolder reads the mark's list into an
 * OutFolder, prepareOutFolder removes what that list names and starts a fresh mark, writeSiteFile
 * adds files, and markOutFolder finally stores their names for the next run. The mark on disk is
 * what one run passes to the next, so its lines are filtered when read and the folders on the way
 * to each file are looked at again before a removal. The check reports failure as a message, the
 * other calls as an error number.
 */
#include "site/out_folder.h"

#include <algorithm>
#include <span>
#include <system_error>

#include "common/file_io.h"
#include "site/layout.h"

namespace fs = std::filesystem;

namespace {

// The mark's first line; the files of the site follow, one a line.
constexpr std::string_view markHeading = "disk2html site: these files are removed when a new site is written here\n";

// Only a path disk2html could have written is taken from a mark: relative,
// made of plain names, none of them "." or "..". So a mark edited by hand
// can never make a run remove anything outside the folder.
bool isSitePath(std::string_view path)
{
    // A leading slash makes the path absolute, and joining it to the folder with "/" would then
    // drop the folder. A trailing slash leaves no file name.
    if (path.empty() || path.front() == '/' || path.back() == '/') {
        return false;
    }
    size_t start = 0;
    // Each round checks one name between slashes: "rooms/RM.5.html" gives "rooms", then
    // "RM.5.html", where no further slash is found and the loop ends. A doubled slash gives an
    // empty name and is refused.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        std::string_view name = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (name.empty() || name == "." || name == "..") {
            return false;
        }
        for (char c : name) {
            // Backslash and colon are left out on purpose of this set, since on Windows they
            // separate folders and name drives. Spaces and control characters fail too, so a line
            // ending in a carriage return is refused whole.
            const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                               c == '.' || c == '_' || c == '-';
            if (!plain) {
                return false;
            }
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return true;
}

std::vector<std::string> markedFiles(std::string_view mark)
{
    std::vector<std::string> files;
    // The heading is skipped by its length, without being compared, so its text cannot change
    // length without old marks being read from the wrong place. The min keeps a mark shorter than
    // the heading, even an empty one, from being cut past its end.
    mark.remove_prefix(std::min(mark.size(), markHeading.size()));
    while (!mark.empty()) {
        size_t end = mark.find('\n');
        std::string_view line = mark.substr(0, end);
        // A line that fails the check is dropped without a word: its file stays in the folder, and
        // the other lines still count.
        if (isSitePath(line)) {
            files.emplace_back(line);
        }
        // The last line may lack its newline; then the rest is taken whole and the loop ends.
        mark.remove_prefix(end == std::string_view::npos ? mark.size() : end + 1);
    }
    return files;
}

// Whether every folder between `folder` and `path` is a real folder, not a
// link that would lead the removal somewhere else.
bool staysInside(const fs::path& folder, const std::string& relative)
{
    fs::path at = folder;
    // Only the parents are looked at. For "rooms/RM.5.html" that is "rooms"; for "index.html"
    // there are none and the answer is true. The last name needs no look, because fs::remove takes
    // away a link itself and not what it points to.
    fs::path parents = fs::path(relative).parent_path();
    for (const fs::path& name : parents) {
        at /= name;
        std::error_code error;
        // symlink_status does not follow links, so a link to a folder is not taken for a folder. A
        // missing parent also gives false, and then there is nothing to remove.
        if (!fs::is_directory(fs::symlink_status(at, error))) {
            return false;
        }
    }
    return true;
}

int writeBytes(const fs::path& path, std::string_view bytes)
{
    // The span only views the caller's bytes, which have to stay in place until writeFile returns.
    std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    return writeFile(path.string().c_str(), {data});
}

}  // namespace

OutFolderCheck checkOutFolder(const fs::path& path)
{
    OutFolderCheck check;
    check.folder.path = path;
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    // Asked before the error code, because a missing path may set that too, and here it is a good
    // answer: prepareOutFolder creates the folder later.
    if (status.type() == fs::file_type::not_found) {
        check.usable = true;
        return check;
    }
    if (error) {
        check.message = path.string() + ": " + error.message() + "\n";
        return check;
    }
    if (!fs::is_directory(status)) {
        check.message = path.string() + ": " + std::make_error_code(std::errc::not_a_directory).message() + "\n";
        return check;
    }
    LoadedFile mark = loadFile((path / siteMarker).string().c_str());
    // A mark that can be read is enough, however full the folder is. One that is there but cannot
    // be read falls through to the test for emptiness, where the mark itself makes the folder
    // count as not empty, and it is refused.
    if (mark.error == LoadError::None) {
        check.folder.previousSite =
            markedFiles(std::string_view(reinterpret_cast<const char*>(mark.bytes.data()), mark.bytes.size()));
        check.usable = true;
        return check;
    }
    const bool empty = fs::is_empty(path, error);
    if (error) {
        check.message = path.string() + ": " + error.message() + "\n";
        return check;
    }
    if (!empty) {
        check.message = "disk2html: " + path.string() +
                        " is not empty and was not made by disk2html; give an empty or new folder\n";
        return check;
    }
    check.usable = true;
    return check;
}

int prepareOutFolder(const OutFolder& folder, std::string& failedPath)
{
    std::error_code error;
    // A folder that already exists is no error here, and missing parents are made as well.
    fs::create_directories(folder.path, error);
    if (error) {
        failedPath = folder.path.string();
        return error.value();
    }
    // This runs before the new mark is written below, since that mark replaces the list on disk.
    // The list in memory comes from checkOutFolder, so the same OutFolder has to be passed on.
    for (const std::string& file : folder.previousSite) {
        if (staysInside(folder.path, file)) {
            fs::remove(folder.path / file, error);  // a file already gone is no matter
        }
    }
    for (std::string_view made : {roomsFolder, soundsFolder, filesFolder, wordsFolder, variablesFolder, objectsFolder,
                                   actionsFolder}) {
        // The constants end in "/", which is cut off here: with it, the system would follow a link
        // named "rooms" and symlink_status would describe the link's target.
        const fs::path sub = folder.path / made.substr(0, made.size() - 1);
        // A folder that still holds something, such as a file the mark did not list, stays as it
        // is. When is_empty fails it returns false, so a folder that cannot be read is left alone
        // too.
        if (fs::is_directory(fs::symlink_status(sub, error)) && fs::is_empty(sub, error)) {
            fs::remove(sub, error);
        }
    }
    // Marked before anything is written, so that a run cut short still
    // leaves a folder the next run may replace.
    if (int written = markOutFolder(folder, {}); written != 0) {
        failedPath = (folder.path / siteMarker).string();
        return written;
    }
    return 0;
}

int writeSiteFile(const OutFolder& folder, const std::string& relative, std::string_view bytes)
{
    const fs::path path = folder.path / relative;
    std::error_code error;
    // For a file at the top, such as "index.html", the parent is the site's folder itself. For
    // "rooms/RM.5.html" the folder "rooms" is made when its first file arrives, so folders without
    // files do not appear.
    fs::create_directories(path.parent_path(), error);
    if (error) {
        return error.value();
    }
    return writeBytes(path, bytes);
}

int markOutFolder(const OutFolder& folder, const std::vector<std::string>& written)
{
    // The heading has to come first and unchanged, because markedFiles skips exactly its length.
    // Each name then takes one line, and a name isSitePath would refuse is written here but
    // ignored by the next run.
    std::string mark(markHeading);
    for (const std::string& file : written) {
        mark += file + "\n";
    }
    return writeBytes(folder.path / siteMarker, mark);
}
