/*
 * Turns the entries of a read PO file into new bytes for the changed rooms and the vocabulary. One
 * Importing record goes through all the steps: readEntries sorts the entries and collects changed
 * texts, checkWordGroups compares the collected word groups with the rest of the vocabulary, and
 * importTranslations then lays out the rooms and words that changed. Faults are gathered as text
 * and the work goes on, so one run can report many of them. The new files are handed over at the
 * very end, and only if no fault was gathered.
 */
#include "translator/import.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "common/game_files.h"
#include "translator/room_relay.h"
#include "translator/utf8.h"
#include "translator/words_out.h"

namespace {

// This is the byte of "{", which a word may hold inside but not at its end.
constexpr uint8_t dictionaryEndByte = 0x7B;  // with a zero byte after it, the end of the disk's dictionary
constexpr char lineBreakByte = 13;

// The four numbers of one file's report line; an entry adds to at most one of them.
struct Counts {
    size_t translated = 0;
    size_t fuzzy = 0;
    size_t untranslated = 0;
    size_t obsolete = 0;
};

// The state of one import. The vectors run parallel to disk.rooms and must be sized to it before
// entries are read. The maps hold changed texts alone, so an empty one means that the room or
// vocabulary stays as it is.
struct Importing {
    const DiskTexts& disk;
    const Charset& charset;
    std::string poName;
    ImportResult result;
    std::map<std::string, Counts> counts;                    // by file name
    std::vector<std::map<size_t, std::string>> roomTexts;    // per room: new bytes by offset
    std::vector<size_t> lastLine;                            // per room: the last entry that changed it
    std::map<uint8_t, std::vector<std::string>> groups;      // new words by code
    std::map<uint8_t, size_t> groupLine;
};

// Any text in errors keeps the result's files empty, so calling this is what stops the import. The
// caller still has to leave the entry itself.
void fault(Importing& run, size_t line, const std::string& what)
{
    run.result.errors += run.poName + ":" + std::to_string(line) + ": " + what + "\n";
}

void warn(Importing& run, size_t line, const std::string& what)
{
    run.result.warnings += run.poName + ":" + std::to_string(line) + ": " + what + "\n";
}

// The name doubles as the key of run.counts, so it must be the same name the report is later made
// with.
std::string fileOf(const DiskTexts& disk, const TextEntry& entry)
{
    return entry.kind == EntryKind::Words ? wordsFileName : roomName(disk.rooms[entry.room].number);
}

// What a context names that is no entry of the disk, said as a reader
// would look for it.
std::string unknownContext(const DiskTexts& disk, const std::string& key)
{
    // rfind with position 0 tests whether the key starts with "word ".
    if (key.rfind("word ", 0) == 0) {
        return "the context \"" + key + "\" names no word code of " + wordsFileName;
    }
    const size_t blank = key.find(' ');
    // "RM.3 message 5" gives "RM.3"; a key without a blank is taken whole.
    const std::string room = key.substr(0, blank);
    const bool known = std::any_of(disk.rooms.begin(), disk.rooms.end(),
                                   [&](const RoomTexts& r) { return roomName(r.number) == room; });
    if (!known || blank == std::string::npos) {
        return "the context \"" + key + "\" names no room of the folder";
    }
    return "the context \"" + key + "\" names no message of " + room;
}

// Gives the game's bytes for a translation or one line of it. A letter without a byte is reported
// here, so callers just return on nullopt. The entry must have a context, as the message quotes
// it.
std::optional<std::string> bytesOf(Importing& run, const PoEntry& po, std::string_view text, LineBreaks breaks)
{
    char32_t lacking = 0;
    std::optional<std::string> bytes = gameBytesOf(text, run.charset, breaks, lacking);
    if (!bytes) {
        std::string letter;
        appendUtf8(letter, lacking);
        fault(run, po.line, "the translation of \"" + *po.context + "\" holds \"" + letter + "\" (" +
                                codePointName(lacking) + "), which the character set \"" + run.charset.name +
                                "\" has no byte for");
    }
    return bytes;
}

// Collects the control bytes in their order, so two texts compare equal when they hold the same
// ones in the same sequence. Line breaks are left out because a translation may break its lines
// elsewhere. The cast matters where char is signed: a byte from 80h up would be negative and pass
// for a control byte.
std::string controlBytes(std::string_view text)
{
    std::string controls;
    for (char c : text) {
        if (static_cast<uint8_t>(c) < ' ' && c != lineBreakByte) {
            controls += c;
        }
    }
    return controls;
}

// Counts the blanks at one end. A text of nothing but blanks gives its whole length from either
// end, and an empty one gives 0.
size_t edgeBlanks(std::string_view text, bool front)
{
    size_t count = 0;
    while (count < text.size() && text[front ? count : text.size() - 1 - count] == ' ') {
        ++count;
    }
    return count;
}

// Compares source and translation as game bytes, not in their PO form. The zero byte is a fault
// because it changes where the message ends; the other differences may be meant and are just
// warned of.
void checkMessage(Importing& run, const PoEntry& po, const std::string& before, const std::string& after)
{
    const std::string& key = *po.context;
    if (after.find('\0') != std::string::npos) {
        fault(run, po.line, "the translation of \"" + key + "\" holds a zero byte, which would end the message there");
    }
    if (controlBytes(before) != controlBytes(after)) {
        warn(run, po.line, "the translation of \"" + key + "\" holds other control bytes than its source");
    }
    const auto breakAt = [](const std::string& text, bool front) {
        return !text.empty() && (front ? text.front() : text.back()) == lineBreakByte;
    };
    for (bool front : {true, false}) {
        if (breakAt(before, front) != breakAt(after, front)) {
            warn(run, po.line, "the translation of \"" + key + "\" " + (front ? "begins" : "ends") +
                                   (breakAt(after, front) ? " with a line break and its source does not"
                                                          : " without the line break its source has"));
        }
        if (edgeBlanks(before, front) != edgeBlanks(after, front)) {
            warn(run, po.line, "the translation of \"" + key + "\" has other blanks at its " +
                                   (front ? "start" : "end") + " than its source");
        }
    }
}

// Records the new bytes of one message. A translation equal to the source is checked but not
// recorded, so it does not cause its room to be laid out again.
void takeMessage(Importing& run, const PoEntry& po, const TextEntry& entry)
{
    std::optional<std::string> bytes = bytesOf(run, po, po.msgstr, LineBreaks::Message);
    if (!bytes) {
        return;
    }
    const RoomTexts& room = run.disk.rooms[entry.room];
    // The entry's offset must be one of the room's message offsets, since the result is used
    // without a test for the end.
    auto message = std::find_if(room.messages.begin(), room.messages.end(),
                                [&](const RoomMessage& m) { return m.offset == entry.offset; });
    checkMessage(run, po, message->text, *bytes);
    if (*bytes != message->text) {
        run.roomTexts[entry.room][entry.offset] = std::move(*bytes);
        // Entries come in file order, so the last changed one stays here and gives the line for a
        // fault that concerns the whole room.
        run.lastLine[entry.room] = po.line;
    }
}

// Splits the translation into one word a line and records the group if it differs from the source.
// The first faulty word ends the work on the entry, and nothing of the group is recorded.
void takeWords(Importing& run, const PoEntry& po, const TextEntry& entry)
{
    std::vector<std::string> words;
    std::string_view text = po.msgstr;
    // One line break at the end closes the last word and starts no new one: "GET\nTAKE\n" is two
    // words, while "GET\n\n" still has an empty line and is a fault.
    if (!text.empty() && text.back() == '\n') {
        text.remove_suffix(1);
    }
    // The test is <= so that an empty last line is seen too. For "GET\nTAKE", 8 bytes long, start
    // goes 0, 4, 9 and the loop ends.
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        end = end == std::string_view::npos ? text.size() : end;
        std::optional<std::string> word = bytesOf(run, po, text.substr(start, end - start), LineBreaks::Token);
        if (!word) {
            return;
        }
        // This has to come before the next test, which calls back() on the word.
        if (word->empty()) {
            fault(run, po.line, "the translation of \"" + *po.context + "\" has an empty line where a word was expected");
            return;
        }
        if (word->find('\0') != std::string::npos ||
            static_cast<uint8_t>(word->back()) == dictionaryEndByte) {
            fault(run, po.line, "the word \"" + std::string(text.substr(start, end - start)) + "\" of \"" +
                                    *po.context + "\" " +
                                    (word->back() == static_cast<char>(dictionaryEndByte)
                                         ? "ends with \"{\", which with the zero byte after it is the dictionary's end mark"
                                         : "holds a zero byte, which would end it there"));
            return;
        }
        // The comparison is between game bytes, the form in which the words are stored.
        if (std::find(words.begin(), words.end(), *word) != words.end()) {
            fault(run, po.line, "the word \"" + std::string(text.substr(start, end - start)) + "\" is twice in \"" +
                                    *po.context + "\"");
            return;
        }
        words.push_back(std::move(*word));
        start = end + 1;
    }
    // The words go back to PO form for the comparison, so a group written out unchanged leaves the
    // vocabulary alone. Another order of the same words counts as a change.
    if (wordsText(words, run.charset) != entry.source) {
        run.groups[entry.code] = std::move(words);
        run.groupLine[entry.code] = po.line;
    }
}

// A word may stand in one group only, or the game would know it by the
// first group's code alone.
void checkWordGroups(Importing& run)
{
    // Filled first with the words that stay, then with those of the changed groups.
    std::map<std::string, uint8_t> groupOf;
    const std::vector<WordEntry>& entries = run.disk.words.entries;
    for (size_t i = 1; i < entries.size(); ++i) {
        // The old words of a changed group are left out, so a word can move: taken out of group 5
        // and added to group 7, it meets no owner. The entry at index 1 is registered even when
        // its group changes, so no other group can take its word.
        if (run.groups.count(entries[i].code) == 0 || i == 1) {
            groupOf.emplace(entries[i].text, entries[i].code);
        }
    }
    for (const auto& [code, words] : run.groups) {
        for (const std::string& word : words) {
            auto [at, added] = groupOf.emplace(word, code);
            // emplace keeps the first owner when the word is already there. The same code means
            // the word met itself, which is no conflict.
            if (!added && at->second != code) {
                fault(run, run.groupLine[code], "the word \"" + poTextOf(word, run.charset, LineBreaks::Token) +
                                                    "\" is in \"word " + std::to_string(code) + "\" and in \"word " +
                                                    std::to_string(at->second) + "\"");
            }
        }
    }
}

// The order of the tests decides: an obsolete entry counts as obsolete even when fuzzy, and a
// fuzzy one counts as fuzzy even when empty.
void count(Importing& run, const PoEntry& po, const TextEntry& entry)
{
    Counts& counts = run.counts[fileOf(run.disk, entry)];
    if (po.obsolete) {
        ++counts.obsolete;
    } else if (po.fuzzy) {
        ++counts.fuzzy;
    } else if (po.msgstr.empty()) {
        ++counts.untranslated;
    } else {
        ++counts.translated;
    }
}

std::string reportLine(const std::string& name, const Counts& counts, size_t size, size_t was)
{
    // Signed, because a file may shrink: 1190 bytes after 1200 gives "(-10)", and an unchanged
    // size gives "(+0)". The minus comes from to_string, the plus is added below.
    const long growth = static_cast<long>(size) - static_cast<long>(was);
    return name + ": " + std::to_string(counts.translated) + " translated, " + std::to_string(counts.fuzzy) +
           " fuzzy, " + std::to_string(counts.untranslated) + " untranslated, " + std::to_string(counts.obsolete) +
           " obsolete; " + std::to_string(size) + " bytes, was " + std::to_string(was) + " (" +
           (growth >= 0 ? "+" : "") + std::to_string(growth) + ")";
}

// Takes each entry through the same order of tests: context, obsolete, duplicate, source text, and
// last whether there is a translation to use. An entry that fails one goes no further.
void readEntries(Importing& run, const PoFile& po)
{
    std::set<std::string> seen;
    for (const PoEntry& entry : po.entries) {
        if (!entry.context) {
            // An obsolete entry is never a fault here, since it may name a place the disk no
            // longer has.
            if (!entry.obsolete) {
                fault(run, entry.line, "an entry without msgctxt names no place of the disk");
            }
            continue;
        }
        auto found = run.disk.byKey.find(*entry.context);
        if (found == run.disk.byKey.end()) {
            if (!entry.obsolete) {
                fault(run, entry.line, unknownContext(run.disk, *entry.context));
            }
            continue;
        }
        const TextEntry& text = run.disk.entries[found->second];
        // Obsolete entries leave before the duplicate test, so one may stand beside a live entry
        // with the same context.
        if (entry.obsolete) {
            count(run, entry, text);
            continue;
        }
        // The context is noted before the source is compared, so a second entry is a fault even if
        // the first was passed over as outdated.
        if (!seen.insert(*entry.context).second) {
            fault(run, entry.line, "a second entry for \"" + *entry.context + "\"");
            continue;
        }
        // An outdated entry is passed over before count, so it appears in none of the report's
        // numbers.
        if (entry.msgid != text.source) {
            warn(run, entry.line, "the source text of \"" + *entry.context +
                                      "\" is not the text now at its place (a file of another release: merge it "
                                      "with msgmerge and a new export); left as it is");
            continue;
        }
        count(run, entry, text);
        if (entry.fuzzy || entry.msgstr.empty()) {
            continue;
        }
        if (text.kind == EntryKind::Message) {
            takeMessage(run, entry, text);
        } else {
            takeWords(run, entry, text);
        }
    }
}

}  // namespace

ImportResult importTranslations(const DiskTexts& disk, const PoFile& po, const std::string& poName,
                                const Charset& charset, std::span<const uint8_t> wordsFile)
{
    Importing run{disk, charset, poName, {}, {}, {}, {}, {}, {}};
    run.roomTexts.resize(disk.rooms.size());
    run.lastLine.resize(disk.rooms.size());
    readEntries(run, po);
    // Needs all the entries read, because a word may leave one group and join another further down
    // the file.
    checkWordGroups(run);
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    // The rooms are laid out even if faults are known by now, so that a room that cannot take its
    // texts is reported in the same run.
    for (size_t i = 0; i < disk.rooms.size(); ++i) {
        if (run.roomTexts[i].empty()) {
            continue;
        }
        const RoomTexts& room = disk.rooms[i];
        RelaidRoom relaid = relayRoom(room.room, room.walk, room.messages, run.roomTexts[i]);
        const std::string name = roomName(room.number);
        if (!relaid.error.empty()) {
            fault(run, run.lastLine[i], name + " cannot take its translation: " + relaid.error +
                                            (room.walk.whole ? "" : " (fix GAMEDEFS, so that it reads the room whole)"));
            continue;
        }
        run.result.report += reportLine(name, run.counts[name], relaid.file.size(), room.room.areas.data.size()) + "\n";
        files.emplace_back(name, std::move(relaid.file));
    }
    if (!run.groups.empty()) {
        std::vector<uint8_t> words = rewriteWords(disk.words, run.groups);
        // The old file's size is the limit: 2050 bytes for a place of 2048 is a fault that names 2
        // bytes too many.
        if (words.size() > wordsFile.size()) {
            // The fault concerns all the groups together, so it is given the line of the changed
            // group with the highest code.
            fault(run, run.groupLine.rbegin()->second,
                  std::string(wordsFileName) + " would take " + std::to_string(words.size()) + " bytes, " +
                      std::to_string(words.size() - wordsFile.size()) + " more than the " +
                      std::to_string(wordsFile.size()) +
                      " the disk's dictionary place holds: drop synonyms or shorten words");
        }
        run.result.report += reportLine(wordsFileName, run.counts[wordsFileName], words.size(), wordsFile.size()) +
                             " of the " + std::to_string(wordsFile.size()) + " the dictionary's place holds\n";
        files.emplace_back(wordsFileName, std::move(words));
    }
    if (run.result.errors.empty()) {
        run.result.files = std::move(files);
    }
    // The result is a member of a local variable, which return would copy without the move.
    return std::move(run.result);
}
