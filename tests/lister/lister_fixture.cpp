/*
 * Builds room files from four byte areas and runs chosen parts of the lister over them, returning
 * the printed text. Each listing call loads its room afresh and uses its own output, so calls
 * share only the name and word tables that tests fill beforehand. The single-script methods write
 * between startWriting and stopWriting and read the text only after the latter.
 */
#include "tests/lister/lister_fixture.h"

#include "lister/actions.h"
#include "lister/listing_out.h"
#include "lister/listing_writer.h"
#include "lister/nesting.h"
#include "lister/room.h"
#include "lister/scripts.h"

namespace {

// Low byte first: 1201 (0x04b1) becomes b1 04. Bits above the sixteenth are dropped, so an area
// must stay below 65536 bytes.
void appendLe16(Bytes& out, size_t value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

}  // namespace

Bytes buildRoom(const RoomParts& parts)
{
    Bytes file;
    appendLe16(file, parts.actions.size());
    appendLe16(file, parts.idle.size());
    appendLe16(file, parts.input.size());
    appendLe16(file, parts.messages.size());
    // The areas must follow in the same order as their lengths in the header.
    for (const Bytes* area : {&parts.actions, &parts.idle, &parts.input, &parts.messages}) {
        file.insert(file.end(), area->begin(), area->end());
    }
    return file;
}

Bytes longListingRoom()
{
    // This gives 18000 action lines of 17 bytes, 306000 in all, which exceeds four 64 KiB buffers
    // (262144).
    constexpr int calls = 300;
    constexpr int actionsPerCall = 60;
    constexpr uint8_t undefinedCode = 3;  // "\tundefinedop3();\n", no argument bytes
    Bytes actions(actionsPerCall, undefinedCode);
    actions.push_back(0xff);
    Bytes idle;
    for (int call = 0; call < calls; ++call) {
        idle.insert(idle.end(), {0xfb, 0xfe, 0x00, 0x00});
    }
    idle.push_back(0xff);
    return buildRoom({actions, idle, {0xff}, {}});
}

std::string tabbed(const TabbedLines& lines)
{
    std::string text;
    for (const auto& [tabs, line] : lines) {
        text.append(static_cast<size_t>(tabs), '\t');
        text += line;
        text += '\n';
    }
    return text;
}

Lister::Lister()
{
    clearNameTables(names);
    std::string problems;
    words = loadWords({}, problems);
}

std::string Lister::list(const Bytes& roomFile) const
{
    LoadedRoom room = loadRoom(roomFile);
    ListingOut out;
    listRoom(room.areas, words, names, out);
    return out.text;
}

std::string Lister::idle(const Bytes& roomFile) const
{
    LoadedRoom room = loadRoom(roomFile);
    ListingOut out;
    // Built at each call, so names and words that a test sets after construction are used.
    const PrintedNames printed = printedNames(names, words);
    ScriptListing listing{room.areas, names, printed, startWriting(out), {}};
    listIdleScript(listing);
    stopWriting(listing.out);
    return out.text;
}

std::string Lister::input(const Bytes& roomFile) const
{
    LoadedRoom room = loadRoom(roomFile);
    ListingOut out;
    const PrintedNames printed = printedNames(names, words);
    ScriptListing listing{room.areas, names, printed, startWriting(out), {}};
    listIdleScript(listing);
    // Both scripts run in one listing so that the last opcode carries over; this position marks
    // where the Idle text ends and is cut away below.
    size_t idleLength = listingPosition(listing.out);
    listInputScript(listing);
    stopWriting(listing.out);
    return out.text.substr(idleLength);
}

std::string Lister::actions(const Bytes& roomFile, uint16_t offset) const
{
    LoadedRoom room = loadRoom(roomFile);
    ListingOut out;
    const PrintedNames printed = printedNames(names, words);
    ScriptListing listing{room.areas, names, printed, startWriting(out), {}};
    // Raises the depth to 1 without printing a brace, so the action lines get one tab.
    openBlock(listing.state, 0);
    printAction(listing, room.areas.actionStart + offset);
    stopWriting(listing.out);
    return out.text;
}

void Lister::defineWords(const Bytes& wordsFile)
{
    std::string problems;
    words = loadWords(wordsFile, problems);
}

void Lister::defineAction(uint8_t code, const std::string& name, std::vector<ArgType> args)
{
    ActionSignature& signature = names.actions[code];
    signature.name = name;
    for (size_t slot = 0; slot < args.size(); ++slot) {
        // Slots past the given ones keep their cleared state, provided the code was not defined
        // before.
        signature.args[slot] = args[slot];
    }
}
