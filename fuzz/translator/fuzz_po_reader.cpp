// The PO reader on any bytes: it reads them or says at which line it
// stopped, never past the data. What it reads is written back with the
// writer and read again into the very same entries; and it is imported
// into a small room (a message, a place inside it, a word group), which
// either takes it whole or refuses it whole.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "sample/image_builder.h"
#include "sample/room_assembler.h"
#include "translator/disk_text.h"
#include "translator/import.h"
#include "translator/po_file.h"

namespace {

struct SmallDisk {
    Bytes room;
    Bytes words;
    WordTable table;
    NameTables names;
    DiskTexts texts;
};

SmallDisk smallDisk()
{
    using namespace std::string_literals;
    SmallDisk disk;
    clearNameTables(disk.names);
    disk.names.actions[0] = {"print", {ArgType::MsgOfs}};
    ActionArea actions;
    actions.add({action(0, messageArg(0)), action(0, messageArg(3))});
    const std::string area = "Is 100% \x82\r{ok}\0two\0"s;
    disk.room = roomBytes({actions.bytes, join({idleCall({}, 0), scriptReturn()}), scriptReturn(),
                           Bytes(area.begin(), area.end())});
    disk.words = {'!', 0, 1, 3, 2, 'l', 'o', 'o', 'k', 0, 1, 0, 7, 'l', 0, 1, 0, 7};
    std::string problems;
    disk.table = loadWords(disk.words, problems);
    const RoomInput rooms[] = {{0, disk.room}};
    disk.texts = readDiskTexts(rooms, disk.table, disk.names, *builtInCharset("cp437"));
    return disk;
}

void appendEntry(std::string& out, const PoEntry& entry)
{
    out += entry.fuzzy ? "\n#, fuzzy\n" : "\n";
    if (entry.context) {
        appendPoString(out, "msgctxt", *entry.context);
    }
    appendPoString(out, "msgid", entry.msgid);
    appendPoString(out, "msgstr", entry.msgstr);
}

bool sameEntry(const PoEntry& a, const PoEntry& b)
{
    return a.context == b.context && a.msgid == b.msgid && a.msgstr == b.msgstr && a.fuzzy == b.fuzzy;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const SmallDisk disk = smallDisk();
    const PoFile po = readPo("f.po", std::span(data, size));
    if (!po.error.empty()) {
        return 0;
    }
    std::string written;
    if (po.header) {
        appendEntry(written, *po.header);
    }
    for (const PoEntry& entry : po.entries) {
        if (!entry.obsolete) {
            appendEntry(written, entry);
        }
    }
    const PoFile again = readPo("w.po", std::span(reinterpret_cast<const uint8_t*>(written.data()), written.size()));
    if (!again.error.empty() || again.header.has_value() != po.header.has_value() ||
        (po.header && !sameEntry(*po.header, *again.header))) {
        std::abort();
    }
    size_t next = 0;
    for (const PoEntry& entry : po.entries) {
        if (entry.obsolete) {
            continue;
        }
        if (next >= again.entries.size() || !sameEntry(entry, again.entries[next++])) {
            std::abort();
        }
    }
    if (next != again.entries.size()) {
        std::abort();
    }
    const ImportResult result = importTranslations(disk.texts, po, "f.po", *builtInCharset("cp437"), disk.words);
    if (!result.errors.empty() && !result.files.empty()) {
        std::abort();
    }
    return 0;
}
