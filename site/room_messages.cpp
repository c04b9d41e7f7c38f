/*
 * Writes the message table of a room page and the short texts taken from messages. The table joins
 * two sides by a message's offset: room.messages gives the rows, and linesPrinting finds in the
 * listing's pieces which lines name that offset. Table and caption both take their text through
 * shownMessage, so a message looks the same in either.
 */
#include "site/room_messages.h"

#include <map>
#include <vector>

#include "lister/actions.h"
#include "site/html.h"
#include "site/layout.h"

namespace {

// True for a byte with the top bits 10, which goes on a character begun earlier: in the two bytes
// C3 A9 it holds for A9 and not for C3.
bool isUtf8Continuation(char c)
{
    return (static_cast<uint8_t>(c) & 0xC0) == 0x80;
}

std::string messageTextCell(const RoomOnSite& room, const RoomMessage& message)
{
    std::string cell;
    if (message.text.empty()) {
        cell += "<span class=\"quiet\">empty</span>";
    } else {
        cell += "<code>";
        appendHtmlText(cell, shownMessage(message.text));
        cell += "</code>";
    }
    if (message.cutOff) {
        cell += " <span class=\"quiet\">cut off: the area ends before its zero byte</span>";
    }
    // With 100 bytes of messages in the header, offset 40 gets the first remark and offset 120 the
    // second.
    if (!message.ownEntry) {
        cell += message.offset < room.header.messageLength
                    ? " <span class=\"quiet\">from inside another message</span>"
                    : " <span class=\"quiet\">past the message area the header gives</span>";
    }
    return cell;
}

}  // namespace

std::string shownMessage(std::string_view text)
{
    std::string shown;
    for (char c : text) {
        if (static_cast<uint8_t>(c) == messageLineBreak) {
            shown += "\\n";
        } else {
            shown += c;
        }
    }
    return shown;
}

std::map<size_t, std::vector<size_t>> linesPrinting(const RoomOnSite& room)
{
    const std::vector<size_t> starts = lineStarts(room.listing);
    std::map<size_t, std::vector<size_t>> printedAt;
    for (const NamedPiece& piece : room.pieces) {
        if (piece.kind == NameKind::Message) {
            std::vector<size_t>& lines = printedAt[piece.message];
            const size_t line = lineOf(starts, piece.offset);
            if (lines.empty() || lines.back() != line) {
                lines.push_back(line);
            }
        }
    }
    return printedAt;
}

std::string roomCaption(const RoomOnSite& room, size_t length)
{
    for (const RoomMessage& message : room.messages) {
        if (!message.ownEntry || message.text.empty()) {
            continue;
        }
        std::string shown = shownMessage(message.text);
        if (shown.size() <= length) {
            return shown;
        }
        // After a whole word where one ends in the second half, else
        // after a whole character.
        size_t cut = shown.rfind(' ', length);
        // With length 40, a space at 25 is the cut; one at 12 is below 20 and would lose too much,
        // so the cut goes to 40 and then back to the first byte of a character. The ellipsis comes
        // on top of length.
        if (cut == std::string::npos || cut < length / 2) {
            cut = length;
            while (cut > 0 && isUtf8Continuation(shown[cut])) {
                --cut;
            }
        }
        return shown.substr(0, cut) + "\u2026";
    }
    return {};
}

void appendMessageTable(std::string& out, const RoomOnSite& room)
{
    out += "<h2 id=\"";
    out += messagesAnchor;
    out += "\">Messages</h2>\n";
    if (room.messages.empty()) {
        out += "<p>The message area holds none.</p>\n";
        return;
    }
    out += "<p>Every message of the message area, by the offset that an action gives to print it, and the "
           "lines of the listing that print it, or none.</p>\n";
    std::map<size_t, std::vector<size_t>> printedAt = linesPrinting(room);
    beginTable(out, "Messages, by offset in the message area",
               {{"Offset", true}, {"Hex"}, {"Text"}, {"Printed at"}});
    for (const RoomMessage& message : room.messages) {
        beginRow(out, messageAnchor(message.offset));
        appendRowHeading(out, std::to_string(message.offset));
        appendCell(out, hexOffset(message.offset));
        appendCell(out, messageTextCell(room, message));
        std::string lines;
        // The index adds an empty list for an offset that no piece names, which is why the map
        // isn't const and how the row comes to its remark.
        for (size_t line : printedAt[message.offset]) {
            lines += lines.empty() ? "" : ", ";
            appendLink(lines, onThisPage(lineAnchor(line)), "line " + std::to_string(line));
        }
        appendCell(out, lines.empty() ? "<span class=\"quiet\">no line prints it</span>" : lines);
        endRow(out);
    }
    endTable(out);
}

