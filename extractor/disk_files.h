#pragma once
// The image taken apart by Diskpeeler's core, every file kept in memory
// with the place in the image that it came from.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

enum class FileKind { Words, Room, Picture, Sound, View };

struct DiskFile {
    std::string name;   // as Diskpeeler names it: WORDS.BIN, RM.n, PIC.n, SND.n, VIEW.n
    FileKind kind = FileKind::Words;
    int number = 0;     // the n of the name
    size_t offset = 0;  // where its first byte lies in the image
    std::vector<uint8_t> bytes;
};

enum class DictionaryFound { None, Plain, Rotated };

struct DiskContents {
    size_t imageSize = 0;
    DictionaryFound dictionary = DictionaryFound::None;
    std::vector<DiskFile> files;  // in the order Diskpeeler writes them
    std::string messages;         // Diskpeeler's lines for standard error, the same words
    bool complete = false;        // what Diskpeeler reports with exit status 0
    bool stopped = false;         // Diskpeeler found no dictionary or no directory, and took nothing apart
};

// Extracts every file from `image`, restoring a rotated dictionary in the
// buffer as Diskpeeler does. `imageName` names the image in messages.
DiskContents readDisk(const std::string& imageName, std::span<uint8_t> image);

// The files of one kind, by ascending number.
std::vector<const DiskFile*> filesOfKind(const DiskContents& disk, FileKind kind);

// Whether Diskpeeler wrote the file of this kind and number.
bool hasFile(const DiskContents& disk, FileKind kind, int number);
