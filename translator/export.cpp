/*
 * Writes a disk's texts as one PO template held in a string. The comment header and the PO header
 * entry come first, then the entries of the disk in the order they already have, which keeps the
 * output free of dates and other changing values. The msgctxt and msgid written here are what an
 * import later looks up and compares, so a change to either makes translated files lose their
 * place.
 */
#include "translator/export.h"

#include "translator/po_file.h"

namespace {

// gettext's tools read the header's charset; the rest says who made it.
constexpr std::string_view headerFields =
    "Project-Id-Version: PACKAGE VERSION\n"
    "Report-Msgid-Bugs-To: \n"
    "PO-Revision-Date: YEAR-MO-DA HO:MI+ZONE\n"
    "Last-Translator: FULL NAME <EMAIL@ADDRESS>\n"
    "Language-Team: LANGUAGE <LL@li.org>\n"
    "Language: \n"
    "MIME-Version: 1.0\n"
    "Content-Type: text/plain; charset=UTF-8\n"
    "Content-Transfer-Encoding: 8bit\n"
    "X-Generator: disktext\n";

void appendHeader(std::string& out, const DiskTexts& disk, const Charset& charset, std::string_view notes)
{
    // These lines end inside a quotation, which the character set's name and the next literal
    // complete.
    out += "# The player-visible text of a disk: every message of its rooms and its\n"
           "# vocabulary. Translate it in any PO editor and put it back with\n"
           "# \"disktext import FILE.po\" in the folder Diskpeeler wrote.\n"
           "# A vocabulary entry holds the words of one word code, one a line; its\n"
           "# translation may have more words or fewer.\n"
           "# Bytes with no letter in the character set \"";
    out += charset.name;
    out += "\" are written {xHH}, \"{\" itself\n"
           "# as {x7b}; the game's line break is \\n.\n";
    for (const RoomTexts& room : disk.rooms) {
        out += "# " + roomName(room.number) + ": " + std::to_string(room.room.areas.data.size()) + " bytes, " +
               std::to_string(room.room.header.messageLength) + " of them messages";
        out += room.walk.whole ? "\n" : "; its messages cannot move: " + room.walk.fault + " (fix GAMEDEFS)\n";
    }
    // Each line of the notes needs its own "# ", or a PO reader would take it for a keyword line.
    // Empty notes add nothing.
    for (size_t start = 0; start < notes.size();) {
        size_t end = notes.find('\n', start);
        end = end == std::string_view::npos ? notes.size() : end;
        out += "# ";
        out += notes.substr(start, end - start);
        out += "\n";
        start = end + 1;
    }
    out += "#\n#, fuzzy\nmsgid \"\"\nmsgstr \"\"\n";
    // Every field must end in a line break: without one, find gives npos, npos + 1 is 0, and the
    // loop would start over for ever.
    for (size_t start = 0; start < headerFields.size();) {
        const size_t end = headerFields.find('\n', start) + 1;
        out += "\"";
        out += headerFields.substr(start, end - start - 1);
        out += "\\n\"\n";
        start = end;
    }
}

}  // namespace

std::string exportTemplate(const DiskTexts& disk, const Charset& charset, std::string_view notes)
{
    std::string out;
    appendHeader(out, disk, charset, notes);
    for (const TextEntry& entry : disk.entries) {
        out += '\n';
        for (const std::string& comment : entry.comments) {
            out += "#. " + comment + "\n";
        }
        // Such a text is still in the room's data, so it gets an entry and a note in place of the
        // listing lines.
        if (entry.kind == EntryKind::Message && entry.comments.empty()) {
            out += "#. no line of the room's listing prints it\n";
        }
        out += "#:";
        for (const std::string& reference : entry.references) {
            out += " " + reference;
        }
        out += "\n";
        if (entry.source.find('%') != std::string::npos) {
            out += "#, no-c-format\n";
        }
        appendPoString(out, "msgctxt", entry.key);
        appendPoString(out, "msgid", entry.source);
        appendPoString(out, "msgstr", "");
    }
    return out;
}
