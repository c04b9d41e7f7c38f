/*
 * Writes the script that hands the search page its table, one array entry a line. The rooms'
 * messages come first, then the vocabulary, then the variables, objects and actions in use, number
 * by number. The page tests the entries in this order, so it is also the order of the hits. A
 * message's links come from linesPrinting, whose line numbers become anchors on the room's page.
 */
#include "site/search_index.h"

#include "site/html.h"
#include "site/layout.h"
#include "site/room_messages.h"
#include "site/shown_names.h"

namespace {

// The values are written as numbers and index `kinds` in the search page's script, so the two
// orders must agree.
enum class HitKind { Message, Word, Variable, Object, Action };

struct HitLink {
    std::string label;
    std::string href;
};

// A word gives [1,"lamp",[["word code 7",href]]] and a comma; JavaScript ignores the comma after
// the last entry, so none needs special treatment.
void appendEntry(std::string& out, HitKind kind, std::string_view text, std::span<const HitLink> links)
{
    out += '[';
    out += std::to_string(static_cast<int>(kind));
    out += ',';
    appendScriptString(out, text);
    out += ",[";
    for (size_t i = 0; i < links.size(); ++i) {
        out += i == 0 ? "[" : ",[";
        appendScriptString(out, links[i].label);
        out += ',';
        appendScriptString(out, links[i].href);
        out += ']';
    }
    out += "]],\n";
}

// Each message of the room, with the lines that print it; one no line
// prints leads to its row in the room's table.
void appendMessages(std::string& out, const RoomOnSite& room)
{
    const std::string name = "RM." + std::to_string(room.number);
    const std::string page = roomPagePath(room.number);
    const auto printedAt = linesPrinting(room);
    std::vector<HitLink> links;
    for (const RoomMessage& message : room.messages) {
        if (message.text.empty()) {
            continue;
        }
        links.clear();
        if (const auto lines = printedAt.find(message.offset); lines != printedAt.end()) {
            for (size_t line : lines->second) {
                links.push_back({(links.empty() ? name + " line " : "line ") + std::to_string(line),
                                 page + onThisPage(lineAnchor(line))});
            }
        }
        if (links.empty()) {
            links.push_back({name + " message at " + hexOffset(message.offset) + ", printed by no line",
                             page + onThisPage(messageAnchor(message.offset))});
        }
        appendEntry(out, HitKind::Message, shownMessage(message.text), links);
    }
}

void appendName(std::string& out, HitKind kind, const std::string& name, std::string label, std::string href)
{
    const HitLink link{std::move(label), std::move(href)};
    appendEntry(out, kind, name, {&link, 1});
}

}  // namespace

std::string searchIndexScript(std::span<const RoomOnSite> rooms, const WordTable& words, const CrossReference& uses,
                              const NameTables& names)
{
    std::string out = "// What search.html searches: [kind, text, [[label, href], ...]] (see search_index.h).\n"
                      "var searchIndex = [\n";
    for (const RoomOnSite& room : rooms) {
        appendMessages(out, room);
    }
    // Words that share a code each get an entry of their own, all linking to that code's page.
    for (const WordEntry& entry : words.entries) {
        appendName(out, HitKind::Word, entry.text, "word code " + std::to_string(entry.code),
                   wordPagePath(entry.code));
    }
    // A uint8_t counter would wrap before a limit of 256 and never end the loop, so a wider one is
    // narrowed for the lookups.
    for (size_t number = 0; number < numberedNames; ++number) {
        const uint8_t n = static_cast<uint8_t>(number);
        // A test or an argument is enough to count as use; a variable with neither gets no entry.
        if (!uses.variableTests[n].empty() || !uses.variableArguments[n].empty()) {
            appendName(out, HitKind::Variable, variableName(names, n), "variable " + std::to_string(n),
                       variablePagePath(n));
        }
        if (!uses.objectArguments[n].empty()) {
            appendName(out, HitKind::Object, objectName(names, n), "object " + std::to_string(n), objectPagePath(n));
        }
        if (!uses.actionCalls[n].empty()) {
            appendName(out, HitKind::Action, actionName(names, n), "action " + std::to_string(n), actionPagePath(n));
        }
    }
    out += "];\n";
    return out;
}
