#include "site/reference_pages.h"

#include <array>
#include <functional>
#include <optional>
#include <string_view>

#include "site/html.h"
#include "site/layout.h"

namespace {

constexpr std::array<std::string_view, 5> argTypeWords = {"", "NUM", "VAR", "OBJECT", "MSGOFS"};

// A name as the listings print it: the GAMEDEFS name, or the numbered
// fallback that the lister prints in its place.
std::string shownName(const std::optional<std::string>& name, std::string_view fallback, uint8_t number)
{
    return name ? *name : std::string(fallback) + std::to_string(number);
}

std::string variableName(const NameTables& names, uint8_t number)
{
    return shownName(names.varNames[number], "v", number);
}

std::string objectName(const NameTables& names, uint8_t number)
{
    return shownName(names.objectNames[number], "o", number);
}

std::string actionName(const NameTables& names, uint8_t code)
{
    return shownName(names.actions[code].name, "undefinedop", code);
}

// The signature as GAMEDEFS would write it: "give(OBJECT, VAR)".
std::string signature(const NameTables& names, uint8_t code)
{
    std::string text = actionName(names, code) + "(";
    bool first = true;
    for (ArgType type : names.actions[code].args) {
        if (type == ArgType::None) {
            continue;
        }
        if (!first) {
            text += ", ";
        }
        text += argTypeWords[static_cast<size_t>(type)];
        first = false;
    }
    return text + ")";
}

using HasUses = std::function<bool(uint8_t number)>;
using Anchor = std::string (*)(uint8_t number);
using Title = std::function<std::string(uint8_t number)>;

// A line of links to every entry on the page, for a quick jump.
void appendContents(std::string& out, const HasUses& used, Anchor anchor, const Title& title)
{
    out += "<p>";
    bool first = true;
    for (size_t number = 0; number < numberedNames; ++number) {
        const uint8_t n = static_cast<uint8_t>(number);
        if (!used(n)) {
            continue;
        }
        out += first ? "" : " \u00B7 ";  // a middle dot between entries
        std::string target = "#";
        target += anchor(n);
        appendLink(out, target, title(n));
        first = false;
    }
    out += first ? "No room uses any.</p>\n" : "</p>\n";
}

void beginEntry(std::string& out, const std::string& anchor, const std::string& name, std::string_view what)
{
    out += "<section id=\"" + anchor + "\">\n<h2>";
    appendHtmlText(out, name);
    out += " <span class=\"quiet\">";
    appendHtmlText(out, what);
    out += "</span></h2>\n";
}

void appendByAction(std::string& out, const UsesByAction& byAction, const NameTables& names)
{
    for (const auto& [action, lines] : byAction) {
        out += "<h3>Passed to ";
        appendLink(out, std::string(actionsPage) + "#" + actionAnchor(action), actionName(names, action));
        out += " (action " + std::to_string(action) + ")</h3>\n";
        appendUses(out, lines, "");
    }
}

// What each sureness means, as guessdefs decides it.
constexpr std::array<std::string_view, surenessKinds> surenessMeanings = {
    "no other layout of arguments reads every room whole, and for an action several rooms call, each other "
    "layout is ruled out by two rooms at least",
    "other layouts read every room too (or only one room rules them out), but each is at least 20 times less "
    "likely to give these bytes",
    "another layout comes within 20 to 1, or the search gave some up, or no room read whole calls the action",
};

// Above the entries, when signatures were guessed: why, how many of each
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
    for (size_t kind = 0; kind < surenessKinds; ++kind) {
        const Sureness sureness = static_cast<Sureness>(kind);
        out += "<dt>";
        appendHtmlText(out, surenessWord(sureness));
        out += "</dt>\n<dd>";
        appendHtmlText(out, surenessMeanings[kind]);
        out += ": ";
        bool any = false;
        for (size_t code = 0; code < numberedNames; ++code) {
            const std::optional<GuessedAction>& action = guessed.actions[code];
            if (action && action->sureness == sureness) {
                out += any ? ", " : "";
                const uint8_t n = static_cast<uint8_t>(code);
                appendLink(out, "#" + actionAnchor(n), actionName(names, n));
                any = true;
            }
        }
        out += any ? ".</dd>\n" : "none.</dd>\n";
    }
    out += "</dl>\n";
}

void appendGuessedSignature(std::string& out, const GuessedAction& action, const NameTables& names, uint8_t code)
{
    out += "<p class=\"guessed\">Guessed from the rooms, <strong>";
    appendHtmlText(out, surenessWord(action.sureness));
    out += "</strong>: <code>";
    appendHtmlText(out, signature(names, code));
    out += "</code>. The comment of guessdefs: ";
    appendHtmlText(out, action.comment);
    out += "</p>\n";
}

}  // namespace

void appendUses(std::string& out, const Uses& uses, std::string_view root)
{
    out += "<ul class=\"uses\">\n";
    for (const LineUse& use : uses) {
        out += "<li>";
        appendLink(out, std::string(root) + roomPagePath(use.room) + "#" + lineAnchor(use.line),
                   "RM." + std::to_string(use.room) + " line " + std::to_string(use.line));
        out += " <code>";
        out += use.cutBefore ? "\u2026" : "";
        appendHtmlText(out, use.text);
        out += use.cutAfter ? "\u2026" : "";
        out += "</code></li>\n";
    }
    out += "</ul>\n";
}

std::string variablesPageHtml(const CrossReference& uses, const NameTables& names, bool comparison)
{
    auto used = [&](uint8_t n) { return !uses.variableTests[n].empty() || !uses.variableArguments[n].empty(); };
    auto title = [&](uint8_t n) { return variableName(names, n); };
    std::string out;
    beginPage(out, "Variables", "", comparison);
    out += "<p>Every variable that a room tests in a condition or passes to an action, by number, with its "
           "name from GAMEDEFS. The lines that pass a variable are split by the action, so the lines of "
           "the actions that set or copy it tell where it changes.</p>\n";
    appendContents(out, used, variableAnchor, title);
    for (size_t number = 0; number < numberedNames; ++number) {
        const uint8_t n = static_cast<uint8_t>(number);
        if (!used(n)) {
            continue;
        }
        beginEntry(out, variableAnchor(n), title(n),
                   "variable " + std::to_string(n) + (names.varNames[n] ? "" : ", no name in GAMEDEFS"));
        if (!uses.variableTests[n].empty()) {
            out += "<h3>Tested in conditions</h3>\n";
            appendUses(out, uses.variableTests[n], "");
        }
        appendByAction(out, uses.variableArguments[n], names);
        out += "</section>\n";
    }
    endPage(out);
    return out;
}

std::string objectsPageHtml(const CrossReference& uses, const NameTables& names, bool comparison)
{
    auto used = [&](uint8_t n) { return !uses.objectArguments[n].empty(); };
    auto title = [&](uint8_t n) { return objectName(names, n); };
    std::string out;
    beginPage(out, "Objects", "", comparison);
    out += "<p>Every object that a room passes to an action, by number, with its name from GAMEDEFS, and "
           "the lines split by the action.</p>\n";
    appendContents(out, used, objectAnchor, title);
    for (size_t number = 0; number < numberedNames; ++number) {
        const uint8_t n = static_cast<uint8_t>(number);
        if (!used(n)) {
            continue;
        }
        beginEntry(out, objectAnchor(n), title(n),
                   "object " + std::to_string(n) + (names.objectNames[n] ? "" : ", no name in GAMEDEFS"));
        appendByAction(out, uses.objectArguments[n], names);
        out += "</section>\n";
    }
    endPage(out);
    return out;
}

std::string actionsPageHtml(const CrossReference& uses, const NameTables& names, const GuessedSignatures* guessed,
                            bool comparison)
{
    auto used = [&](uint8_t n) { return !uses.actionCalls[n].empty(); };
    auto title = [&](uint8_t n) { return actionName(names, n); };
    std::string out;
    beginPage(out, "Actions", "", comparison);
    out += "<p>Every action that a room's action sequences call, by code, with its name and the types of "
           "its arguments from GAMEDEFS, and the lines that call it.</p>\n";
    if (guessed != nullptr) {
        appendGuessedOverview(out, *guessed, names);
    }
    appendContents(out, used, actionAnchor, title);
    for (size_t number = 0; number < numberedNames; ++number) {
        const uint8_t n = static_cast<uint8_t>(number);
        if (!used(n)) {
            continue;
        }
        beginEntry(out, actionAnchor(n), title(n), "action " + std::to_string(n));
        if (guessed != nullptr && guessed->actions[n]) {
            appendGuessedSignature(out, *guessed->actions[n], names, n);
        } else if (names.actions[n].name) {
            out += "<p>In GAMEDEFS: <code>";
            appendHtmlText(out, signature(names, n));
            out += "</code></p>\n";
        } else {
            out += "<p>No name in GAMEDEFS: it takes no arguments.</p>\n";
        }
        out += "<h3>Called in</h3>\n";
        appendUses(out, uses.actionCalls[n], "");
        out += "</section>\n";
    }
    endPage(out);
    return out;
}
