/*
 * Builds the relative paths and anchors that the site's pages use to reach each other. Page paths
 * are put together from a folder constant, a letter or name prefix, a number and an ending,
 * through the small helpers at the top. The pages of words, variables, objects and actions take
 * their file name from the matching anchor function, so a change to an anchor also renames its
 * page. Nothing is stored or checked here, and the same arguments give the same text, which is
 * what keeps links and written files in step.
 */
#include "site/layout.h"

namespace {

// "prefix" and the number, then `suffix`: "RM.5.html", "v12", "L3".
std::string numbered(std::string_view prefix, size_t number, std::string_view suffix = {})
{
    std::string text(prefix);
    text += std::to_string(number);
    text += suffix;
    return text;
}

std::string inFolder(std::string_view folder, const std::string& name)
{
    // No slash is added, so the folder has to bring its own, as the constants in layout.h do.
    std::string path(folder);
    path += name;
    return path;
}

// "actions/a12.html", or "actions/a12-2.html" for its second part.
std::string entryPagePath(std::string_view folder, const std::string& anchor, size_t part)
{
    std::string name = anchor;
    // Parts 0 and 1 both get the bare name, so a link that names no part lands on the first page.
    if (part > 1) {
        name += '-';
        name += std::to_string(part);
    }
    name += ".html";
    return inFolder(folder, name);
}

}  // namespace

std::string roomPagePath(int room)
{
    // The room has to be 0 or more: the cast would turn a negative number into a huge one.
    return inFolder(roomsFolder, numbered("RM.", static_cast<size_t>(room), ".html"));
}

std::string vgmPath(int sound)
{
    return inFolder(soundsFolder, numbered("SND.", static_cast<size_t>(sound), ".vgm"));
}

std::string wavPath(int sound)
{
    return inFolder(soundsFolder, numbered("SND.", static_cast<size_t>(sound), ".wav"));
}

std::string diskFilePath(std::string_view name)
{
    // The name goes in as it is, with no escaping for use in a link.
    return inFolder(filesFolder, std::string(name));
}

std::string wordPagePath(uint8_t code, size_t part)
{
    return entryPagePath(wordsFolder, wordAnchor(code), part);
}

std::string variablePagePath(uint8_t number, size_t part)
{
    return entryPagePath(variablesFolder, variableAnchor(number), part);
}

std::string objectPagePath(uint8_t number, size_t part)
{
    return entryPagePath(objectsFolder, objectAnchor(number), part);
}

std::string actionPagePath(uint8_t code, size_t part)
{
    return entryPagePath(actionsFolder, actionAnchor(code), part);
}

std::string wordAnchor(uint8_t code)
{
    return numbered("w", code);
}

std::string variableAnchor(uint8_t number)
{
    return numbered("v", number);
}

std::string objectAnchor(uint8_t number)
{
    return numbered("o", number);
}

std::string actionAnchor(uint8_t code)
{
    return numbered("a", code);
}

std::string lineAnchor(size_t line)
{
    return numbered("L", line);
}

std::string messageAnchor(size_t offset)
{
    return numbered("m", offset);
}

std::string fileAnchor(std::string_view name)
{
    // The prefix keeps file names apart from the numbered anchors on a page.
    std::string anchor = "file-";
    anchor += name;
    return anchor;
}

std::string oldLineAnchor(int room, size_t line)
{
    return numbered("old-RM." + std::to_string(room) + "-L", line);
}

std::string onThisPage(std::string_view anchor)
{
    std::string href = "#";
    href += anchor;
    return href;
}
