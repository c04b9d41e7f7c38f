/*
 * Turns a choice of layouts into counts, and the counts into one log-likelihood. choiceCounts
 * reads all stretches that count through countStretch and tallies how often each message is named.
 * changedCounts then evaluates a different choice by reading only the stretches it is given,
 * twice: their old counts are taken out and the new ones put in. scoreOf works from counts alone,
 * so it takes full and changed counts alike.
 */
#include "guesser/odds.h"

#include <algorithm>
#include <bitset>
#include <cmath>

#include "common/byte_reader.h"

namespace {

// The Dirichlet weight of each kind: small, so that what the readings
// show soon outweighs it.
constexpr double concentration = 0.5;
// The odds of a message no action names: rooms the game's tools build
// have none.
constexpr double unnamedOdds = 0.02;
constexpr double repeatOdds = 0.05;
// The weight of the prior of one-byte arguments, and how it is spread:
// half of it over small numbers, the smaller the likelier (1/(n+1)), half
// over the variables the scripts test.
constexpr double numberWeight = 8;
// Applies only when some room tests a variable; otherwise numberPrior gives the small numbers the
// whole weight.
constexpr double testedShare = 0.5;

// ln of the marginal likelihood of the counts under a symmetric Dirichlet
// prior: how likely the draws are when their distribution is learnt from
// them.
template <typename Counts>
double dirichletMultinomial(const Counts& counts)
{
    double total = 0;
    double score = 0;
    for (const auto count : counts) {
        const auto n = static_cast<double>(count);
        // For a count of 3 this is ln(0.5 * 1.5 * 2.5), and for 0 it is 0. Counts {4, 0} come to
        // ln(6.5625 / 24) and {2, 2} to ln(0.5625 / 24), so draws that keep to one kind score
        // higher.
        score += std::lgamma(concentration + n) - std::lgamma(concentration);
        total += n;
    }
    // Kinds never drawn count here too, so a longer array lowers the score of the same draws.
    const double weight = concentration * static_cast<double>(counts.size());
    return score + std::lgamma(weight) - std::lgamma(weight + total);
}

// ln of the marginal likelihood of one-byte arguments: a Dirichlet prior
// of total weight numberWeight spread as `prior` says.
double numbersScore(const NumberPrior& prior, const std::array<long, 256>& counts)
{
    double score = 0;
    double total = 0;
    for (size_t byte = 0; byte < counts.size(); ++byte) {
        // Must be above 0, where lgamma is finite; numberPrior gives even untested bytes a share
        // of the small-number half.
        const double weight = numberWeight * prior[byte];
        const auto n = static_cast<double>(counts[byte]);
        score += std::lgamma(weight + n) - std::lgamma(weight);
        total += n;
    }
    return score + std::lgamma(numberWeight) - std::lgamma(numberWeight + total);
}

uint8_t byteAt(const RoomEvidence& room, size_t pos)
{
    ByteReader at{room.actions, pos};
    return at.u8();
}

// Leaves `named` alone, since changedCounts works out the namings itself. `whole` is and-ed under
// either sign, so subtracting never turns it back to true.
void addChanges(ReadingCounts& counts, const ReadingCounts& change, long sign)
{
    for (size_t code = 0; code < actionCodes; ++code) {
        counts.records[code] += sign * change.records[code];
    }
    for (size_t byte = 0; byte < counts.numbers.size(); ++byte) {
        counts.numbers[byte] += sign * change.numbers[byte];
    }
    counts.ends += sign * change.ends;
    counts.uncalledStarts += sign * change.uncalledStarts;
    counts.repeats += sign * change.repeats;
    counts.messageOffsets += sign * change.messageOffsets;
    counts.messagePicks += static_cast<double>(sign) * change.messagePicks;
    counts.whole = counts.whole && change.whole;
}

}  // namespace

// Adds to what `counts` already holds, so one object can gather many stretches. A stretch with a
// fault still contributes the records and ends read before it.
void countStretch(const DiskEvidence& disk, uint32_t stretch, const Layouts& layouts, ReadingCounts& counts)
{
    const uint32_t roomIndex = disk.stretches[stretch].room;
    const RoomEvidence& room = disk.rooms[roomIndex];
    SettledReading reading;
    settledReading(room, boundsOf(disk, stretch), layouts, reading);
    counts.whole = counts.whole && reading.fault == ReadingFault::None;
    // Each of the room's messages is taken as equally likely: with 8 messages a pick costs ln 8,
    // about 2.08. The floor of 1 keeps the logarithm finite for a room without messages.
    const double pick = -std::log(static_cast<double>(std::max<size_t>(room.messageCount, 1)));
    // Starts empty for each stretch, so its first record is never a repeat. It is not reset at a
    // 255, so the last record of one sequence is compared with the first of the next.
    std::span<const uint8_t> previous;
    for (RecordAt record : reading.records) {
        ++counts.records[record.code];
        ByteReader recordBytes{room.actions, record.pos};
        // The code byte is included, so records with equal arguments but different codes differ.
        const std::span<const uint8_t> bytes = recordBytes.take(1 + layoutBytes(layouts[record.code]));
        counts.repeats += previous.size() == bytes.size() && std::equal(bytes.begin(), bytes.end(), previous.begin()) ? 1 : 0;
        previous = bytes;
        const Layout layout = layoutOf(layouts[record.code]);
        size_t at = record.pos + 1;
        for (size_t slot = 0; slot < layout.arguments; ++slot) {
            if (isMessageSlot(layout, slot)) {
                ++counts.messageOffsets;
                counts.messagePicks += pick;
                // settledReading lists a record only where room.fits allows its layout, so the
                // offset read here names a message start.
                counts.named.push_back({roomIndex, room.messageAt[at]});
                at += argumentBytes(ArgType::MsgOfs);
            } else {
                ++counts.numbers[byteAt(room, at)];
                at += argumentBytes(ArgType::Num);
            }
        }
    }
    counts.uncalledStarts += static_cast<long>(reading.uncalledStarts);
    // A 255 before the stretch's end starts an uncalled sequence, and the closing one is there
    // only without a fault. Three 255s, the last at the end, give 2 uncalled starts and 3 ends.
    counts.ends += static_cast<long>(reading.uncalledStarts) + (reading.fault == ReadingFault::None ? 1 : 0);
}

NumberPrior numberPrior(const DiskEvidence& disk)
{
    std::bitset<256> tested;
    for (const RoomEvidence& room : disk.rooms) {
        tested |= room.testedVariables;
    }
    const double testedWeight = tested.any() ? testedShare : 0;
    NumberPrior prior{};
    double harmonic = 0;
    for (size_t byte = 0; byte < prior.size(); ++byte) {
        harmonic += 1.0 / static_cast<double>(byte + 1);
    }
    for (size_t byte = 0; byte < prior.size(); ++byte) {
        // Dividing by the harmonic sum, about 6.12, makes the first part add up to its share. With
        // four tested variables, byte 0 gets 0.5 / 6.12, about 0.082, and each tested byte gets
        // 0.125 on top of its own small-number part.
        prior[byte] = (1 - testedWeight) / static_cast<double>(byte + 1) / harmonic +
                      (tested[byte] ? testedWeight / static_cast<double>(tested.count()) : 0);
    }
    return prior;
}

ChoiceCounts choiceCounts(const StretchConstraints& constraints, const Layouts& layouts)
{
    const DiskEvidence& disk = constraints.disk;
    ChoiceCounts counts;
    counts.prior = numberPrior(disk);
    counts.namings.resize(disk.rooms.size());
    // Marks a room once however many of its stretches count, so its messages are added once.
    std::vector<bool> roomCounts(disk.rooms.size(), false);
    for (uint32_t stretch = 0; stretch < disk.stretches.size(); ++stretch) {
        if (constraints.counts[stretch]) {
            countStretch(disk, stretch, layouts, counts.reading);
            roomCounts[disk.stretches[stretch].room] = true;
        }
    }
    for (uint32_t room = 0; room < disk.rooms.size(); ++room) {
        if (roomCounts[room]) {
            // Rooms without a counting stretch keep an empty list, and their messages are not held
            // against the choice as unnamed.
            counts.namings[room].assign(disk.rooms[room].messageCount, 0);
            counts.messages += static_cast<long>(disk.rooms[room].messageCount);
        }
    }
    for (MessageAt message : counts.reading.named) {
        ++counts.namings[message.room][message.message];
    }
    // The tallies now hold this, and changedCounts copies `reading` on each call.
    counts.reading.named.clear();
    counts.unnamed = counts.messages;
    for (const std::vector<long>& room : counts.namings) {
        counts.unnamed -= static_cast<long>(std::count_if(room.begin(), room.end(), [](long n) { return n > 0; }));
    }
    return counts;
}

double scoreOf(const NumberPrior& prior, const ReadingCounts& counts, long unnamed, const Layouts& layouts)
{
    std::array<long, layoutCount> layoutsRead{};
    long records = 0;
    for (size_t code = 0; code < actionCodes; ++code) {
        records += counts.records[code];
        // Counts codes, not records: a layout used by three codes gets 3 however often they occur,
        // and a code never read adds nothing.
        layoutsRead[layouts[code]] += counts.records[code] > 0 ? 1 : 0;
    }
    const std::array<long, 2> followsOrEnds = {records, counts.ends};
    // The difference is the number of stretches read without a fault, each of which begins at a
    // called offset.
    const std::array<long, 2> calledOrNot = {counts.ends - counts.uncalledStarts, counts.uncalledStarts};
    // `whole` has no part in the score. A repeat costs about 3.0 and an unnamed message about 3.9.
    return dirichletMultinomial(counts.records) + numbersScore(prior, counts.numbers) +
           dirichletMultinomial(layoutsRead) + dirichletMultinomial(followsOrEnds) +
           dirichletMultinomial(calledOrNot) + counts.messagePicks +
           std::log(repeatOdds) * static_cast<double>(counts.repeats) +
           std::log(unnamedOdds) * static_cast<double>(unnamed);
}

// `changed` should list each stretch that reads differently once, as a duplicate would be taken
// out and added twice. Its stretches must be among those that count, because other rooms may have
// no tallies to index.
ChangedCounts changedCounts(const DiskEvidence& disk, const ChoiceCounts& counts, const Layouts& chosen,
                            const Layouts& other, const std::vector<uint32_t>& changed)
{
    ReadingCounts before;
    ReadingCounts after;
    for (uint32_t stretch : changed) {
        countStretch(disk, stretch, chosen, before);
        countStretch(disk, stretch, other, after);
    }
    ChangedCounts result{counts.reading, counts.unnamed};
    addChanges(result.reading, before, -1);
    addChanges(result.reading, after, 1);

    // Each message named under the chosen layouts loses one naming, each
    // named under the other gains one.
    std::vector<std::pair<MessageAt, long>> namings;
    for (MessageAt message : before.named) {
        namings.push_back({message, -1});
    }
    for (MessageAt message : after.named) {
        namings.push_back({message, 1});
    }
    // Brings all changes to one message together, so the loop below judges it by its net change.
    std::sort(namings.begin(), namings.end());
    for (size_t at = 0; at < namings.size();) {
        const MessageAt message = namings[at].first;
        const long was = counts.namings[message.room][message.message];
        long now = was;
        for (; at < namings.size() && namings[at].first == message; ++at) {
            now += namings[at].second;
        }
        // Only crossing zero matters. A message named once that loses that naming adds 1 to
        // unnamed; if the other choice names it twice instead, it goes from 1 to 2 and nothing
        // changes.
        result.unnamed += (now == 0 ? 1 : 0) - (was == 0 ? 1 : 0);
    }
    return result;
}
