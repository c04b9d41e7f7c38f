/*
 * Assembles the index page from top to bottom in one string. indexPageHtml takes facts gathered
 * beforehand and passes the string through one function per section, leaving out sections that
 * have nothing to tell. The sections for rooms, sounds, pictures and views share a pattern: a
 * heading with an anchor, saidNone for an empty list, then a table with a row for each item.
 * appendSummary links to those anchors, so the names in both places must agree. Cells are put
 * together as finished markup first, because appendCell and appendRowHeading do not escape.
 */
#include "site/index_page.h"

#include <algorithm>
#include <vector>
#include <cstdio>

#include "site/base64.h"
#include "site/disk_bar.h"
#include "site/html.h"
#include "site/layout.h"
#include "site/room_messages.h"

namespace {

// A room's first message, as the rooms table names it beside RM.n.
constexpr size_t captionLength = 48;

std::string seconds(uint64_t samples)
{
    char text[24];
    // The cast makes this a floating-point division, which keeps the fraction: one and a half
    // times vgmSampleRate gives 1.50.
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(samples) / vgmSampleRate);
    return text;
}

std::string fileLink(std::string_view name)
{
    // The name serves twice, through diskFilePath as the target and as the text shown. The result
    // is markup, ready for appendCell without further escaping.
    std::string link;
    appendLink(link, diskFilePath(name), name);
    return link;
}

std::string_view dictionaryText(DictionaryFound found)
{
    // There is no default case, so a compiler can warn when an enumerator is added and not
    // handled; None leaves the switch for the return below.
    switch (found) {
    case DictionaryFound::Plain:
        return "stored plain";
    case DictionaryFound::Rotated:
        return "stored with every byte rotated right by one bit, and restored";
    case DictionaryFound::None:
        break;
    }
    return "not found";
}

// The game as GD3.inf names it, above all else.
void appendGameTag(std::string& out, std::span<const GameTagLine> tag)
{
    // Without this an image with no GD3.inf would get an empty description list.
    if (tag.empty()) {
        return;
    }
    out += "<dl class=\"tag\">\n";
    for (const GameTagLine& line : tag) {
        out += "<dt>";
        appendHtmlText(out, line.label);
        out += "</dt><dd>";
        appendHtmlText(out, line.text);
        out += "</dd>\n";
    }
    out += "</dl>\n";
}

void appendSummary(std::string& out, const IndexFacts& facts)
{
    const DiskContents& disk = facts.disk;
    out += "<p>";
    appendHtmlText(out, facts.imageName);
    out += ": " + std::to_string(disk.imageSize) + " bytes. Dictionary: ";
    appendHtmlText(out, dictionaryText(disk.dictionary));
    out += ".</p>\n<ul>\n<li>";
    appendLink(out, wordsPage, counted(facts.wordEntries, "word", "words"));
    out += " in WORDS.BIN, with every code a room tests</li>\n<li>";
    // The targets are the ids that appendRooms, appendSounds and appendExtents write. Those
    // functions write the heading before they look for an empty list, so the links lead somewhere
    // even when a count is 0.
    appendLink(out, "#rooms", counted(facts.rooms.size(), "room", "rooms"));
    out += ", ";
    appendLink(out, "#sounds", counted(facts.sounds.size(), "sound", "sounds"));
    out += ", ";
    // Counts with the same filesOfKind call that appendExtents uses for its rows, so the number
    // here matches the table.
    appendLink(out, "#pictures", counted(filesOfKind(disk, FileKind::Picture).size(), "picture", "pictures"));
    out += ", ";
    appendLink(out, "#views", counted(filesOfKind(disk, FileKind::View).size(), "view", "views"));
    out += "</li>\n<li>";
    appendLink(out, searchPage, "Search");
    out += " every message, word and name</li>\n<li>Where each is used: ";
    appendLink(out, variablesPage, "variables");
    out += ", ";
    appendLink(out, objectsPage, "objects");
    out += ", ";
    appendLink(out, actionsPage, "actions");
    out += "</li>\n</ul>\n";
}

void appendGuessedSignatures(std::string& out, const GuessedSignatures& guessed)
{
    // The wording depends on gamedefsMissing twice, here and at the end: either the guesses stand
    // alone, or they come before the content of an existing GAMEDEFS. A change to one wording
    // needs a look at the other.
    out += guessed.gamedefsMissing
               ? "<p>There was no GAMEDEFS: the listings read each action's arguments as "
               : "<p>GAMEDEFS gives no signature for some of the actions the rooms call: the listings read "
                 "their arguments as ";
    // The file name is also the link target, which works because the index is at the top of the
    // site.
    appendLink(out, guessedDefinitionsFile, guessedDefinitionsFile);
    out += " gives them, the signatures guessdefs guessed from the rooms themselves (";
    appendHtmlText(out, guessed.summary);
    out += "; the ";
    appendLink(out, actionsPage, "actions");
    out += " page says how sure each is), with the actions named by their codes. ";
    out += guessed.gamedefsMissing ? "Save it as GAMEDEFS, rename the actions you know, and make the site again.</p>\n"
                                   : "It holds GAMEDEFS after the guessed lines, byte for byte: save it as "
                                     "GAMEDEFS, rename the actions you know, and make the site again.</p>\n";
}

void appendMessages(std::string& out, std::string_view heading, std::string_view messages,
                    std::string_view whenEmpty)
{
    out += "<h2>";
    appendHtmlText(out, heading);
    out += "</h2>\n";
    // whenEmpty counts only here. Callers that leave out the whole section when there are no
    // messages pass an empty string for it.
    if (messages.empty()) {
        out += "<p>";
        appendHtmlText(out, whenEmpty);
        out += "</p>\n";
        return;
    }
    // Preformatted text keeps the line breaks of the messages, which appendHtmlText lets through
    // unchanged.
    out += "<pre>";
    appendHtmlText(out, messages);
    out += "</pre>\n";
}

// A table with no rows is no table: it says so instead.
bool saidNone(std::string& out, size_t rows)
{
    // Meant to be called after the section's heading and before beginTable; on true the caller
    // returns at once, so no table is opened that would need closing.
    if (rows == 0) {
        out += "<p>None on this disk.</p>\n";
    }
    return rows == 0;
}

// The count, linked to the first fault in the listing.
std::string faultsCell(const RoomOnSite& room)
{
    // This return also guards front() below, which must not be called on an empty list.
    if (room.faultLines.empty()) {
        return "0";
    }
    std::string cell = "<strong class=\"fault\">";
    appendLink(cell, roomPagePath(room.number) + "#" + lineAnchor(room.faultLines.front()),
               std::to_string(room.faultLines.size()));
    return cell + "</strong>";
}

void appendRooms(std::string& out, const IndexFacts& facts)
{
    out += "<h2 id=\"rooms\">Rooms</h2>\n";
    if (saidNone(out, facts.rooms.size())) {
        return;
    }
    beginTable(out,
               "Rooms: the first message, each area's size in bytes, the messages, and the lines that report a "
               "fault",
               {{"Room"}, {"First message"}, {"Action area", true}, {"Idle script", true}, {"Input script", true},
                {"Message area", true}, {"Messages", true}, {"Faults", true}, {"Files"}});
    // Each row appends nine cells in the order of the nine headings above. Nothing ties a cell to
    // its column, so a new column needs a heading and a cell at the same place, with the same
    // numeric flag on both.
    for (const RoomOnSite& room : facts.rooms) {
        const std::string name = "RM." + std::to_string(room.number);
        const std::string picture = "PIC." + std::to_string(room.number);
        beginRow(out);
        std::string heading;
        appendLink(heading, roomPagePath(room.number), name);
        appendRowHeading(out, heading);
        const std::string caption = roomCaption(room, captionLength);
        // The caption is text from the disk and must be escaped here, while the word for an empty
        // one is already markup.
        appendCell(out, caption.empty() ? "<span class=\"quiet\">none</span>" : htmlText(caption));
        appendCell(out, std::to_string(room.header.actionLength), true);
        appendCell(out, std::to_string(room.header.idleLength), true);
        appendCell(out, std::to_string(room.header.inputLength), true);
        appendCell(out, std::to_string(room.header.messageLength), true);
        appendCell(out, std::to_string(messageCount(room)), true);
        appendCell(out, faultsCell(room), true);
        std::string files = fileLink(name);
        // A picture belongs to the room with the same number, so RM.5 goes with PIC.5; the link is
        // written only if the image holds that file.
        if (hasFile(facts.disk, FileKind::Picture, room.number)) {
            files += ", " + fileLink(picture);
        }
        appendCell(out, files);
        endRow(out);
    }
    endTable(out);
}

std::string_view endingText(SoundEnding ending)
{
    // RunsOut shares the final return, so that text also answers for a value outside the
    // enumeration.
    switch (ending) {
    case SoundEnding::Stop:
        return "stop";
    case SoundEnding::Loop:
        return "loop";
    case SoundEnding::RunsOut:
        break;
    }
    return "runs out: no stop or loop byte";
}

std::string playerCell(const SoundOnSite& site)
{
    const SiteSound& sound = site.sound;
    std::string cell;
    // The order of the tests decides what is shown when several hold: a sound too long for a VGM
    // file comes first, then the player in the page, then the WAV file, then libgme's error. The
    // last branch is for a sound with none of these, which has just its VGM file to offer.
    if (sound.tooLong) {
        cell += "<span class=\"quiet\">too long for a VGM file</span>";
    } else if (site.playsInPage) {
        // The player's script puts its buttons here; the text is for a
        // browser that runs no script.
        cell += "<span class=\"sound-player\" data-name=\"SND." + std::to_string(sound.number) + "\" data-vgm=\"" +
                base64(sound.vgm) + "\">the player needs JavaScript</span>";
    } else if (site.hasWav) {
        cell += "<audio controls preload=\"metadata\" src=\"" + wavPath(sound.number) + "\" aria-label=\"SND." +
                std::to_string(sound.number) + "\"></audio>";
    } else if (!site.playError.empty()) {
        cell += "<span class=\"quiet\">libgme could not play it: ";
        // The error text comes from outside the page code, so it is escaped, unlike the markup
        // around it.
        appendHtmlText(cell, site.playError);
        cell += "</span>";
    } else {
        cell += "<span class=\"quiet\">the VGM file</span>";
    }
    return cell;
}

bool anyPlaysInPage(std::span<const SoundOnSite> sounds)
{
    // An empty list gives false, so a disk without sounds gets neither the sentence about the
    // player nor its script.
    return std::any_of(sounds.begin(), sounds.end(), [](const SoundOnSite& site) { return site.playsInPage; });
}

void appendSounds(std::string& out, const IndexFacts& facts)
{
    // Worked out once and used twice, for the introduction and for the script after the table, so
    // that the two agree.
    const bool inPage = anyPlaysInPage(facts.sounds);
    out += "<h2 id=\"sounds\">Sounds</h2>\n<p>Each sound as <code>sndtovgm SND.n SND.n.vgm SND.n</code> "
           "converts it. The player plays a sound that stops once and a looping one through its loop "
           "twice, a minute at most.";
    out += inPage ? " It plays the VGM file in the browser, on a model of the sound chip; Loop plays a "
                    "looping sound's loop on until Stop, and Save as WAV saves what Play plays.</p>\n"
                  : "</p>\n";
    if (saidNone(out, facts.sounds.size())) {
        return;
    }
    beginTable(out, "Sounds: one pass of each, in seconds",
               {{"Sound"}, {"Seconds", true}, {"Ends"}, {"Channels"}, {"Player"}, {"Files"}});
    for (const SoundOnSite& site : facts.sounds) {
        const SiteSound& sound = site.sound;
        const std::string name = "SND." + std::to_string(sound.number);
        // The row's id comes from fileAnchor, as in appendExtents, so a link made with the same
        // function and the name SND.n lands on this row.
        beginRow(out, fileAnchor(name));
        appendRowHeading(out, htmlText(name));
        appendCell(out, seconds(sound.totalSamples), true);
        appendCell(out, htmlText(endingText(sound.ending)));
        appendCell(out, htmlText(channelNames(sound.channels)));
        appendCell(out, playerCell(site));
        std::string files = fileLink(name);
        // The same flag makes playerCell say that the sound is too long; here it keeps out a link
        // to a VGM file.
        if (!sound.tooLong) {
            files += ", ";
            appendLink(files, vgmPath(sound.number), name + ".vgm");
        }
        // Tested apart from tooLong and playsInPage, so the WAV link appears whichever player the
        // row shows.
        if (site.hasWav) {
            files += ", ";
            appendLink(files, wavPath(sound.number), name + ".wav");
        }
        appendCell(out, files);
        endRow(out);
    }
    endTable(out);
    if (inPage) {
        // The script stands after the table, so the elements that playerCell wrote are already in
        // the document when it runs.
        out += "<script src=\"";
        out += playerScript;
        out += "\"></script>\n";
    }
}

// Serves pictures and views alike. anchor goes into the id unescaped and has to match the link in
// appendSummary.
void appendExtents(std::string& out, const IndexFacts& facts, FileKind kind, std::string_view anchor,
                   std::string_view heading)
{
    out += "<h2 id=\"";
    out += anchor;
    out += "\">";
    appendHtmlText(out, heading);
    out += "</h2>\n";
    // The pointers lead into the disk's own files, so facts.disk must stay unchanged while the
    // table is written.
    const std::vector<const DiskFile*> files = filesOfKind(facts.disk, kind);
    if (saidNone(out, files.size())) {
        return;
    }
    // The heading also begins the caption, which for pictures reads "Pictures: where each starts
    // in the image, and its size in bytes".
    beginTable(out, std::string(heading) + ": where each starts in the image, and its size in bytes",
               {{"File"}, {"Offset", true}, {"Bytes", true}});
    for (const DiskFile* file : files) {
        beginRow(out, fileAnchor(file->name));
        appendRowHeading(out, fileLink(file->name));
        appendCell(out, hexOffset(file->offset), true);
        appendCell(out, std::to_string(file->bytes.size()), true);
        endRow(out);
    }
    endTable(out);
}

}  // namespace

std::string indexPageHtml(const IndexFacts& facts)
{
    std::string out;
    // The root is empty because the index lies at the top of the site. A name in comparedWith is
    // the sign that the comparison page exists; it turns on the link in the navigation here and
    // the paragraph further down.
    beginPage(out, "Disk image " + std::string(facts.imageName), "", !facts.comparedWith.empty());
    appendGameTag(out, facts.tag);
    appendSummary(out, facts);
    if (!facts.comparedWith.empty()) {
        out += "<p>What differs from the older image ";
        appendHtmlText(out, facts.comparedWith);
        out += ": ";
        appendLink(out, comparePage, "the differences");
        out += ".</p>\n";
    }
    // A null pointer means there are no guesses to report; it has to be tested before the
    // reference is taken.
    if (facts.guessed != nullptr) {
        appendGuessedSignatures(out, *facts.guessed);
    }
    // This section is written even without messages, since silence from Diskpeeler is itself a
    // result. The two below appear only when there is something to quote.
    appendMessages(out, "What Diskpeeler says", facts.disk.messages,
                   "Nothing: the image holds every file its directory locates.");
    if (!facts.listerMessages.empty()) {
        appendMessages(out, "What scriptlist says", facts.listerMessages, "");
    }
    if (!facts.converterMessages.empty()) {
        appendMessages(out, "What sndtovgm says", facts.converterMessages, "");
    }
    appendDiskMap(out, facts.sectors, facts.disk);
    appendRooms(out, facts);
    appendSounds(out, facts);
    appendExtents(out, facts, FileKind::Picture, "pictures", "Pictures");
    appendExtents(out, facts, FileKind::View, "views", "Views");
    endPage(out);
    return out;
}
