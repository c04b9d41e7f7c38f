// disktext on a full disk: 90 large rooms made the way the game's own tools
// make them (as in the guesser's tests), read with their true signatures,
// and 200 words in 50 groups. The export reads every room, lists it and
// writes the template; the import reads a PO file that translates every
// text into one a tenth longer, checks it and lays every room out anew.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "tests/guesser/generated_disk.h"
#include "translator/disk_text.h"
#include "translator/export.h"
#include "translator/import.h"
#include "translator/po_file.h"

namespace {

// About 640 KiB of rooms, as in the guesser's benchmark.
constexpr DiskShape fullDisk{90, 90, 80, 140, 8};
constexpr uint32_t diskSeed = 2024;
constexpr int wordGroups = 50;
constexpr int wordsPerGroup = 4;

struct FullDisk {
    GeneratedDisk generated;
    std::vector<RoomInput> rooms;
    std::vector<uint8_t> wordsFile;
    WordTable words;
    size_t roomBytes = 0;
};

FullDisk fullDiskTexts()
{
    FullDisk disk;
    disk.generated = generatedDisk(diskSeed, fullDisk);
    for (size_t i = 0; i < disk.generated.rooms.size(); ++i) {
        disk.rooms.push_back({static_cast<int>(i), disk.generated.rooms[i]});
        disk.roomBytes += disk.generated.rooms[i].size();
    }
    disk.wordsFile = {'!', 0, 1, 3, 2};
    for (int group = 1; group <= wordGroups; ++group) {
        for (int word = 0; word < wordsPerGroup; ++word) {
            const std::string text = "word" + std::to_string(group) + "x" + std::to_string(word);
            disk.wordsFile.insert(disk.wordsFile.end(), text.begin(), text.end());
            disk.wordsFile.insert(disk.wordsFile.end(), {0, 1, 0, static_cast<uint8_t>(group)});
        }
    }
    std::string problems;
    disk.words = loadWords(disk.wordsFile, problems);
    return disk;
}

void exportFullDisk(benchmark::State& state)
{
    const FullDisk disk = fullDiskTexts();
    const Charset charset = asciiCharset();
    size_t templateBytes = 0;
    for (auto _ : state) {
        const DiskTexts texts = readDiskTexts(disk.rooms, disk.words, disk.generated.truth, charset);
        const std::string pot = exportTemplate(texts, charset);
        templateBytes = pot.size();
        benchmark::DoNotOptimize(pot.data());
    }
    state.counters["rooms"] = static_cast<double>(disk.rooms.size());
    state.counters["template_bytes"] = static_cast<double>(templateBytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * disk.roomBytes));
}

void importFullDisk(benchmark::State& state)
{
    const FullDisk disk = fullDiskTexts();
    const Charset charset = asciiCharset();
    const DiskTexts texts = readDiskTexts(disk.rooms, disk.words, disk.generated.truth, charset);
    std::string po = "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n";
    for (const TextEntry& entry : texts.entries) {
        po += "\n";
        appendPoString(po, "msgctxt", entry.key);
        appendPoString(po, "msgid", entry.source);
        const std::string longer =
            entry.kind == EntryKind::Words ? entry.source : entry.source + std::string(entry.source.size() / 10, '+');
        appendPoString(po, "msgstr", longer);
    }
    const std::span<const uint8_t> poBytes(reinterpret_cast<const uint8_t*>(po.data()), po.size());
    size_t changed = 0;
    for (auto _ : state) {
        const DiskTexts now = readDiskTexts(disk.rooms, disk.words, disk.generated.truth, charset);
        const PoFile file = readPo("full.po", poBytes);
        const ImportResult result = importTranslations(now, file, "full.po", charset, disk.wordsFile);
        changed = result.files.size();
        benchmark::DoNotOptimize(result.files.data());
    }
    state.counters["rooms_relaid"] = static_cast<double>(changed);
    state.counters["po_bytes"] = static_cast<double>(po.size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * disk.roomBytes));
}

BENCHMARK(exportFullDisk)->Unit(benchmark::kMillisecond);
BENCHMARK(importFullDisk)->Unit(benchmark::kMillisecond);

}  // namespace
