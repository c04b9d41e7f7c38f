#pragma once
// How well one choice of layouts explains the rooms: the log-likelihood of
// the readings it gives, with every distribution learnt from those same
// readings (a Dirichlet-multinomial: the marginal likelihood). So a choice
// that reads the bytes as calls of few codes, each in one layout, with
// arguments that keep to few values, scores better than one that needs
// more codes, more kinds of layout or more kinds of argument: the
// simplest explanation of the bytes wins. On top of that, every MSGOFS
// picks one of its room's messages, the scripts call most sequences (how
// many they leave uncalled is learnt like the rest), the game's tools
// name every message of a room, and its scripts seldom call the same
// action with the same arguments twice in a row. A one-byte argument is most often a small
// number or a variable the scripts test, and the odds of its values are
// drawn towards those.

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "guesser/layout.h"
#include "guesser/narrowing.h"
#include "guesser/readings.h"

// A message of a room.
struct MessageAt {
    uint32_t room = 0;
    uint32_t message = 0;  // counted from 0 in the room's message area

    auto operator<=>(const MessageAt&) const = default;
};

// What the readings of some stretches under one choice hold.
struct ReadingCounts {
    std::array<long, actionCodes> records{};  // per code
    std::array<long, 256> numbers{};          // per byte value of a one-byte argument
    long ends = 0;                            // 255s read as the end of a sequence
    long uncalledStarts = 0;                  // sequences starting inside a stretch
    long repeats = 0;                         // records the same as the one before
    long messageOffsets = 0;                  // MSGOFS arguments
    double messagePicks = 0;                  // the log-likelihood of the messages they pick
    std::vector<MessageAt> named;             // the message of each MSGOFS
    bool whole = true;                        // every stretch was read whole
};

// Adds the reading of one stretch under `layouts`.
void countStretch(const DiskEvidence& disk, uint32_t stretch, const Layouts& layouts, ReadingCounts& counts);

// Per byte value: what a one-byte argument is expected to hold before
// any is seen. Sums to 1.
using NumberPrior = std::array<double, 256>;

NumberPrior numberPrior(const DiskEvidence& disk);

// The counts of a whole choice over the stretches that count, and per
// room and message how many MSGOFS arguments name it.
struct ChoiceCounts {
    NumberPrior prior;
    ReadingCounts reading;
    std::vector<std::vector<long>> namings;
    long messages = 0;  // in the rooms the stretches belong to
    long unnamed = 0;   // of those, the ones no MSGOFS names
};

ChoiceCounts choiceCounts(const StretchConstraints& constraints, const Layouts& layouts);

// The log-likelihood of a choice from its counts.
double scoreOf(const NumberPrior& prior, const ReadingCounts& counts, long unnamed, const Layouts& layouts);

// What changes when the stretches `changed` are read under `other` rather
// than under the choice `counts` was made from (`chosen`): the other
// choice's counts, and how many messages it leaves unnamed.
struct ChangedCounts {
    ReadingCounts reading;
    long unnamed = 0;
};

ChangedCounts changedCounts(const DiskEvidence& disk, const ChoiceCounts& counts, const Layouts& chosen,
                            const Layouts& other, const std::vector<uint32_t>& changed);
