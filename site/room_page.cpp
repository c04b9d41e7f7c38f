/*
 * Builds the page of one room from top to bottom in one string. Its centre is appendListing, which
 * weaves the text, the pieces that become links and the lines with faults into one block whose
 * text stays that of the listing. Links within the page rest on shared anchors: the fault summary
 * and the message rows lead to the lines that openLine marks, and message links in the listing
 * lead to the rows of appendMessageTable, so these parts have to stay on one page.
 */
#include "site/room_page.h"

#include <algorithm>

#include "site/html.h"
#include "site/layout.h"
#include "site/room_messages.h"

namespace {

// root is the way from the page to the site's top folder and is put before the address, but not
// for a message: that link stays on the page, so a listing with message pieces needs the message
// table beside it.
std::string pieceHref(const NamedPiece& piece, std::string_view root)
{
    std::string href(root);
    switch (piece.kind) {
    case NameKind::Word:
        return href.append(wordPagePath(piece.number));
    case NameKind::Variable:
        return href.append(variablePagePath(piece.number));
    case NameKind::Object:
        return href.append(objectPagePath(piece.number));
    case NameKind::Message:
        return onThisPage(messageAnchor(piece.message));  // the room's own table
    case NameKind::Action:
        break;
    }
    return href.append(actionPagePath(piece.number));
}

// A line is a span that is its own anchor, and starts with a link to that
// anchor. The link holds no text: the stylesheet draws its number, so the
// text of the <pre> stays the listing.
void openLine(std::string& out, size_t line, bool fault)
{
    const std::string anchor = lineAnchor(line);
    out += "<span id=\"";
    out += anchor;
    out += fault ? "\" class=\"fault\">" : "\">";
    out += "<a class=\"line\" href=\"#";
    out += anchor;
    out += "\" aria-label=\"Line ";
    out += std::to_string(line);
    out += "\"></a>";
}

// The start tag of a piece's link. An action whose signature was guessed
// says so, and how sure, in its class and title: markup only, so the text
// stays the listing.
std::string pieceLink(const NamedPiece& piece, std::string_view root, const GuessedSignatures* guessed)
{
    std::string tag = "<a href=\"" + pieceHref(piece, root) + "\"";
    // The guesses are indexed by an action's code, and number means something else for other
    // kinds, so the kind is tested before the lookup.
    if (guessed != nullptr && piece.kind == NameKind::Action && guessed->actions[piece.number]) {
        const GuessedAction& action = *guessed->actions[piece.number];
        tag += " class=\"" + guessedActionClass(action) + "\" title=\"";
        appendHtmlText(tag, guessedActionTitle(action));
        tag += "\"";
    }
    // The tag is never empty, which appendListing needs: there an empty string means that no link
    // is open.
    return tag + ">";
}

// `note` is markup.
void appendAreaRow(std::string& out, std::string_view area, unsigned bytes, std::string_view note = {})
{
    // The area's name is escaped here but the note is not, so a caller with plain text passes it
    // through htmlText first.
    beginRow(out);
    appendRowHeading(out, htmlText(area));
    appendCell(out, std::to_string(bytes), true);
    appendCell(out, note);
    endRow(out);
}

void appendLineLink(std::string& out, size_t line)
{
    appendLink(out, onThisPage(lineAnchor(line)), "line " + std::to_string(line));
}

// Above the listing, where its faults are: they are marked in it too.
void appendFaultSummary(std::string& out, std::span<const size_t> faultLines)
{
    if (faultLines.empty()) {
        return;
    }
    out += "<p class=\"fault\">" + counted(faultLines.size(), "line reports", "lines report") +
           " a fault in the room, marked in the listing: ";
    for (size_t i = 0; i < faultLines.size(); ++i) {
        out += i == 0 ? "" : ", ";
        appendLineLink(out, faultLines[i]);
    }
    out += ".</p>\n";
}

// Above a listing read with guessed signatures: which, and how to see how
// sure each is.
void appendGuessNote(std::string& out, const GuessedSignatures& guessed)
{
    out += "<p class=\"guessed\">Read with the signatures ";
    appendLink(out, std::string(fromFolder) + std::string(guessedDefinitionsFile), guessedDefinitionsFile);
    out += " gives (";
    out += guessed.gamedefsMissing ? "there was no GAMEDEFS" : "for the actions GAMEDEFS does not give";
    out += "): the action of a guessed signature is underlined with dots (with a wave when the guess "
           "is unsure) and, when pointed at, says how sure the guess is and why; the ";
    appendLink(out, std::string(fromFolder) + std::string(actionsPage), "actions");
    out += " page tells more.</p>\n";
}

// The rooms before and after, for reading the disk room by room.
void appendNeighbours(std::string& out, RoomNeighbours neighbours)
{
    // A negative number stands for no such room; 0 is a room like the others.
    if (neighbours.previous < 0 && neighbours.next < 0) {
        return;
    }
    out += "<nav aria-label=\"Rooms\" class=\"neighbours\">";
    if (neighbours.previous >= 0) {
        const std::string name = "RM." + std::to_string(neighbours.previous);
        appendLink(out, std::string(fromFolder) + roomPagePath(neighbours.previous), "\u2190 " + name);
    }
    if (neighbours.next >= 0) {
        out += neighbours.previous >= 0 ? " " : "";
        const std::string name = "RM." + std::to_string(neighbours.next);
        appendLink(out, std::string(fromFolder) + roomPagePath(neighbours.next), name + " \u2192");
    }
    out += "</nav>\n";
}

}  // namespace

// Writes the text in stretches, each up to the nearest break: the end of the open link or the
// start of the next piece, the end of the line, or the end of the text. With "a bc" and a line
// feed, and a piece at 2 of length 2, the stretches are "a ", then "bc" as a link, then the line
// feed. The pieces have to be sorted by offset and faultLines ascending, as both are walked once
// and never back.
void appendListing(std::string& out, std::string_view listing, std::span<const NamedPiece> pieces,
                   std::span<const size_t> faultLines, std::string_view root, const GuessedSignatures* guessed)
{
    out += "<pre class=\"listing\">";
    size_t line = 0;
    size_t nextFault = 0;
    size_t nextPiece = 0;
    std::string link;  // the start tag of the link being written; empty outside a piece
    size_t linkEnd = 0;
    bool lineOpen = false;
    for (size_t at = 0; at < listing.size();) {
        if (!lineOpen) {
            ++line;
            while (nextFault < faultLines.size() && faultLines[nextFault] < line) {
                ++nextFault;
            }
            openLine(out, line, nextFault < faultLines.size() && faultLines[nextFault] == line);
            lineOpen = true;
            if (!link.empty()) {
                out += link;  // a name that holds a line feed goes on
            }
        }
        // A piece that began inside a link already written can't have one of its own, as links
        // don't nest, so it is passed over.
        while (link.empty() && nextPiece < pieces.size() && pieces[nextPiece].offset < at) {
            ++nextPiece;
        }
        if (link.empty() && nextPiece < pieces.size() && pieces[nextPiece].offset == at &&
            pieces[nextPiece].length > 0) {
            const NamedPiece& piece = pieces[nextPiece++];
            link = pieceLink(piece, root, guessed);
            linkEnd = piece.offset + piece.length;
            out += link;
        }

        // Ends up above at, so that the loop moves on: an open link has a length above 0 and is
        // cleared once its end is reached, and a next piece counts here if it starts later.
        size_t stop = listing.size();
        if (!link.empty()) {
            stop = std::min(stop, linkEnd);
        } else if (nextPiece < pieces.size() && pieces[nextPiece].offset > at) {
            stop = std::min(stop, pieces[nextPiece].offset);
        }
        // The line feed belongs to the line it ends, so it is written before that line's span is
        // closed.
        if (size_t lineFeed = listing.find('\n', at); lineFeed != std::string_view::npos) {
            stop = std::min(stop, lineFeed + 1);
        }
        appendHtmlText(out, listing.substr(at, stop - at));
        at = stop;

        const bool lineEnds = listing[at - 1] == '\n';
        // A link lies inside the span of its line, so it is closed at the line's end even when the
        // name goes on. The tag is then kept, and the next line opens with it again.
        if (!link.empty() && (at >= linkEnd || lineEnds)) {
            out += "</a>";
            if (at >= linkEnd) {
                link.clear();
            }
        }
        if (lineEnds) {
            out += "</span>";
            lineOpen = false;
        }
    }
    if (!link.empty()) {
        out += "</a>";
    }
    // A last line without a line feed still has its span open here.
    if (lineOpen) {
        out += "</span>";
    }
    out += "</pre>\n";
}

std::string roomPage(const RoomOnSite& room, bool hasPicture, const GuessedSignatures* guessed, bool comparison,
                     RoomNeighbours neighbours)
{
    const std::string name = "RM." + std::to_string(room.number);
    std::string out;
    beginPage(out, "Room " + std::to_string(room.number), fromFolder, comparison);
    appendNeighbours(out, neighbours);

    out += "<p>Files: ";
    appendLink(out, std::string(fromFolder) + diskFilePath(name), name);
    if (hasPicture) {
        const std::string picture = "PIC." + std::to_string(room.number);
        out += ", and the picture stored behind it, ";
        appendLink(out, std::string(fromFolder) + diskFilePath(picture), picture);
    }
    out += ".</p>\n";

    beginTable(out, "Areas, as the header gives them",
               {{"Area"}, {"Bytes", true}, {"Holds"}});
    appendAreaRow(out, "Action area", room.header.actionLength, htmlText("the action sequences"));
    appendAreaRow(out, "Idle script", room.header.idleLength);
    appendAreaRow(out, "Input script", room.header.inputLength);
    std::string messages;
    // The count links to the table that appendMessageTable writes further down under the same
    // anchor.
    appendLink(messages, onThisPage(messagesAnchor), counted(messageCount(room), "message", "messages"));
    appendAreaRow(out, "Message area", room.header.messageLength, messages);
    endTable(out);

    if (!room.damage.empty()) {
        out += "<h2>Damage</h2>\n<p>What scriptlist says about the file on standard error:</p>\n<pre>";
        appendHtmlText(out, room.damage);
        out += "</pre>\n";
    }

    out += "<h2>Listing</h2>\n<p>What <code>scriptlist ";
    appendHtmlText(out, name);
    out += "</code> prints. Words link to the vocabulary; variables, objects and actions to where else "
           "they are used; messages to their row below. Each line number links to its line.</p>\n";
    if (guessed != nullptr) {
        appendGuessNote(out, *guessed);
    }
    appendFaultSummary(out, room.faultLines);
    appendListing(out, room.listing, room.pieces, room.faultLines, fromFolder, guessed);
    appendMessageTable(out, room);
    appendNeighbours(out, neighbours);
    endPage(out);
    return out;
}
