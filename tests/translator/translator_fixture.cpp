/*
 * Turns a disk's entries into PO text, parses that text and imports it, all in memory. A parse
 * failure comes back as an import result holding only the parser's errors, so a test checks one
 * place for either failure.
 */
#include "tests/translator/translator_fixture.h"

#include <span>

#include "translator/po_file.h"

std::string poOf(const DiskTexts& disk, const std::function<std::optional<std::string>(const TextEntry&)>& translation)
{
    std::string po = "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n";
    for (const TextEntry& entry : disk.entries) {
        po += "\n";
        appendPoString(po, "msgctxt", entry.key);
        appendPoString(po, "msgid", entry.source);
        appendPoString(po, "msgstr", translation(entry).value_or(""));
    }
    return po;
}

ImportResult importText(const DiskTexts& disk, const std::string& po, const Charset& charset, const Bytes& words)
{
    const PoFile file = readPo("t.po", std::span(reinterpret_cast<const uint8_t*>(po.data()), po.size()));
    if (!file.error.empty()) {
        ImportResult failed;
        failed.errors = file.error;
        return failed;
    }
    return importTranslations(disk, file, "t.po", charset, words);
}

Bytes wordsFileOf(const std::vector<std::pair<std::string, uint8_t>>& words)
{
    // Each record is the text, a zero, two info bytes and the code, so {"go", 5} adds 'g', 'o', 0,
    // 1, 0, 5 behind the mark's own record.
    Bytes file = {'!', 0, 1, 3, 2};
    for (const auto& [text, code] : words) {
        file.insert(file.end(), text.begin(), text.end());
        file.push_back(0);
        file.push_back(1);
        file.push_back(0);
        file.push_back(code);
    }
    return file;
}
