#include "lister/actions.h"

#include <algorithm>

#include "lister/nesting.h"
#include "lister/text_format.h"

namespace {

ArgOutcome printMessage(const ScriptListing& listing, uint16_t offset, std::string& line)
{
    ByteReader message{listing.room.data, listing.room.messageStart + offset};
    std::span<const uint8_t> rest = message.take(message.remaining());
    auto end = std::find(rest.begin(), rest.end(), messageEnd);
    if (end == rest.end()) {
        return ArgOutcome::MessageRanOut;
    }
    line += '"';
    for (auto byte = rest.begin(); byte != end; ++byte) {
        if (*byte == messageLineBreak) {
            line += "\\n";
        } else {
            line += static_cast<char>(*byte);
        }
    }
    line += '"';
    return ArgOutcome::Printed;
}

}  // namespace

ArgOutcome printActionArg(const ScriptListing& listing, ArgType type, ByteReader& cursor,
                          std::string& line)
{
    switch (type) {
    case ArgType::Num: {
        uint8_t number = cursor.u8();
        appendDecimal(line, number);
        break;
    }
    case ArgType::Var:
        line += varName(listing.names, cursor.u8());
        break;
    case ArgType::Object:
        line += objectName(listing.names, cursor.u8());
        break;
    case ArgType::MsgOfs: {
        uint16_t offset = cursor.le16();
        if (!cursor.ranOut) {
            return printMessage(listing, offset, line);
        }
        break;
    }
    default:
        return ArgOutcome::Printed;
    }
    return cursor.ranOut ? ArgOutcome::ArgumentRanOut : ArgOutcome::Printed;
}

bool printAction(ScriptListing& listing, size_t start)
{
    std::string& out = listing.out;
    ByteReader cursor{listing.room.data, start};
    size_t actionEnd = listing.room.idleStart;
    while (cursor.pos < actionEnd) {
        size_t codeAt = cursor.pos;
        uint8_t code = cursor.u8();
        if (code == sequenceEnd) {
            return true;
        }
        if (code > lastActionCode) {
            printIndent(listing);
            out += "; Invalid action ";
            appendHex(out, code, 2);
            out += " at position ";
            appendHex(out, static_cast<unsigned>(codeAt - listing.room.actionStart));
            out += '\n';
            break;
        }

        // The whole line is built first, so that a cut-off argument leaves
        // no half line behind.
        std::string line = actionOpening(listing.names, code);
        const ActionSignature& signature = listing.names.actions[code];
        for (size_t slot = 0; slot < signature.args.size(); ++slot) {
            ArgType type = signature.args[slot];
            if (type == ArgType::None) {
                continue;
            }
            if (slot > 0) {
                line += ',';
            }
            switch (printActionArg(listing, type, cursor, line)) {
            case ArgOutcome::Printed:
                break;
            case ArgOutcome::ArgumentRanOut:
                printRanPastEnd(listing, "Action arguments");
                return false;
            case ArgOutcome::MessageRanOut:
                printRanPastEnd(listing, "Message text");
                return false;
            }
        }
        printIndent(listing);
        out += line;
        out += ");\n";
    }
    out += "\t; Warning: printAction ended without return()!\n";
    return true;
}
