#pragma once
// The argument layouts an action code can have, as the action area shows
// them: up to four arguments, each one byte (NUM, VAR and OBJECT look the
// same in the bytes) or two (MSGOFS, a message offset). That makes 31
// layouts: one without arguments, two with one, four with two, eight with
// three and sixteen with four. A set of layouts is a 32-bit mask.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "lister/actions.h"
#include "lister/names.h"

// Codes 0 to lastActionCode name actions; a byte above that, in a place
// where a code is read, is an invalid action.
constexpr size_t actionCodes = lastActionCode + 1;

constexpr size_t layoutCount = 31;
using LayoutId = uint8_t;
using LayoutSet = uint32_t;
constexpr LayoutSet allLayouts = (LayoutSet{1} << layoutCount) - 1;
constexpr LayoutId noArguments = 0;

// One layout: how many arguments, and which of them are message offsets
// (bit i for argument i). Layouts are numbered by argument count, then by
// that mask: id = 2^count - 1 + mask.
struct Layout {
    uint8_t arguments = 0;
    uint8_t messageSlots = 0;
};

constexpr Layout layoutOf(LayoutId id)
{
    uint8_t arguments = 0;
    while (id + 1u >= (2u << arguments)) {
        ++arguments;
    }
    return {arguments, static_cast<uint8_t>(id + 1u - (1u << arguments))};
}

constexpr LayoutId layoutIdOf(Layout layout)
{
    return static_cast<LayoutId>((1u << layout.arguments) - 1 + layout.messageSlots);
}

constexpr LayoutSet setOf(LayoutId id)
{
    return LayoutSet{1} << id;
}

constexpr bool isMessageSlot(Layout layout, size_t slot)
{
    return (layout.messageSlots >> slot & 1u) != 0;
}

constexpr std::array<uint8_t, layoutCount> makeLayoutWidths()
{
    std::array<uint8_t, layoutCount> widths{};
    for (size_t id = 0; id < layoutCount; ++id) {
        const Layout layout = layoutOf(static_cast<LayoutId>(id));
        for (size_t slot = 0; slot < layout.arguments; ++slot) {
            widths[id] += static_cast<uint8_t>(
                argumentBytes(isMessageSlot(layout, slot) ? ArgType::MsgOfs : ArgType::Num));
        }
    }
    return widths;
}
inline constexpr std::array<uint8_t, layoutCount> layoutWidths = makeLayoutWidths();

// The argument bytes a record of the layout takes after its code.
constexpr size_t layoutBytes(LayoutId id)
{
    return layoutWidths[id];
}

// The layout a signature from the definitions gives: its types in slot
// order, None slots left out, as the action printer reads them.
LayoutId layoutOfSignature(const ActionSignature& signature);

// The signature's arguments for a layout: NUM for every one-byte argument.
std::array<ArgType, actionArgSlots> argumentsOf(LayoutId id);

// "(NUM, MSGOFS)", or "()" for no arguments.
std::string layoutText(LayoutId id);
