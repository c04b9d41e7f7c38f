#include "guesser/choice.h"

#include <algorithm>
#include <bit>
#include <bitset>
#include <optional>

namespace {

// How many codes the narrowing left with each layout alone.
using LayoutCounts = std::array<long, layoutCount>;

LayoutCounts settledLayouts(const Candidates& candidates)
{
    LayoutCounts counts{};
    for (LayoutSet layouts : candidates) {
        if (std::popcount(layouts) == 1) {
            ++counts[static_cast<size_t>(std::countr_zero(layouts))];
        }
    }
    return counts;
}

// The layouts of a set in the order the search tries them: the preferred
// one first, then those with more message offsets, then the commoner
// among the settled codes.
std::vector<LayoutId> inOrder(LayoutSet layouts, std::optional<LayoutId> preferred, const LayoutCounts& common)
{
    std::vector<LayoutId> order;
    for (LayoutId id = 0; id < layoutCount; ++id) {
        if ((layouts & setOf(id)) != 0) {
            order.push_back(id);
        }
    }
    std::stable_sort(order.begin(), order.end(), [&](LayoutId a, LayoutId b) {
        if (preferred && (a == *preferred) != (b == *preferred)) {
            return a == *preferred;
        }
        // Where every offset names a message, a message is the likely reading.
        const int messagesA = std::popcount(layoutOf(a).messageSlots);
        const int messagesB = std::popcount(layoutOf(b).messageSlots);
        if (messagesA != messagesB) {
            return messagesA > messagesB;
        }
        return common[a] > common[b];
    });
    return order;
}

Layouts layoutsOf(const Candidates& candidates)
{
    Layouts layouts{};
    for (size_t code = 0; code < actionCodes; ++code) {
        layouts[code] = candidates[code] != 0 ? static_cast<LayoutId>(std::countr_zero(candidates[code])) : noArguments;
    }
    return layouts;
}

// A choice as candidates: its layout for every code that has candidates.
Candidates candidatesOf(const Layouts& layouts, const Candidates& candidates)
{
    Candidates chosen{};
    for (size_t code = 0; code < actionCodes; ++code) {
        chosen[code] = candidates[code] != 0 ? setOf(layouts[code]) : 0;
    }
    return chosen;
}

struct Search {
    const StretchConstraints& constraints;
    const LayoutCounts& common;
    const Layouts* preferred;  // null: no choice yet
    Worklist& work;
    size_t stepsLeft = searchSteps;
    bool gaveUp = false;

    // Narrows `candidates` to one whole choice and returns true, or
    // returns false when there is none (or the search gave up).
    bool solve(Candidates& candidates)
    {
        if (preferred != nullptr && solvedAsPreferred(candidates)) {
            return true;
        }
        std::optional<size_t> open;
        for (size_t code = 0; code < actionCodes; ++code) {
            const int count = std::popcount(candidates[code]);
            if (count > 1 && (!open || count < std::popcount(candidates[*open]))) {
                open = code;
            }
        }
        if (!open) {
            return true;
        }
        const size_t code = *open;
        const std::optional<LayoutId> prefer =
            preferred != nullptr ? std::optional<LayoutId>((*preferred)[code]) : std::nullopt;
        for (LayoutId id : inOrder(candidates[code], prefer, common)) {
            if (stepsLeft == 0) {
                gaveUp = true;
                return false;
            }
            --stepsLeft;
            Candidates next = candidates;
            next[code] = setOf(id);
            if (!narrow(constraints, next, constraints.readers[code], work) && solve(next)) {
                candidates = next;
                return true;
            }
            if (gaveUp) {
                return false;
            }
        }
        return false;
    }

    // Whether every open code can take its preferred layout at once; if
    // so, `candidates` becomes that choice.
    bool solvedAsPreferred(Candidates& candidates)
    {
        Candidates trial = candidates;
        std::vector<uint32_t> pending;
        for (size_t code = 0; code < actionCodes; ++code) {
            const LayoutSet layout = setOf((*preferred)[code]);
            if (std::popcount(candidates[code]) > 1 && (candidates[code] & layout) != 0) {
                trial[code] = layout;
                pending.insert(pending.end(), constraints.readers[code].begin(), constraints.readers[code].end());
            }
        }
        if (pending.empty() || narrow(constraints, trial, pending, work) ||
            std::any_of(trial.begin(), trial.end(), [](LayoutSet layouts) { return std::popcount(layouts) > 1; })) {
            return false;
        }
        candidates = trial;
        return true;
    }

    // A whole choice that gives `code` the layout `id` and keeps as much of
    // the preferred choice as it can: the codes of each stretch that will
    // not read are let go to their candidates, until none is left to let
    // go; the codes let go are then chosen by the search.
    bool repair(const Candidates& candidates, size_t code, LayoutId id, Candidates& found)
    {
        std::bitset<actionCodes> free;
        free.set(code);
        for (;;) {
            if (stepsLeft == 0) {
                gaveUp = true;
                return false;
            }
            --stepsLeft;
            Candidates trial = candidatesOf(*preferred, candidates);
            std::vector<uint32_t> pending;
            for (size_t other = 0; other < actionCodes; ++other) {
                if (free[other]) {
                    trial[other] = candidates[other];
                    pending.insert(pending.end(), constraints.readers[other].begin(), constraints.readers[other].end());
                }
            }
            trial[code] = setOf(id);
            const std::optional<uint32_t> unreadable = narrow(constraints, trial, pending, work);
            if (!unreadable) {
                found = trial;
                return solve(found);
            }
            bool letGo = false;
            for (uint8_t other : codesOf(*unreadable)) {
                if (!free[other] && std::popcount(candidates[other]) > 1) {
                    free.set(other);
                    letGo = true;
                }
            }
            if (!letGo) {
                return false;
            }
        }
    }

    // The codes a stretch may read.
    std::vector<uint8_t> codesOf(uint32_t stretch) const
    {
        if (constraints.exact[stretch].complete) {
            return constraints.scopes[stretch];
        }
        std::vector<uint8_t> held;
        for (size_t code = 0; code < actionCodes; ++code) {
            const std::vector<uint32_t>& readers = constraints.readers[code];
            if (std::binary_search(readers.begin(), readers.end(), stretch)) {
                held.push_back(static_cast<uint8_t>(code));
            }
        }
        return held;
    }
};

// How the choice `other` compares with `chosen`, whose counts are
// `counts`, for `layout` of a code: only the stretches that may read a
// code the two choices give different layouts read differently.
Alternative compare(const StretchConstraints& constraints, const ChoiceCounts& counts, const Layouts& chosen,
                    const Layouts& other, LayoutId layout)
{
    std::vector<uint32_t> changed;
    for (size_t code = 0; code < actionCodes; ++code) {
        if (chosen[code] != other[code]) {
            changed.insert(changed.end(), constraints.readers[code].begin(), constraints.readers[code].end());
        }
    }
    std::sort(changed.begin(), changed.end());
    changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
    const ChangedCounts theirs = changedCounts(constraints.disk, counts, chosen, other, changed);
    return {layout,
            scoreOf(counts.prior, counts.reading, counts.unnamed, chosen) -
                scoreOf(counts.prior, theirs.reading, theirs.unnamed, other),
            counts.unnamed - theirs.unnamed,
            theirs.reading.messageOffsets - counts.reading.messageOffsets,
            theirs.reading.uncalledStarts - counts.reading.uncalledStarts};
}

// The codes the whole readings of the rooms read.
std::bitset<actionCodes> codesRead(const DiskEvidence& disk, const Layouts& layouts)
{
    std::bitset<actionCodes> read;
    for (const RoomEvidence& room : disk.rooms) {
        for (RecordAt record : settledReading(room, layouts).records) {
            read.set(record.code);
        }
    }
    return read;
}

}  // namespace

Choice choose(const StretchConstraints& constraints, const Candidates& narrowed)
{
    const LayoutCounts common = settledLayouts(narrowed);
    Choice choice;
    choice.candidates = narrowed;
    Worklist work;
    Candidates first = narrowed;
    Search start{constraints, common, nullptr, work};
    choice.whole = start.solve(first);
    if (!choice.whole) {
        // No whole choice found: each code's preferred layout.
        for (size_t code = 0; code < actionCodes; ++code) {
            const std::vector<LayoutId> order =
                inOrder(narrowed[code] != 0 ? narrowed[code] : allLayouts, std::nullopt, common);
            choice.layouts[code] = order.front();
            choice.codes[code].layout = order.front();
            choice.codes[code].undecided = narrowed[code] & ~setOf(order.front());
        }
        return choice;
    }
    choice.layouts = layoutsOf(first);

    // Each other layout of each open code the choice reads, against the
    // choice as it stands; until a round takes no better choice. The
    // layout of a code no room reads is of no matter.
    const std::bitset<actionCodes> read = codesRead(constraints.disk, choice.layouts);
    size_t stepsLeft = choiceSteps;
    ChoiceCounts counts = choiceCounts(constraints, choice.layouts);
    constexpr int mostRounds = 3;
    for (int round = 0; round < mostRounds; ++round) {
        bool better = false;
        for (size_t code = 0; code < actionCodes; ++code) {
            CodeChoice& codeChoice = choice.codes[code];
            codeChoice.fitting = setOf(choice.layouts[code]);
            codeChoice.undecided = 0;
            codeChoice.alternatives.clear();
            if (std::popcount(choice.candidates[code]) < 2 || !read[code]) {
                continue;
            }
            const std::vector<LayoutId> others =
                inOrder(choice.candidates[code] & ~setOf(choice.layouts[code]), std::nullopt, common);
            for (size_t tried = 0; tried < others.size(); ++tried) {
                const LayoutId id = others[tried];
                if (tried >= mostAlternativesTried || stepsLeft == 0) {
                    codeChoice.undecided |= setOf(id);
                    continue;
                }
                const size_t budget = std::min(searchSteps, stepsLeft);
                Search search{constraints, common, &choice.layouts, work, budget};
                Candidates trial;
                bool found = search.repair(choice.candidates, code, id, trial);
                if (!found && !search.gaveUp) {
                    // Nothing close: the whole search decides.
                    trial = choice.candidates;
                    trial[code] = setOf(id);
                    found = !narrow(constraints, trial, constraints.readers[code], work) && search.solve(trial);
                }
                stepsLeft -= budget - search.stepsLeft;
                if (!found) {
                    if (search.gaveUp) {
                        codeChoice.undecided |= setOf(id);
                    } else {
                        choice.candidates[code] &= ~setOf(id);  // no whole choice has it
                    }
                    continue;
                }
                const Layouts other = layoutsOf(trial);
                const Alternative alternative = compare(constraints, counts, choice.layouts, other, id);
                if (alternative.scoreLoss < 0) {
                    choice.layouts = other;
                    counts = choiceCounts(constraints, choice.layouts);
                    better = true;
                    break;
                }
                codeChoice.fitting |= setOf(id);
                codeChoice.alternatives.push_back(alternative);
            }
        }
        if (!better) {
            break;
        }
    }
    for (size_t code = 0; code < actionCodes; ++code) {
        CodeChoice& codeChoice = choice.codes[code];
        codeChoice.layout = choice.layouts[code];
        std::sort(codeChoice.alternatives.begin(), codeChoice.alternatives.end(),
                  [](const Alternative& a, const Alternative& b) { return a.scoreLoss < b.scoreLoss; });
    }
    return choice;
}
