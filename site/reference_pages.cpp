/*
 * Turns the cross-reference into finished pages: an overview with a table, followed by the pages
 * of its entries. The three builders run alike: they walk the numbers upwards, pass over those
 * without a use, and for the rest write a row and hand the lines of use, in groups, to
 * appendEntryPages, which adds to the same vector. The overview's text grows in a string of its
 * own meanwhile and moves into the first element at the end. Row and entry are tied by paths and
 * anchors made from the same number.
 */
#include "site/reference_pages.h"

#include <array>
#include <string_view>

#include "site/html.h"
#include "site/layout.h"
#include "site/shown_names.h"

namespace {

std::string numberText(uint8_t number)
{
    return std::to_string(number);
}

// The entry's name as a link to its page, for its overview row.
std::string entryLink(const std::string& path, const std::string& name)
{
    std::string link;
    appendLink(link, path, name);
    return link;
}

std::vector<UseGroup> groupsByAction(const UsesByAction& byAction, const NameTables& names)
{
    std::vector<UseGroup> groups;
    for (const auto& [action, lines] : byAction) {
        std::string heading = "Passed to ";
        // The heading is markup and stands on an entry's page, which lies in a folder, so the
        // address starts with fromFolder; entryLink serves the overview and does without.
        appendLink(heading, std::string(fromFolder) + actionPagePath(action), actionName(names, action));
        heading += " (action " + std::to_string(action) + ")";
        groups.push_back({heading, lines});
    }
    return groups;
}

// Adds up the lists of the actions, so a line that stands under two actions counts twice: lists of
// 3 and 2 lines give 5 even if they share one.
size_t linesPassing(const UsesByAction& byAction)
{
    size_t count = 0;
    for (const auto& [action, lines] : byAction) {
        count += lines.size();
    }
    return count;
}

// What each sureness means, as guessdefs decides it.
constexpr std::array<std::string_view, surenessKinds> surenessMeanings = {
    "no other layout of arguments reads every room whole, and for an action several rooms call, each other "
    "layout is ruled out by two rooms at least",
    "other layouts read every room too (or only one room rules them out), but each is at least 20 times less "
    "likely to give these bytes",
    "another layout comes within 20 to 1, or the search gave some up, or no room read whole calls the action",
};

// Above the table, when signatures were guessed: why, how many of each
// sureness and which, and what the words mean.
void appendGuessedOverview(std::string& out, const GuessedSignatures& guessed, const NameTables& names)
{
    out += "<p class=\"guessed\">";
    out += guessed.gamedefsMissing ? "There was no GAMEDEFS, so the signatures of the actions were guessed "
                                     "from the rooms: "
                                   : "GAMEDEFS gives no signature for some of the actions the rooms call, so "
                                     "theirs were guessed from the rooms: ";
    appendHtmlText(out, guessed.summary);
    out += ". ";
    appendLink(out, guessedDefinitionsFile, guessedDefinitionsFile);
    out += " holds the guess as guessdefs prints it.</p>\n<dl>\n";
    // The number is both the index into surenessMeanings and the Sureness itself, so the values of
    // the enumeration have to run from 0 in the order of those texts.
    for (size_t kind = 0; kind < surenessKinds; ++kind) {
        const Sureness sureness = static_cast<Sureness>(kind);
        out += "<dt>";
        appendHtmlText(out, surenessWord(sureness));
        out += "</dt>\n<dd>";
        appendHtmlText(out, surenessMeanings[kind]);
        out += ": ";
        // Puts the comma before the second link and later ones, and picks the ending: two actions
        // read "a, b." and a sureness without actions reads "none."
        bool any = false;
        for (size_t code = 0; code < numberedNames; ++code) {
            const std::optional<GuessedAction>& action = guessed.actions[code];
            if (action && action->sureness == sureness) {
                out += any ? ", " : "";
                const uint8_t n = static_cast<uint8_t>(code);
                // Leads to the action's row in the table further down, which actionsPages writes
                // for an action with at least one call.
                appendLink(out, onThisPage(actionAnchor(n)), actionName(names, n));
                any = true;
            }
        }
        out += any ? ".</dd>\n" : "none.</dd>\n";
    }
    out += "</dl>\n";
}

// The signature an action is read with: GAMEDEFS', guessdefs' guess with
// how sure it is, or none.
std::string signatureText(const NameTables& names, const GuessedSignatures* guessed, uint8_t code)
{
    std::string text;
    // The guess is asked for first because its signature is read from names as well: with the test
    // of the name first, a guessed action that has a name there would pass as one from GAMEDEFS.
    if (guessed != nullptr && guessed->actions[code]) {
        text += "<code>";
        appendHtmlText(text, signature(names, code));
        text += "</code>, guessed: <strong>";
        appendHtmlText(text, surenessWord(guessed->actions[code]->sureness));
        text += "</strong>";
    } else if (names.actions[code].name) {
        text += "<code>";
        appendHtmlText(text, signature(names, code));
        text += "</code>";
    } else {
        text += "<span class=\"quiet\">no name in GAMEDEFS: no arguments</span>";
    }
    return text;
}

// Chooses by the same three cases as signatureText. The first paragraph is left open here and
// closed in each branch: the guess ends it at once and starts a paragraph with its own class.
std::string actionAbout(const NameTables& names, const GuessedSignatures* guessed, uint8_t code)
{
    std::string out = "<p>Action " + std::to_string(code) + ". ";
    if (guessed != nullptr && guessed->actions[code]) {
        const GuessedAction& action = *guessed->actions[code];
        out += "</p>\n<p class=\"guessed\">Guessed from the rooms, <strong>";
        appendHtmlText(out, surenessWord(action.sureness));
        out += "</strong>: <code>";
        appendHtmlText(out, signature(names, code));
        out += "</code>. The comment of guessdefs: ";
        appendHtmlText(out, action.comment);
        out += "</p>\n";
    } else if (names.actions[code].name) {
        out += "In GAMEDEFS: <code>";
        appendHtmlText(out, signature(names, code));
        out += "</code></p>\n";
    } else {
        out += "No name in GAMEDEFS: it takes no arguments.</p>\n";
    }
    return out;
}

// Puts kind into the markup unescaped, so it has to be a plain word, as the callers give it.
// "Variable", 12 and false give the paragraph "Variable 12, no name in GAMEDEFS."
std::string namedAbout(std::string_view kind, uint8_t number, bool named)
{
    return "<p>" + std::string(kind) + " " + std::to_string(number) + (named ? "" : ", no name in GAMEDEFS") +
           ".</p>\n";
}

}  // namespace

// A variable counts as used when a condition tests it or an action gets it, so its row has two
// counts and its page may hold both kinds of group.
std::vector<SiteFile> variablesPages(const CrossReference& uses, const NameTables& names, bool comparison)
{
    // The first element is set aside for the overview before appendEntryPages adds others behind
    // it. The text is kept in a separate string, since a reference into the vector would go stale
    // when the vector grows.
    std::vector<SiteFile> files(1);
    files.front().path = std::string(variablesPage);
    std::string overview;
    beginPage(overview, "Variables", "", comparison);
    overview += "<p>Every variable that a room tests in a condition or passes to an action, by number, with its "
           "name from GAMEDEFS and how many lines use it. Its page lists those lines, the ones that pass it "
           "split by the action, so the lines of the actions that set or copy it tell where it changes.</p>\n";
    bool any = false;
    // Counted in size_t and narrowed inside: a uint8_t would wrap from 255 to 0 and never reach a
    // bound of 256.
    for (size_t number = 0; number < numberedNames; ++number) {
        const uint8_t n = static_cast<uint8_t>(number);
        if (uses.variableTests[n].empty() && uses.variableArguments[n].empty()) {
            continue;
        }
        // The table is begun at the first variable in use, so when there is none the page has a
        // sentence in its place and no empty table.
        if (!any) {
            beginTable(overview, "Variables, by number",
                       {{"Variable"}, {"Number", true}, {"Tested", true}, {"Passed", true}});
            any = true;
        }
        const std::string name = variableName(names, n);
        beginRow(overview, variableAnchor(n));
        appendRowHeading(overview, entryLink(variablePagePath(n), name));
        appendCell(overview, numberText(n), true);
        appendCell(overview, std::to_string(uses.variableTests[n].size()), true);
        appendCell(overview, std::to_string(linesPassing(uses.variableArguments[n])), true);
        endRow(overview);

        // The function gives the path of one part of the entry, and holds n by value so that it
        // doesn't depend on the loop's variable. The address after it is that of the row begun
        // above.
        EntryPage entry{name, namedAbout("Variable", n, names.varNames[n].has_value()), {}, "",
                        [n](size_t part) { return variablePagePath(n, part); },
                        std::string(variablesPage) + "#" + variableAnchor(n), comparison};
        if (!uses.variableTests[n].empty()) {
            entry.groups.push_back({"Tested in conditions", uses.variableTests[n]});
        }
        // The vector is a temporary that lives until the loop ends, so its groups can be moved out
        // instead of copied.
        for (UseGroup& group : groupsByAction(uses.variableArguments[n], names)) {
            entry.groups.push_back(std::move(group));
        }
        appendEntryPages(files, entry);
    }
    if (any) {
        endTable(overview);
    } else {
        overview += "<p>No room uses any.</p>\n";
    }
    endPage(overview);
    files.front().bytes = std::move(overview);
    return files;
}

// Runs like variablesPages with one kind of use: conditions play no part, so the split by action
// makes up the whole entry, and one empty list is enough to skip the object.
std::vector<SiteFile> objectsPages(const CrossReference& uses, const NameTables& names, bool comparison)
{
    std::vector<SiteFile> files(1);
    files.front().path = std::string(objectsPage);
    std::string overview;
    beginPage(overview, "Objects", "", comparison);
    overview += "<p>Every object that a room passes to an action, by number, with its name from GAMEDEFS and "
                "how many lines pass it. Its page lists those lines, split by the action.</p>\n";
    bool any = false;
    for (size_t number = 0; number < numberedNames; ++number) {
        const uint8_t n = static_cast<uint8_t>(number);
        if (uses.objectArguments[n].empty()) {
            continue;
        }
        if (!any) {
            beginTable(overview, "Objects, by number", {{"Object"}, {"Number", true}, {"Passed", true}});
            any = true;
        }
        const std::string name = objectName(names, n);
        beginRow(overview, objectAnchor(n));
        appendRowHeading(overview, entryLink(objectPagePath(n), name));
        appendCell(overview, numberText(n), true);
        appendCell(overview, std::to_string(linesPassing(uses.objectArguments[n])), true);
        endRow(overview);
        appendEntryPages(files, {name, namedAbout("Object", n, names.objectNames[n].has_value()),
                                 groupsByAction(uses.objectArguments[n], names), "",
                                 [n](size_t part) { return objectPagePath(n, part); },
                                 std::string(objectsPage) + "#" + objectAnchor(n), comparison});
    }
    if (any) {
        endTable(overview);
    } else {
        overview += "<p>No room uses any.</p>\n";
    }
    endPage(overview);
    files.front().bytes = std::move(overview);
    return files;
}

// guessed may be null, and then the signatures come from names alone. The calls aren't split
// further, so an action has a single group with the lines that call it.
std::vector<SiteFile> actionsPages(const CrossReference& uses, const NameTables& names,
                                   const GuessedSignatures* guessed, bool comparison)
{
    std::vector<SiteFile> files(1);
    files.front().path = std::string(actionsPage);
    std::string overview;
    beginPage(overview, "Actions", "", comparison);
    overview += "<p>Every action that a room's action sequences call, by code, with its name and the types of "
                "its arguments from GAMEDEFS, and how many lines call it. Its page lists those lines.</p>\n";
    if (guessed != nullptr) {
        appendGuessedOverview(overview, *guessed, names);
    }
    bool any = false;
    for (size_t number = 0; number < numberedNames; ++number) {
        const uint8_t n = static_cast<uint8_t>(number);
        if (uses.actionCalls[n].empty()) {
            continue;
        }
        if (!any) {
            beginTable(overview, "Actions, by code", {{"Action"}, {"Code", true}, {"Signature"}, {"Calls", true}});
            any = true;
        }
        const std::string name = actionName(names, n);
        beginRow(overview, actionAnchor(n));
        appendRowHeading(overview, entryLink(actionPagePath(n), name));
        appendCell(overview, numberText(n), true);
        appendCell(overview, signatureText(names, guessed, n));
        appendCell(overview, std::to_string(uses.actionCalls[n].size()), true);
        endRow(overview);
        appendEntryPages(files, {name, actionAbout(names, guessed, n), {{"Called in", uses.actionCalls[n]}}, "",
                                 [n](size_t part) { return actionPagePath(n, part); },
                                 std::string(actionsPage) + "#" + actionAnchor(n), comparison});
    }
    if (any) {
        endTable(overview);
    } else {
        overview += "<p>No room calls any.</p>\n";
    }
    endPage(overview);
    files.front().bytes = std::move(overview);
    return files;
}
