/*
 * Sorts rooms by name, with runs of digits weighed as numbers, and drops repeats. roomsInOrder
 * orders a copy by namedBefore, which asks naturalCompare first and falls back on plain bytes, and
 * settles equal names by content. With ties broken that far, only identical rooms compare equal,
 * so the order of the input cannot show in the result.
 */
#include "guesser/room_order.h"

#include <algorithm>
#include <cstddef>
#include <tuple>

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The digits of the run that starts at `at`, leading zeros left out, and
// where the run ends.
std::string_view digitRun(std::string_view name, size_t& at)
{
    // A run of zeros alone leaves an empty view, shorter than that of any other number, so 0 and
    // 00 stand beside each other and before 1.
    while (at < name.size() && name[at] == '0') {
        ++at;
    }
    const size_t start = at;
    while (at < name.size() && isDigit(name[at])) {
        ++at;
    }
    return name.substr(start, at - start);
}

// -1, 0 or 1 as `a` comes before, beside or after `b` in natural order.
int naturalCompare(std::string_view a, std::string_view b)
{
    size_t i = 0;
    size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            const std::string_view numberA = digitRun(a, i);
            const std::string_view numberB = digitRun(b, j);
            // Without leading zeros the longer run is the larger number, so nothing is converted
            // and no run can overflow: 2 against 10 is one digit against two.
            if (numberA.size() != numberB.size()) {
                return numberA.size() < numberB.size() ? -1 : 1;
            }
            if (const int digits = numberA.compare(numberB); digits != 0) {
                return digits < 0 ? -1 : 1;
            }
            continue;
        }
        const auto byteA = static_cast<unsigned char>(a[i++]);
        const auto byteB = static_cast<unsigned char>(b[j++]);
        if (byteA != byteB) {
            return byteA < byteB ? -1 : 1;
        }
    }
    const bool aLeft = i < a.size();
    const bool bLeft = j < b.size();
    return aLeft == bLeft ? 0 : (aLeft ? 1 : -1);
}

bool bytesBefore(const RoomFile& a, const RoomFile& b)
{
    return std::lexicographical_compare(a.bytes.begin(), a.bytes.end(), b.bytes.begin(), b.bytes.end());
}

bool sameRoom(const RoomFile& a, const RoomFile& b)
{
    return a.name == b.name && std::equal(a.bytes.begin(), a.bytes.end(), b.bytes.begin(), b.bytes.end());
}

}  // namespace

bool namedBefore(std::string_view a, std::string_view b)
{
    if (const int natural = naturalCompare(a, b); natural != 0) {
        return natural < 0;
    }
    return a < b;
}

std::vector<RoomFile> roomsInOrder(std::span<const RoomFile> rooms)
{
    std::vector<RoomFile> ordered(rooms.begin(), rooms.end());
    std::sort(ordered.begin(), ordered.end(), [](const RoomFile& a, const RoomFile& b) {
        if (namedBefore(a.name, b.name)) {
            return true;
        }
        if (namedBefore(b.name, a.name)) {
            return false;
        }
        return bytesBefore(a, b);
    });
    // std::unique drops only neighbours; the sort has just put equal rooms side by side.
    ordered.erase(std::unique(ordered.begin(), ordered.end(), sameRoom), ordered.end());
    return ordered;
}
