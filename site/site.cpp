#include "site/site.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

#include "differ/disk_diff.h"
#include "guesser/guess.h"
#include "guesser/guessed_definitions.h"
#include "lister/words.h"
#include "site/compare_page.h"
#include "site/cross_reference.h"
#include "packer/disk_sectors.h"
#include "extractor/disk_files.h"
#include "site/guessed_signatures.h"
#include "site/game_tag.h"
#include "site/index_page.h"
#include "site/layout.h"
#include "site/player_script.h"
#include "site/reference_pages.h"
#include "site/room_page.h"
#include "site/rooms.h"
#include "site/search_index.h"
#include "site/search_page.h"
#include "site/sounds.h"
#include "site/style.h"
#include "site/words_page.h"

namespace {

// Hands files to the sink until one fails.
struct SiteWriter {
    const SiteSink& sink;
    SiteResult& result;

    bool failed() const { return result.writeError != 0; }

    void write(const std::string& path, std::string_view bytes)
    {
        if (failed()) {
            return;
        }
        if (int error = sink.write(path, bytes); error != 0) {
            result.failedPath = path;
            result.writeError = error;
        }
    }

    void write(const std::string& path, std::span<const uint8_t> bytes)
    {
        write(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
};

// The page names the image as its owner knows it, by its file name: the
// folders that led to it may be a staging place that is gone by the time
// the site is read.
std::string imageFileName(const std::string& imagePath)
{
    std::string name = std::filesystem::path(imagePath).filename().string();
    return name.empty() ? imagePath : name;
}

// The signatures the rooms themselves show for the actions GAMEDEFS does
// not give, as guessdefs would print them; the names the listings print
// then follow.
struct GuessedNames {
    NameTables names;
    std::string definitions;
    GuessedSignatures signatures;
    bool any = false;  // some action was guessed
};

GuessedNames guessedNames(const DiskContents& disk, const SiteInputs& inputs)
{
    std::vector<RoomFile> rooms;
    for (const DiskFile* file : filesOfKind(disk, FileKind::Room)) {
        rooms.push_back({file->name, file->bytes});
    }
    const Guess guess = guessSignatures(rooms, inputs.names);
    return {namesWithGuess(guess, inputs.names), definitionsWithGuess(guess, inputs.gamedefs),
            guessedSignatures(guess, inputs.gamedefsMissing), !guess.codes.empty()};
}

std::vector<RoomOnSite> listRooms(const DiskContents& disk, const WordTable& words, const NameTables& names)
{
    std::vector<RoomOnSite> rooms;
    for (const DiskFile* file : filesOfKind(disk, FileKind::Room)) {
        rooms.push_back(listRoomOnSite(file->number, file->bytes, words, names));
    }
    return rooms;
}

// Converts every sound and writes its VGM file and, with a player, its WAV;
// without one, the index's own player plays the VGM file in the browser.
// What GD3.inf draws from the converter is the same for every sound, so it
// is said once.
std::vector<SoundOnSite> writeSounds(const DiskContents& disk, const SiteInputs& inputs, SiteWriter& writer,
                                     std::string& messages)
{
    std::vector<SoundOnSite> sounds;
    std::string gd3Errors;
    for (const DiskFile* file : filesOfKind(disk, FileKind::Sound)) {
        SoundOnSite site;
        gd3Errors.clear();
        site.sound = convertSound(file->number, file->bytes, inputs.gd3Info, gd3Errors);
        if (site.sound.tooLong) {
            messages += file->name + ": the waits add up to " + std::to_string(site.sound.totalSamples) +
                        " samples, more than a VGM file can count; no VGM or WAV file written\n";
            sounds.push_back(std::move(site));
            continue;
        }
        writer.write(vgmPath(file->number), site.sound.vgm);
        site.playsInPage = !inputs.play;
        // Once a file could not be written, nothing more will be: no reason
        // to play the rest.
        if (inputs.play && !writer.failed()) {
            const bool loops = site.sound.ending == SoundEnding::Loop;
            VgmPlayback playback = inputs.play(site.sound.vgm, wavFrames(site.sound.totalSamples, loops));
            site.playError = playback.error;
            if (playback.error.empty()) {
                writer.write(wavPath(file->number), wavFile(playback.mono));
                site.hasWav = true;
            }
        }
        sounds.push_back(std::move(site));
    }
    messages += gd3Errors;
    return sounds;
}

// The lines diskdiff says of the older image: each names it first.
std::string linesAboutImage(std::string_view lines, const std::string& imageName)
{
    const std::string prefix = imageName + ":";
    std::string about;
    while (!lines.empty()) {
        const size_t end = lines.find('\n');
        const size_t length = end == std::string_view::npos ? lines.size() : end + 1;
        if (lines.starts_with(prefix)) {
            about += lines.substr(0, length);
        }
        lines.remove_prefix(length);
    }
    return about;
}

// The differences from the older image, its rooms listed with the names
// this site lists the new rooms with, so that the new side of a changed
// room is the room page's listing line for line.
void writeComparison(const SiteInputs& inputs, const NameTables& names, SiteWriter& writer)
{
    const SiteInputs::OlderImage& older = *inputs.compareWith;
    const DiffResult diff = diffImages({{older.name, older.bytes}, {inputs.imageName, inputs.image}, &names, {}});
    const std::string oldMessages = linesAboutImage(diff.messages, older.name);
    writer.result.messages += oldMessages;
    writer.result.comparisonComplete = diff.verdict != DiffVerdict::Trouble && oldMessages.empty();
    writer.write(std::string(comparePage), comparePageHtml({imageFileName(older.name), imageFileName(inputs.imageName),
                                                             diff, oldMessages}));
}

}  // namespace

SiteResult buildSite(const SiteInputs& inputs, const SiteSink& sink)
{
    SiteResult result;
    SiteWriter writer{sink, result};
    // The map reads the image as it is, before its dictionary is restored.
    const DiskSectors sectors = diskSectors(inputs.imageName, inputs.image);
    const DiskContents disk = readDisk(inputs.imageName, inputs.image);
    result.diskComplete = disk.complete;
    result.messages = disk.messages;

    writer.write(std::string(styleSheet), siteStyleSheet());
    for (const DiskFile& file : disk.files) {
        writer.write(diskFilePath(file.name), file.bytes);
    }

    // Like scriptlist, the rooms are listed with the vocabulary that
    // Diskpeeler wrote; without a dictionary there are no rooms either.
    std::string listerMessages(inputs.definitionMessages);
    WordTable words;
    for (const DiskFile& file : disk.files) {
        if (file.kind == FileKind::Words) {
            std::string problems;
            words = loadWords(file.bytes, problems);
            listerMessages += problems;
            result.messages += problems;
        }
    }
    std::optional<GuessedNames> guessed;
    if (inputs.guessSignatures) {
        guessed = guessedNames(disk, inputs);
        if (guessed->any) {
            writer.write(std::string(guessedDefinitionsFile), guessed->definitions);
        } else {
            guessed.reset();  // GAMEDEFS gives every action the rooms call
        }
    }
    const NameTables& names = guessed ? guessed->names : inputs.names;
    const GuessedSignatures* signatures = guessed ? &guessed->signatures : nullptr;
    const bool comparison = inputs.compareWith.has_value();
    const std::vector<RoomOnSite> rooms = listRooms(disk, words, names);
    CrossReference uses;
    for (size_t i = 0; i < rooms.size(); ++i) {
        const RoomOnSite& room = rooms[i];
        listerMessages += room.damage;
        result.messages += room.damage;
        addRoomUses(uses, room);
        const RoomNeighbours neighbours{i > 0 ? rooms[i - 1].number : -1,
                                        i + 1 < rooms.size() ? rooms[i + 1].number : -1};
        writer.write(roomPagePath(room.number), roomPage(room, hasFile(disk, FileKind::Picture, room.number),
                                                         signatures, comparison, neighbours));
    }

    std::string converterMessages;
    const std::vector<SoundOnSite> sounds = writeSounds(disk, inputs, writer, converterMessages);
    result.messages += converterMessages;
    result.everySoundConverted = std::none_of(sounds.begin(), sounds.end(),
                                              [](const SoundOnSite& sound) { return sound.sound.tooLong; });

    if (std::any_of(sounds.begin(), sounds.end(), [](const SoundOnSite& sound) { return sound.playsInPage; })) {
        writer.write(std::string(playerScript), soundPlayerScript());
    }
    for (const std::vector<SiteFile>& pages :
         {wordsPages(words, uses, comparison), variablesPages(uses, names, comparison),
          objectsPages(uses, names, comparison), actionsPages(uses, names, signatures, comparison)}) {
        for (const SiteFile& page : pages) {
            writer.write(page.path, page.bytes);
        }
    }
    writer.write(std::string(searchPage), searchPageHtml(comparison));
    writer.write(std::string(searchIndexFile), searchIndexScript(rooms, words, uses, names));
    if (comparison) {
        writeComparison(inputs, names, writer);
    }
    const size_t wordEntries = words.entries.empty() ? 0 : words.entries.size() - 1;  // without anyword
    const std::vector<GameTagLine> tag = gameTag(inputs.gd3Info);
    writer.write(std::string(indexPage),
                 indexPageHtml({imageFileName(inputs.imageName), disk, sectors, rooms, sounds, wordEntries, listerMessages,
                                converterMessages, signatures,
                                comparison ? imageFileName(inputs.compareWith->name) : std::string(), tag}));
    return result;
}
