/*
 * Compares the folder's files with those of the image and gathers each difference into a whole
 * resource to write, or into a line saying why it is refused. findChanges takes the vocabulary
 * first, then the directory entries in order, and hands an entry with a changed file to the
 * builder for its kind. The builders fill in unchanged parts from the image, so a resource is
 * complete even when one of its files changed. Refusals share one string, Changes::errors, and a
 * refusal does not stop the walk. resourceAsItIs runs the same builders with the image's files
 * standing in for the folder's.
 */
#include "packer/folder_changes.h"

#include <algorithm>
#include <cstdio>

#include "common/byte_reader.h"

namespace {

constexpr int roomEntries = firstSoundEntry - firstRoomEntry;
constexpr int viewEntries = directoryEntryCount - firstViewEntry;

// A new block's sound that the folder lacks: a stream of no events.
constexpr uint8_t soundOfNoEvents[soundLengthSize] = {};

// The folder's version of `name` when it differs from the image's.
const FileBytes* changedFile(const DiskLayout& layout, const FolderFiles& folder, const std::string& name)
{
    // Null covers two cases, a name missing from the folder and a file equal to the image's. A
    // name the image lacks counts as changed whatever it holds, which is how an empty entry gets a
    // new resource. The pointer leads into the folder's map and lasts as long as that map does.
    auto given = folder.find(name);
    if (given == folder.end()) {
        return nullptr;
    }
    auto original = layout.files.find(name);
    if (original != layout.files.end() && original->second == given->second) {
        return nullptr;
    }
    return &given->second;
}

// The image's own file, or none.
const FileBytes* imageFile(const DiskLayout& layout, const std::string& name)
{
    auto original = layout.files.find(name);
    return original == layout.files.end() ? nullptr : &original->second;
}

std::string count(size_t value, const char* unit)
{
    return std::to_string(value) + " " + unit + (value == 1 ? "" : "s");
}

std::string hex(size_t value)
{
    // A 64-bit value needs at most 2 + 16 characters and the closing zero, 19 in all, so 24 is
    // enough.
    char text[24];
    std::snprintf(text, sizeof text, "0x%zX", value);
    return text;
}

// Each check gives the reason a file is refused, or nothing.
std::string roomProblem(const FileBytes& room)
{
    std::optional<size_t> length = roomLength(room);
    if (!length) {
        return "holds " + count(room.size(), "byte") + ", fewer than the " + std::to_string(roomHeaderSize) +
               " of a room's header";
    }
    // Longer is refused as well as shorter: the picture is put directly behind the room, so a
    // spare byte here would sit where the picture has to start.
    if (*length != room.size()) {
        return "its header counts " + std::to_string(*length) + " bytes (the header and its four areas), the file holds " +
               std::to_string(room.size());
    }
    return "";
}

std::string pictureProblem(const FileBytes& picture)
{
    auto end = std::find(picture.begin(), picture.end(), pictureEndByte);
    if (end == picture.end()) {
        return "a picture ends with its first FF byte, and this one has none";
    }
    // The first FF must be the last byte. In 10 FF 20 it is at offset 1 and 1 + 1 is not 3, so the
    // file is refused; an empty file was already refused above for having no FF.
    const size_t at = static_cast<size_t>(end - picture.begin());
    if (at + 1 != picture.size()) {
        return "a picture ends with its first FF byte, and this one has it at offset " + std::to_string(at) +
               " of its " + std::to_string(picture.size()) + " bytes";
    }
    return "";
}

std::string soundProblem(const FileBytes& sound)
{
    ByteReader reader{sound};
    // The length is read before ranOut is looked at, since a file too short shows only after the
    // read. 03 00 followed by three bytes passes, because 3 bytes remain; 03 00 followed by two
    // does not.
    const size_t length = reader.le16();
    if (reader.ranOut) {
        return "no sound resource: it holds " + count(sound.size(), "byte") + ", fewer than the " +
               std::to_string(soundLengthSize) + " of its length";
    }
    if (length != reader.remaining()) {
        return "no sound resource: its length says " + count(length, "byte") + " follow, the file holds " +
               std::to_string(reader.remaining()) + " after it";
    }
    return "";
}

// Collects the lines of refused files.
struct Refusals {
    // A reference to the caller's string, which has to outlive this object. findChanges passes the
    // errors of the Changes it is building; resourceAsItIs passes a string it drops.
    std::string& lines;

    // False, with a line, when `problem` is not empty.
    bool check(const std::string& name, const std::string& problem)
    {
        if (problem.empty()) {
            return true;
        }
        lines += name + ": " + problem + "; not put back\n";
        return false;
    }
};

// The files of an entry that the folder changes, in the order the walk writes them.
std::vector<std::string> entryFileNames(int index)
{
    // The order here is the order in which the builders join the parts: picture behind room,
    // streams 0 to 3. An unused entry has no names, so it can never count as changed.
    switch (resourceKind(index)) {
    case ResourceKind::Room:
        return {roomFileName(index), pictureFileName(index)};
    case ResourceKind::SoundBlock:
        return {soundFileName(index, 0), soundFileName(index, 1), soundFileName(index, 2), soundFileName(index, 3)};
    case ResourceKind::Unused:
        return {};
    case ResourceKind::View:
        return {viewFileName(index)};
    }
    return {};
}

// A room and its picture are one resource: if either file changed, both are written, the unchanged
// one taken from the image. It returns nothing when a part is refused or there is no room, and by
// then the reason is already in `refusals`.
std::optional<ResourceChange> roomChange(const DiskLayout& layout, const FolderFiles& folder, int index,
                                         Refusals& refusals)
{
    const std::string roomName = roomFileName(index), pictureName = pictureFileName(index);
    const FileBytes* room = changedFile(layout, folder, roomName);
    const FileBytes* picture = changedFile(layout, folder, pictureName);
    // The checks apply to files that differ from the image's; a part taken from the image below
    // goes in as it stands.
    bool good = (room == nullptr || refusals.check(roomName, roomProblem(*room))) &&
                (picture == nullptr || refusals.check(pictureName, pictureProblem(*picture)));
    if (room == nullptr) {
        room = imageFile(layout, roomName);
    }
    if (picture == nullptr) {
        picture = imageFile(layout, pictureName);
    }
    // This happens when the folder has a picture for an entry that has no room on either side. The
    // problem text is not empty, so check() just adds the line. The return also protects the use
    // of `room` further down.
    if (room == nullptr) {
        refusals.check(pictureName, "room " + std::to_string(index) + " has no directory entry on this disk, and no " +
                                        roomName + " is in the folder to go with it");
        return std::nullopt;
    }
    if (!good) {
        return std::nullopt;
    }
    ResourceChange change;
    change.entry = index;
    change.label = roomName;
    change.content = *room;
    // The span views the map's own bytes, not change.content, so it stays valid when the change is
    // moved into a list and is independent of later edits to the content.
    change.files = {{roomName, std::span<const uint8_t>(*room)}};
    // Set when neither the folder nor the image has a picture, which is allowed: the content is
    // then the room alone.
    change.pictureless = picture == nullptr;
    if (picture != nullptr) {
        change.label += " with " + pictureName;
        change.content.insert(change.content.end(), picture->begin(), picture->end());
        change.files.emplace_back(pictureName, std::span<const uint8_t>(*picture));
    }
    return change;
}

// In a block the four lengths come first and the four streams after them, while each sound file is
// one length followed by its stream. The loop therefore splits every file, putting lengths in
// `content` and streams aside in `streams`. Streams of 5, 0, 3 and 4 bytes give four length fields
// and then 12 bytes.
std::optional<ResourceChange> soundBlockChange(const DiskLayout& layout, const FolderFiles& folder, int index,
                                               Refusals& refusals)
{
    ResourceChange change;
    change.entry = index;
    change.label = soundFileName(index, 0) + " to " + soundFileName(index, soundsPerBlock - 1);
    bool good = true;
    FileBytes streams;
    for (int stream = 0; stream < soundsPerBlock; ++stream) {
        const std::string name = soundFileName(index, stream);
        const FileBytes* sound = changedFile(layout, folder, name);
        if (sound != nullptr) {
            // check() stands left of && so that it runs even after an earlier stream failed; each
            // bad sound gets its own line. With the operands swapped, the first refusal would
            // silence the rest.
            good = refusals.check(name, soundProblem(*sound)) && good;
        } else {
            sound = imageFile(layout, name);
        }
        // A stream missing from both sides becomes a length with nothing behind it, so the block
        // still has four. It is listed in change.files too, and the span stays valid because the
        // array is a constant at namespace scope.
        std::span<const uint8_t> file = sound != nullptr ? std::span<const uint8_t>(*sound)
                                                         : std::span<const uint8_t>(soundOfNoEvents);
        // A refused file may be shorter than its length field, and begin() + soundLengthSize would
        // then run past its end. Once one is refused the block is given up, so the later ones need
        // no copying either.
        if (good) {
            change.content.insert(change.content.end(), file.begin(), file.begin() + soundLengthSize);
            streams.insert(streams.end(), file.begin() + soundLengthSize, file.end());
        }
        change.files.emplace_back(name, file);
    }
    if (!good) {
        return std::nullopt;
    }
    change.content.insert(change.content.end(), streams.begin(), streams.end());
    return change;
}

// A view is a resource of one file and has no check here, so the content is the file as it is. The
// folder must hold the name, or at() throws; findChanges comes here after finding the view
// changed.
std::optional<ResourceChange> viewChange(const FolderFiles& folder, int index)
{
    const std::string name = viewFileName(index);
    ResourceChange change;
    change.entry = index;
    change.label = name;
    const FileBytes& view = folder.at(name);
    change.content = view;
    change.files = {{name, std::span<const uint8_t>(view)}};
    return change;
}

// The entry's extractor files that the folder changes, if any.
bool folderChangesEntry(const DiskLayout& layout, const FolderFiles& folder, int index)
{
    // One changed file is enough, because the entry's resource is put back whole.
    const std::vector<std::string> names = entryFileNames(index);
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& name) { return changedFile(layout, folder, name) != nullptr; });
}

void checkWords(const DiskLayout& layout, const FileBytes& words, Changes& changes, Refusals& refusals)
{
    // The image's WORDS.BIN fills the place up to the old end mark, so its size is the limit for
    // the new one. at() throws if the image has no such file.
    const size_t room = layout.files.at(wordsFileName).size();
    std::string problem;
    if (!layout.dictionaryEnded) {
        // The tests form a chain and the first that fails gives the one reason reported. Without
        // an end mark the limit above means nothing, so that comes first; the size is compared
        // with the marker's before std::equal, which would otherwise read past a short file.
        problem = "the image's dictionary has no end mark (7B 00), so nothing says where its place ends";
    } else if (words.size() < plainMarker.size() ||
               !std::equal(plainMarker.begin(), plainMarker.end(), words.begin())) {
        problem = "a vocabulary starts with the entry for \"!\" (21 00 01 03 02), by which Diskpeeler finds it, "
                  "and this one does not";
    } else if (words.size() > room) {
        problem = std::to_string(words.size()) + " bytes do not fit the dictionary's place: it holds " +
                  std::to_string(room) + " up to its old end mark, and nothing says what lies after that: drop synonyms or shorten words "
                  "(disktext check says the size against the place)";
    } else {
        // An end mark inside the file would cut off every word after it. In 21 00 01 03 02 7B 00
        // it is found at offset 5, the last place where two bytes are left to compare.
        for (size_t at = 0; at + 1 < words.size(); ++at) {
            if (words[at] == dictionaryEndByte && words[at + 1] == dictionaryEndFollower) {
                problem = "holds the end mark 7B 00 at offset " + std::to_string(at) +
                          ", where Diskpeeler would stop reading it";
                break;
            }
        }
    }
    // Runs while no problem is known and stops at the first entry that overlaps. New words would
    // overwrite that entry's bytes, even if they fit. Entries that are not located have no bytes
    // in this image to compare.
    for (int index = 0; problem.empty() && index < directoryEntryCount; ++index) {
        const EntryLayout& entry = layout.entries[static_cast<size_t>(index)];
        if (entry.located && entry.occupied.overlaps(layout.dictionary)) {
            problem = "the dictionary shares bytes with directory entry " + std::to_string(index) + "'s resource";
        }
    }
    if (refusals.check(wordsFileName, problem)) {
        // Left unset after a refusal, so the old dictionary stays while other resources can still
        // change.
        changes.words = words;
    }
}

}  // namespace

std::vector<std::string> packedFileNames()
{
    // main reads the folder in this order, so its lines about unreadable files follow it too.
    std::vector<std::string> names = {wordsFileName};
    for (int index = firstRoomEntry; index < firstRoomEntry + roomEntries; ++index) {
        names.push_back(roomFileName(index));
        names.push_back(pictureFileName(index));
    }
    // The sound entries stop before unusedEntry, which has no files. Four names per entry make
    // SND.1 to SND.148 out of 37 entries.
    for (int index = firstSoundEntry; index < unusedEntry; ++index) {
        for (int stream = 0; stream < soundsPerBlock; ++stream) {
            names.push_back(soundFileName(index, stream));
        }
    }
    for (int index = firstViewEntry; index < firstViewEntry + viewEntries; ++index) {
        names.push_back(viewFileName(index));
    }
    return names;
}

ResourceChange resourceAsItIs(const DiskLayout& layout, int index)
{
    // With the image's files passed as the folder, changedFile finds no difference: rooms and
    // sounds come from the image without checks. The refusal text has no reader here, so it goes
    // into a string that is dropped.
    std::string ignored;
    Refusals none{ignored};
    std::optional<ResourceChange> change;
    switch (resourceKind(index)) {
    case ResourceKind::Room:
        change = roomChange(layout, layout.files, index, none);
        break;
    case ResourceKind::SoundBlock:
        change = soundBlockChange(layout, layout.files, index, none);
        break;
    case ResourceKind::Unused:
        break;
    case ResourceKind::View:
        change = viewChange(layout.files, index);
        break;
    }
    // If no builder gave a change, as for an unused entry, the result has no content and no files.
    // The entry number and the compacting mark are set either way.
    ResourceChange resource = change ? std::move(*change) : ResourceChange{};
    resource.entry = index;
    resource.compacting = true;
    return resource;
}

bool holdsImageFiles(const DiskLayout& layout, const FolderFiles& folder)
{
    // Names are compared, not bytes, so an unchanged file counts as well. A folder with nothing
    // but files the image lacks gives false.
    return std::any_of(layout.files.begin(), layout.files.end(),
                       [&](const auto& file) { return folder.count(file.first) > 0; });
}

Changes findChanges(const DiskLayout& layout, const FolderFiles& folder)
{
    Changes changes;
    Refusals refusals{changes.errors};
    if (const FileBytes* words = changedFile(layout, folder, wordsFileName)) {
        checkWords(layout, *words, changes, refusals);
    }
    for (int index = 0; index < directoryEntryCount; ++index) {
        if (!folderChangesEntry(layout, folder, index)) {
            continue;
        }
        const EntryLayout& entry = layout.entries[static_cast<size_t>(index)];
        // The entry is in use but its data is not in this image, so there is nothing here to
        // replace. Only the names that changed get a line; an untouched picture beside a changed
        // room is not mentioned.
        if (!entry.slot.empty && !entry.located) {
            for (const std::string& name : entryFileNames(index)) {
                if (changedFile(layout, folder, name) != nullptr) {
                    refusals.check(name, "directory entry " + std::to_string(index) + " puts it at offset " +
                                             hex(entry.slot.entry.dataStart()) + ", beyond this image of " +
                                             std::to_string(layout.imageSize) +
                                             " bytes, on another disk of the game; give the folder of that disk");
                }
            }
            continue;
        }
        std::optional<ResourceChange> change;
        // An empty entry gets this far as well: the image has no files for it, so its parts come
        // from the folder.
        switch (entry.kind) {
        case ResourceKind::Room:
            change = roomChange(layout, folder, index, refusals);
            break;
        case ResourceKind::SoundBlock:
            change = soundBlockChange(layout, folder, index, refusals);
            break;
        case ResourceKind::Unused:
            break;
        case ResourceKind::View:
            change = viewChange(folder, index);
            break;
        }
        // Nothing here means that the builder has already written its refusal. Appending in the
        // order of the walk keeps the resources in entry order.
        if (change) {
            changes.resources.push_back(std::move(*change));
        }
    }
    return changes;
}
