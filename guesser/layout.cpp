/*
 * Converts layout numbers from and to the argument types of a signature, and into the text an
 * #action line shows.
 */
#include "guesser/layout.h"

LayoutId layoutOfSignature(const ActionSignature& signature)
{
    Layout layout;
    for (ArgType type : signature.args) {
        // A type without bytes takes no slot, so later arguments move up: Num, None, MsgOfs
        // becomes two arguments with bit 1 set, which is id 3 + 2 = 5.
        if (argumentBytes(type) == 0) {
            continue;
        }
        if (type == ArgType::MsgOfs) {
            layout.messageSlots |= static_cast<uint8_t>(1u << layout.arguments);
        }
        ++layout.arguments;
    }
    return layoutIdOf(layout);
}

std::array<ArgType, actionArgSlots> argumentsOf(LayoutId id)
{
    const Layout layout = layoutOf(id);
    std::array<ArgType, actionArgSlots> args{};
    for (size_t slot = 0; slot < layout.arguments; ++slot) {
        args[slot] = isMessageSlot(layout, slot) ? ArgType::MsgOfs : ArgType::Num;
    }
    return args;
}

std::string layoutText(LayoutId id)
{
    const Layout layout = layoutOf(id);
    std::string text = "(";
    for (size_t slot = 0; slot < layout.arguments; ++slot) {
        text += slot > 0 ? ", " : "";
        text += isMessageSlot(layout, slot) ? "MSGOFS" : "NUM";
    }
    return text + ")";
}
