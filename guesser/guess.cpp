#include "guesser/guess.h"

#include <algorithm>
#include <bit>
#include <optional>

#include "common/byte_reader.h"
#include "guesser/room_order.h"

namespace {

// How many times the stretches are narrowed from the start to find the
// ones at odds with the rest, at most: each time one more is left out.
constexpr size_t mostLeftOutSearches = 8;
constexpr size_t mostSuspects = 16;
// How much likelier (ln) the other rooms must find a layout that a single
// room rules out, for that room to be taken as at odds with them: a hand
// patch that happens to read whole.
constexpr double atOddsMargin = 10;
// How many other rooms must find a layout likelier for the one room that
// rules it out to be at odds with them.
constexpr long minimumWitnesses = 2;
// How many times rooms found at odds send the guess back to the start.
constexpr size_t mostOddsRounds = 4;

Candidates startingCandidates(const NameTables& given)
{
    Candidates candidates;
    for (size_t code = 0; code < actionCodes; ++code) {
        candidates[code] = givenByDefinitions(given, code) ? setOf(layoutOfSignature(given.actions[code])) : allLayouts;
    }
    return candidates;
}

// Leaves out the stretches that no layouts read whole: with any layouts
// but those given, not even a loose reading reads them.
void leaveOutUnreadable(const DiskEvidence& disk, const Candidates& start, std::vector<bool>& counts)
{
    for (uint32_t stretch = 0; stretch < disk.stretches.size(); ++stretch) {
        if (!looseReadings(roomOf(disk, stretch), boundsOf(disk, stretch), start).readable) {
            counts[stretch] = false;
        }
    }
}

struct Narrowed {
    StretchConstraints constraints;
    Candidates candidates;
    std::optional<uint32_t> unreadable;
    std::array<std::vector<uint32_t>, actionCodes> narrowedBy;
};

Narrowed narrowedFrom(const DiskEvidence& disk, const Candidates& start, const std::vector<bool>& counts)
{
    Narrowed narrowed{stretchConstraints(disk, counts), start, std::nullopt, {}};
    narrowed.unreadable = narrowFully(narrowed.constraints, narrowed.candidates, &narrowed.narrowedBy);
    return narrowed;
}

// The stretches that narrowed the codes `failed` may read, code by code
// in the order they did, at most mostSuspects.
std::vector<uint32_t> suspectsOf(const Narrowed& narrowed, uint32_t failed)
{
    std::vector<uint32_t> suspects;
    for (size_t code = 0; code < actionCodes; ++code) {
        const std::vector<uint32_t>& readers = narrowed.constraints.readers[code];
        if (!std::binary_search(readers.begin(), readers.end(), failed)) {
            continue;
        }
        for (uint32_t by : narrowed.narrowedBy[code]) {
            if (by != failed && std::find(suspects.begin(), suspects.end(), by) == suspects.end()) {
                suspects.push_back(by);
            }
        }
    }
    suspects.resize(std::min(suspects.size(), mostSuspects));
    return suspects;
}

// The stretches that can be left out so that the rest read whole. When a
// stretch fails, the stretches that narrowed the codes it may read are left
// out one at a time, and the first whose leaving out lets the rest read
// goes (a hand patch read first); when none does, the failing one goes.
// Past the searches, each failure takes its whole room out, so that the
// narrowing is redone at most once a room.
Narrowed narrowedAtOdds(const DiskEvidence& disk, const Candidates& start, std::vector<bool>& counts)
{
    std::optional<Narrowed> narrowed;
    narrowed.emplace(narrowedFrom(disk, start, counts));
    for (size_t search = 0; narrowed->unreadable; ++search) {
        const uint32_t failed = *narrowed->unreadable;
        if (search >= mostLeftOutSearches) {
            const uint32_t room = disk.stretches[failed].room;
            for (uint32_t stretch = 0; stretch < disk.stretches.size(); ++stretch) {
                counts[stretch] = counts[stretch] && disk.stretches[stretch].room != room;
            }
            narrowed.reset();
            narrowed.emplace(narrowedFrom(disk, start, counts));
            continue;
        }
        std::vector<uint32_t> suspects = suspectsOf(*narrowed, failed);
        suspects.push_back(failed);
        for (uint32_t suspect : suspects) {
            counts[suspect] = false;
            narrowed.reset();
            narrowed.emplace(narrowedFrom(disk, start, counts));
            if (!narrowed->unreadable || suspect == failed) {
                break;
            }
            counts[suspect] = true;
        }
    }
    return std::move(*narrowed);
}

// Per code, per layout: the stretches that rule the layout out, with
// every other code kept to its candidates, and the rooms they lie in. A
// loose reading of each stretch with the code opened up tells: it rules
// out less than an exact one could, never more.
struct Objection {
    std::vector<uint32_t> stretches;
    std::vector<uint32_t> rooms;
};
using Objections = std::array<std::array<Objection, layoutCount>, actionCodes>;

Objections objectionsTo(const StretchConstraints& constraints, const Candidates& candidates,
                        const Candidates& start)
{
    const DiskEvidence& disk = constraints.disk;
    Objections objections;
    for (size_t code = 0; code < actionCodes; ++code) {
        Candidates widened = candidates;
        widened[code] = start[code];
        for (uint32_t stretch : constraints.readers[code]) {
            const LayoutSet allowed = looseReadings(roomOf(disk, stretch), boundsOf(disk, stretch), widened).allowed[code];
            const uint32_t room = disk.stretches[stretch].room;
            for (LayoutId id = 0; id < layoutCount; ++id) {
                if ((start[code] & ~allowed & setOf(id)) == 0) {
                    continue;
                }
                Objection& objection = objections[code][id];
                objection.stretches.push_back(stretch);
                if (objection.rooms.empty() || objection.rooms.back() != room) {
                    objection.rooms.push_back(room);
                }
            }
        }
    }
    return objections;
}

// The rooms of the choice that read each code.
std::array<std::vector<uint32_t>, actionCodes> roomsReading(const StretchConstraints& constraints,
                                                            const Layouts& layouts)
{
    const DiskEvidence& disk = constraints.disk;
    std::array<std::vector<uint32_t>, actionCodes> rooms;
    for (uint32_t stretch = 0; stretch < disk.stretches.size(); ++stretch) {
        if (!constraints.counts[stretch]) {
            continue;
        }
        SettledReading reading;
        settledReading(roomOf(disk, stretch), boundsOf(disk, stretch), layouts, reading);
        const uint32_t room = disk.stretches[stretch].room;
        for (RecordAt record : reading.records) {
            if (rooms[record.code].empty() || rooms[record.code].back() != room) {
                rooms[record.code].push_back(room);
            }
        }
    }
    return rooms;
}

// The stretches of rooms at odds with the rest: a room that alone rules
// out a layout of a code two other rooms at least read, where those rooms
// read whole with it and find it far likelier. One other room is no
// witness: a wide layout that swallows what follows a rare code's one
// record (a 255 and a sequence no script calls) can be likelier there.
std::vector<uint32_t> stretchesAtOdds(const StretchConstraints& constraints, const Choice& choice,
                                      const Objections& objections,
                                      const std::array<std::vector<uint32_t>, actionCodes>& reading)
{
    const DiskEvidence& disk = constraints.disk;
    const ChoiceCounts counts = choiceCounts(constraints, choice.layouts);
    std::vector<uint32_t> atOdds;
    for (size_t code = 0; code < actionCodes; ++code) {
        for (LayoutId id = 0; id < layoutCount; ++id) {
            const Objection& objection = objections[code][id];
            if (objection.rooms.size() != 1 || id == choice.layouts[code]) {
                continue;
            }
            const uint32_t lone = objection.rooms.front();
            const auto others = std::count_if(reading[code].begin(), reading[code].end(),
                                              [&](uint32_t room) { return room != lone; });
            if (others < minimumWitnesses) {
                continue;
            }
            Layouts other = choice.layouts;
            other[code] = id;
            std::vector<uint32_t> rest;
            bool whole = true;
            for (uint32_t stretch : constraints.readers[code]) {
                if (disk.stretches[stretch].room == lone) {
                    continue;
                }
                SettledReading settled;
                settledReading(roomOf(disk, stretch), boundsOf(disk, stretch), other, settled);
                whole = whole && settled.fault == ReadingFault::None;
                rest.push_back(stretch);
            }
            if (!whole) {
                continue;
            }
            const ChangedCounts changed = changedCounts(disk, counts, choice.layouts, other, rest);
            const double gain = scoreOf(counts.prior, changed.reading, changed.unnamed, other) -
                                scoreOf(counts.prior, counts.reading, counts.unnamed, choice.layouts);
            if (gain < atOddsMargin) {
                continue;
            }
            atOdds.insert(atOdds.end(), objection.stretches.begin(), objection.stretches.end());
        }
    }
    std::sort(atOdds.begin(), atOdds.end());
    atOdds.erase(std::unique(atOdds.begin(), atOdds.end()), atOdds.end());
    return atOdds;
}

// Whether a code's layout is certain: one candidate left, and, for a code
// several rooms read, every other layout ruled out by two rooms at least,
// so that no single damaged room decides it.
bool certainOf(size_t code, const Choice& choice, const Objections& objections, size_t roomsReadingIt,
               const Candidates& start)
{
    if (!choice.whole || choice.candidates[code] != setOf(choice.layouts[code])) {
        return false;
    }
    const size_t witnesses = roomsReadingIt >= 2 ? 2 : 1;
    for (LayoutId id = 0; id < layoutCount; ++id) {
        if ((start[code] & setOf(id)) != 0 && id != choice.layouts[code] &&
            objections[code][id].rooms.size() < witnesses) {
            return false;
        }
    }
    return true;
}

// What the stretches that count read of each code under the choice.
void countReads(const DiskEvidence& disk, const std::vector<bool>& counts, const Layouts& layouts,
                std::vector<CodeGuess>& guesses)
{
    std::array<std::vector<uint32_t>, actionCodes> rooms;
    std::array<std::vector<std::pair<uint32_t, uint32_t>>, actionCodes> messages;
    for (uint32_t stretch = 0; stretch < disk.stretches.size(); ++stretch) {
        if (!counts[stretch]) {
            continue;
        }
        const uint32_t room = disk.stretches[stretch].room;
        const RoomEvidence& evidence = disk.rooms[room];
        SettledReading reading;
        settledReading(evidence, boundsOf(disk, stretch), layouts, reading);
        for (RecordAt record : reading.records) {
            ++guesses[record.code].records;
            rooms[record.code].push_back(room);
            const Layout layout = layoutOf(layouts[record.code]);
            size_t at = record.pos + 1;
            for (size_t slot = 0; slot < layout.arguments; ++slot) {
                const bool message = isMessageSlot(layout, slot);
                if (message) {
                    messages[record.code].push_back({room, evidence.messageAt[at]});
                }
                at += argumentBytes(message ? ArgType::MsgOfs : ArgType::Num);
            }
        }
    }
    for (size_t code = 0; code < actionCodes; ++code) {
        std::sort(rooms[code].begin(), rooms[code].end());
        guesses[code].rooms = static_cast<size_t>(std::unique(rooms[code].begin(), rooms[code].end()) - rooms[code].begin());
        std::sort(messages[code].begin(), messages[code].end());
        guesses[code].messagesNamed =
            static_cast<size_t>(std::unique(messages[code].begin(), messages[code].end()) - messages[code].begin());
    }
}

// A stretch left out that the choice does not read whole: where it
// fails, and each code whose layout alone stands in the way.
void explainLeftOut(const DiskEvidence& disk, uint32_t stretch, const Layouts& layouts, const NameTables& given,
                    std::vector<CodeGuess>& guesses, Guess& guess)
{
    const uint32_t room = disk.stretches[stretch].room;
    const RoomEvidence& evidence = disk.rooms[room];
    const Stretch bounds = boundsOf(disk, stretch);
    SettledReading reading;
    settledReading(evidence, bounds, layouts, reading);
    if (reading.fault == ReadingFault::None) {
        return;
    }
    if (guess.leftOut.empty() || guess.leftOut.back().room != room) {
        guess.leftOut.push_back({room, reading.faultAt, reading.fault});
    }
    std::vector<uint8_t> read;
    for (RecordAt record : reading.records) {
        read.push_back(record.code);
    }
    ByteReader at{evidence.actions, reading.faultAt};
    if (const uint8_t code = at.u8(); code <= lastActionCode) {
        read.push_back(code);
    }
    std::sort(read.begin(), read.end());
    read.erase(std::unique(read.begin(), read.end()), read.end());
    for (uint8_t code : read) {
        if (givenByDefinitions(given, code)) {
            continue;
        }
        LayoutSet wouldFit = 0;
        Layouts trial = layouts;
        for (LayoutId id = 0; id < layoutCount; ++id) {
            trial[code] = id;
            SettledReading other;
            settledReading(evidence, bounds, trial, other);
            wouldFit |= other.fault == ReadingFault::None ? setOf(id) : 0;
        }
        if (wouldFit != 0) {
            std::vector<Disagreement>& disagreements = guesses[code].disagreements;
            if (disagreements.empty() || disagreements.back().room != room) {
                disagreements.push_back({room, 0});
            }
            disagreements.back().wouldFit |= wouldFit;
        }
    }
}

// A code that only stretches left out read takes the layout that reads
// the most of them whole, the one with fewest arguments among equals.
void layoutsLeftOutRead(const DiskEvidence& disk, const std::vector<bool>& counts, const NameTables& given,
                        const std::vector<CodeGuess>& guesses, Layouts& layouts)
{
    for (size_t code = 0; code < actionCodes; ++code) {
        if (guesses[code].records > 0 || givenByDefinitions(given, code)) {
            continue;
        }
        size_t mostWhole = 0;
        LayoutId best = noArguments;
        Layouts trial = layouts;
        for (LayoutId id = 0; id < layoutCount; ++id) {
            trial[code] = id;
            size_t whole = 0;
            for (uint32_t stretch : disk.stretchesHolding[code]) {
                if (!counts[stretch]) {
                    SettledReading reading;
                    settledReading(roomOf(disk, stretch), boundsOf(disk, stretch), trial, reading);
                    whole += reading.fault == ReadingFault::None ? 1 : 0;
                }
            }
            if (whole > mostWhole) {
                mostWhole = whole;
                best = id;
            }
        }
        layouts[code] = best;
    }
}

// The codes the listings print with the choice: each sequence read from
// its called offset as the listing reads it, in damaged rooms too.
std::vector<bool> codesListed(const DiskEvidence& disk, const Layouts& layouts)
{
    std::vector<bool> listed(actionCodes, false);
    for (const RoomEvidence& room : disk.rooms) {
        for (RecordAt record : calledRecords(room, layouts)) {
            listed[record.code] = true;
        }
    }
    return listed;
}

}  // namespace

bool givenByDefinitions(const NameTables& given, size_t code)
{
    return given.actions[code].name.has_value();
}

Guess guessSignatures(std::span<const RoomFile> named, const NameTables& given)
{
    const std::vector<RoomFile> rooms = roomsInOrder(named);
    Guess guess;
    for (const RoomFile& room : rooms) {
        guess.roomNames.push_back(room.name);
    }
    const DiskEvidence disk = diskEvidence(rooms);
    for (const RoomEvidence& room : disk.rooms) {
        guess.roomDamage.push_back(room.damage);
    }
    const Candidates start = startingCandidates(given);
    std::vector<bool> counts(disk.stretches.size(), true);
    leaveOutUnreadable(disk, start, counts);
    // Narrow and choose; then leave out the rooms at odds with the rest,
    // and again, until none is.
    std::optional<Narrowed> narrowed;
    std::optional<Choice> choice;
    Objections objections;
    std::array<std::vector<uint32_t>, actionCodes> reading;
    for (size_t round = 0;; ++round) {
        narrowed.reset();
        narrowed.emplace(narrowedAtOdds(disk, start, counts));
        choice = choose(narrowed->constraints, narrowed->candidates);
        objections = objectionsTo(narrowed->constraints, choice->candidates, start);
        reading = roomsReading(narrowed->constraints, choice->layouts);
        const std::vector<uint32_t> atOdds =
            round < mostOddsRounds && choice->whole ? stretchesAtOdds(narrowed->constraints, *choice, objections, reading)
                                                    : std::vector<uint32_t>{};
        if (atOdds.empty()) {
            break;
        }
        for (uint32_t stretch : atOdds) {
            counts[stretch] = false;
        }
    }

    std::vector<CodeGuess> guesses(actionCodes);
    countReads(disk, counts, choice->layouts, guesses);
    layoutsLeftOutRead(disk, counts, given, guesses, choice->layouts);
    guess.layouts = choice->layouts;

    for (size_t code = 0; code < actionCodes; ++code) {
        CodeGuess& codeGuess = guesses[code];
        const CodeChoice& codeChoice = choice->codes[code];
        codeGuess.code = static_cast<uint8_t>(code);
        codeGuess.layout = choice->layouts[code];
        codeGuess.evidence = codeGuess.records > 0;
        codeGuess.certain = codeGuess.evidence && certainOf(code, *choice, objections, reading[code].size(), start);
        if (choice->whole) {
            codeGuess.alsoFit = codeChoice.fitting & ~setOf(codeGuess.layout);
            codeGuess.notRuledOut = codeChoice.undecided;
            codeGuess.alternatives = codeChoice.alternatives;
        } else {
            codeGuess.notRuledOut = choice->candidates[code] & ~setOf(codeGuess.layout);
        }
    }
    for (uint32_t stretch = 0; stretch < disk.stretches.size(); ++stretch) {
        if (!counts[stretch]) {
            explainLeftOut(disk, stretch, choice->layouts, given, guesses, guess);
        }
    }
    const std::vector<bool> listed = codesListed(disk, choice->layouts);
    for (size_t code = 0; code < actionCodes; ++code) {
        if (listed[code] && !givenByDefinitions(given, code)) {
            guess.codes.push_back(std::move(guesses[code]));
        }
    }
    return guess;
}
