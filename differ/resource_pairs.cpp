/*
 * Pairs the resources of two disks through a sorted map keyed by kind and number, so walking the
 * map gives the report's order.
 */
#include "differ/resource_pairs.h"

#include <map>
#include <tuple>

namespace {

// Rooms and pictures share the room's number and come in turn.
using ResourceOrder = std::tuple<int, int, int>;

ResourceOrder orderOf(const DiskFile& file)
{
    // Tuples compare field by field: room 2 is {1, 2, 0} and picture 2 is {1, 2, 1}, so both come
    // before room 3.
    switch (file.kind) {
    case FileKind::Words:
        return {0, 0, 0};
    case FileKind::Room:
        return {1, file.number, 0};
    case FileKind::Picture:
        return {1, file.number, 1};
    case FileKind::Sound:
        return {2, file.number, 0};
    case FileKind::View:
        return {3, file.number, 0};
    }
    return {};
}

}  // namespace

std::vector<ResourcePair> pairResources(const DiskContents& oldDisk, const DiskContents& newDisk)
{
    std::map<ResourceOrder, ResourcePair> pairs;
    for (const DiskFile& file : oldDisk.files) {
        // Indexing creates the pair when its key is new, and one side is set at once, so no pair
        // has two nulls.
        pairs[orderOf(file)].oldFile = &file;
    }
    for (const DiskFile& file : newDisk.files) {
        pairs[orderOf(file)].newFile = &file;
    }
    std::vector<ResourcePair> ordered;
    ordered.reserve(pairs.size());
    for (const auto& [order, pair] : pairs) {
        ordered.push_back(pair);
    }
    return ordered;
}
