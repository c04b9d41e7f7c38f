#include "lister/listing_out.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "tests/lister/lister_fixture.h"

namespace {

auto fields(const NamedPiece& piece)
{
    return std::tuple(piece.offset, piece.length, piece.kind, piece.use, piece.number, piece.action);
}

// A flushing listing that keeps every flushed run apart.
struct FlushedRuns {
    std::vector<std::string> runs;

    ListingOut listingOut(size_t bufferSize)
    {
        ListingOut out;
        out.bufferSize = bufferSize;
        out.flush = [this](std::string_view text) {
            runs.emplace_back(text);
            return true;
        };
        return out;
    }

    std::string whole() const
    {
        std::string text;
        for (const std::string& run : runs) {
            text += run;
        }
        return text;
    }
};

// Names: variable 5, object 4, actions 1 give(OBJECT,VAR) and 2 set(VAR,NUM);
// action 3, object 9 and variables 7, 12 and 20 have none. Words: look (7).
class NamedPieces : public ::testing::Test {
protected:
    NamedPieces()
    {
        lister.names.varNames[5] = "door_open";
        lister.names.objectNames[4] = "lamp";
        lister.defineAction(1, "give", {ArgType::Object, ArgType::Var});
        lister.defineAction(2, "set", {ArgType::Var, ArgType::Num});
        lister.defineWords({'l', 'o', 'o', 'k', 0, 1, 0, 7});
        room = loadRoom(roomFile);
    }

    std::string list(ListingOut& out) const
    {
        listRoom(room.areas, lister.words, lister.names, out);
        EXPECT_TRUE(finishListing(out));
        return out.text;
    }

    Lister lister;
    // Actions at 0: give(lamp,door_open) give(o9,v7) undefinedop3() set(door_open,1);
    // at 11: set(v20,9). Idle: a posn test with two conditions calling 0.
    // Input: said(look,(unknown 3 c8h)) and said(anyword,look) && door_open!=0,
    // both calling 11.
    const Bytes roomFile = buildRoom({
        {1, 4, 5, 1, 9, 7, 3, 2, 5, 1, 0xff, 2, 20, 9, 0xff},
        {10, 20, 30, 40, 5, 0x01, 12, 0x83, 0xfe, 0, 0, 0xff},
        {7, 0xc8, 0xfe, 11, 0, 250, 7, 5, 0x80, 0xfe, 11, 0, 0xff},
        {}});
    LoadedRoom room;
};

TEST_F(NamedPieces, EachPieceIsThePrintedName)
{
    struct Expected {
        std::string_view text;
        NameKind kind;
        NameUse use;
        uint8_t number;
        uint8_t action;
    };
    using enum NameKind;
    using enum NameUse;
    const Expected expected[] = {
        {"door_open", Variable, Condition, 5, 0},
        {"v12", Variable, Condition, 12, 0},
        {"give", Action, Call, 1, 0},
        {"lamp", Object, Argument, 4, 1},
        {"door_open", Variable, Argument, 5, 1},
        {"give", Action, Call, 1, 0},
        {"o9", Object, Argument, 9, 1},
        {"v7", Variable, Argument, 7, 1},
        {"undefinedop3", Action, Call, 3, 0},
        {"set", Action, Call, 2, 0},
        {"door_open", Variable, Argument, 5, 2},
        {"look", Word, Said, 7, 0},
        {"(unknown 3 c8h)", Word, Said, 0xc8, 0},
        {"set", Action, Call, 2, 0},
        {"v20", Variable, Argument, 20, 2},
        {"anyword", Word, Said, 250, 0},
        {"look", Word, Said, 7, 0},
        {"door_open", Variable, Condition, 5, 0},
        {"set", Action, Call, 2, 0},
        {"v20", Variable, Argument, 20, 2},
    };
    std::vector<NamedPiece> pieces;
    ListingOut out;
    out.pieces = &pieces;
    std::string text = list(out);

    ASSERT_EQ(pieces.size(), std::size(expected));
    for (size_t i = 0; i < pieces.size(); ++i) {
        SCOPED_TRACE(i);
        const NamedPiece& piece = pieces[i];
        ASSERT_LE(piece.offset + piece.length, text.size());
        EXPECT_EQ(text.substr(piece.offset, piece.length), expected[i].text);
        EXPECT_EQ(piece.kind, expected[i].kind);
        EXPECT_EQ(piece.use, expected[i].use);
        EXPECT_EQ(piece.number, expected[i].number);
        EXPECT_EQ(piece.action, expected[i].action);
    }
    // The pieces follow one another through the text.
    for (size_t i = 1; i < pieces.size(); ++i) {
        EXPECT_GE(pieces[i].offset, pieces[i - 1].offset + pieces[i - 1].length) << i;
    }
}

TEST_F(NamedPieces, RecordingAndFlushingLeaveTheTextAsItIs)
{
    ListingOut plain;
    std::string text = list(plain);
    ASSERT_NE(text.find("give(lamp,door_open);"), std::string::npos);

    std::vector<NamedPiece> inMemory;
    ListingOut recorded;
    recorded.pieces = &inMemory;
    EXPECT_EQ(list(recorded), text);

    // A buffer of 5 bytes flushes inside names: offsets still count from
    // the start of the whole listing.
    FlushedRuns flushed;
    std::vector<NamedPiece> streamed;
    ListingOut out = flushed.listingOut(5);
    out.pieces = &streamed;
    EXPECT_EQ(list(out), "");
    EXPECT_EQ(flushed.whole(), text);
    EXPECT_EQ(out.flushedBytes, text.size());
    ASSERT_EQ(streamed.size(), inMemory.size());
    for (size_t i = 0; i < streamed.size(); ++i) {
        EXPECT_EQ(fields(streamed[i]), fields(inMemory[i])) << i;
    }
}

// A message an action prints is a piece too, with its offset; and each line
// that reports a fault in the room is recorded where it starts, whatever
// its depth.
TEST(RecordedListing, MessagesAndFaultLines)
{
    Lister lister;
    lister.defineAction(4, "say", {ArgType::MsgOfs});
    // Actions at 0: say(message 3); at 4: an invalid action 80h, and so no
    // return. Idle: two posn tests calling them. Input: a said test that
    // runs off the end of the script.
    const Bytes roomFile = buildRoom({{4, 3, 0, 0xff, 0x80},
                                      {10, 20, 30, 40, 0xfe, 0, 0, 10, 20, 30, 40, 0xfe, 4, 0, 0xff},
                                      {7, 8, 0xfe, 0, 0},
                                      {'H', 'i', 0, 'B', 'y', 'e', 13, '!', 0}});
    const LoadedRoom room = loadRoom(roomFile);
    std::vector<NamedPiece> pieces;
    std::vector<size_t> faultLines;
    ListingOut out;
    out.pieces = &pieces;
    out.faultLines = &faultLines;
    listRoom(room.areas, lister.words, lister.names, out);
    ASSERT_TRUE(finishListing(out));
    const std::string& text = out.text;

    auto message = std::find_if(pieces.begin(), pieces.end(),
                                [](const NamedPiece& piece) { return piece.kind == NameKind::Message; });
    ASSERT_NE(message, pieces.end());
    EXPECT_EQ(text.substr(message->offset, message->length), "\"Bye\\n!\"");
    EXPECT_EQ(message->message, 3);
    EXPECT_EQ(message->use, NameUse::Argument);
    EXPECT_EQ(message->action, 4);

    std::vector<size_t> faultStarts;
    for (size_t start = 0; start < text.size(); start = text.find('\n', start) + 1) {
        const std::string_view line = std::string_view(text).substr(start).substr(0, text.find('\n', start) - start);
        const std::string_view body = line.substr(std::min(line.find_first_not_of('\t'), line.size()));
        if (body.starts_with("Error: ") || body.starts_with("; Invalid action ") || body.starts_with("; Warning: ")) {
            faultStarts.push_back(start);
        }
    }
    EXPECT_EQ(faultStarts.size(), 3u) << text;
    EXPECT_EQ(faultLines, faultStarts) << text;
}

TEST(ListingFlush, BufferStaysWithinItsSize)
{
    Lister lister;
    const Bytes roomFile = longListingRoom();
    LoadedRoom room = loadRoom(roomFile);
    std::string whole = lister.list(roomFile);
    ASSERT_GT(whole.size(), 4 * listingBufferSize);

    FlushedRuns flushed;
    ListingOut out = flushed.listingOut(listingBufferSize);
    listRoom(room.areas, lister.words, lister.names, out);
    EXPECT_LE(out.text.size(), listingBufferSize);
    EXPECT_LT(out.text.capacity(), 2 * listingBufferSize);
    EXPECT_TRUE(finishListing(out));
    EXPECT_EQ(out.text, "");
    EXPECT_EQ(flushed.whole(), whole);
    for (const std::string& run : flushed.runs) {
        EXPECT_LE(run.size(), listingBufferSize);
    }
}

TEST(ListingFlush, RunLargerThanTheBufferGoesStraightThrough)
{
    // A 40-byte message between two line breaks is one run; a 24-byte
    // buffer (which holds either banner) never holds it.
    const std::string longRun(40, 'x');
    Bytes messages = {'a', 13};
    messages.insert(messages.end(), longRun.begin(), longRun.end());
    messages.insert(messages.end(), {13, 'b', 0});
    Lister lister;
    lister.defineAction(1, "say", {ArgType::MsgOfs});
    Bytes roomFile = buildRoom({{1, 0, 0, 0xff}, {0xfb, 0xfe, 0, 0, 0xff}, {0xff}, messages});
    LoadedRoom room = loadRoom(roomFile);

    FlushedRuns flushed;
    constexpr size_t bufferSize = 24;
    ListingOut out = flushed.listingOut(bufferSize);
    listRoom(room.areas, lister.words, lister.names, out);
    EXPECT_TRUE(finishListing(out));
    EXPECT_EQ(flushed.whole(), lister.list(roomFile));
    // The long run goes on whole, in one piece larger than the buffer (the
    // run, or the line of a sequence listed before, which holds it).
    auto holdsLongRun = [&](const std::string& run) {
        return run.size() > bufferSize && run.find(longRun) != std::string::npos;
    };
    for (const std::string& run : flushed.runs) {
        EXPECT_TRUE(run.size() <= bufferSize || holdsLongRun(run)) << run;
    }
    EXPECT_EQ(std::count_if(flushed.runs.begin(), flushed.runs.end(), holdsLongRun), 1);
}

TEST(ListingFlush, FailedFlushIsTheLast)
{
    Lister lister;
    const Bytes roomFile = longListingRoom();
    LoadedRoom room = loadRoom(roomFile);
    int flushes = 0;
    ListingOut out;
    out.bufferSize = 64;
    out.flush = [&flushes](std::string_view) {
        ++flushes;
        return false;
    };
    listRoom(room.areas, lister.words, lister.names, out);
    EXPECT_TRUE(out.failed);
    EXPECT_LE(out.text.size(), out.bufferSize);  // what follows is dropped, not kept
    EXPECT_FALSE(finishListing(out));
    EXPECT_EQ(flushes, 1);
}

// A listing copies the lines of a sequence listed before, at the depth of
// each call; one that records its pieces decodes every call. Both give the
// same text, for sequences called at several depths and for sequences with
// a fault line (an invalid code, no 255), which are never copied.
TEST(ListedSequences, CopiedSequencesListAsDecodedOnes)
{
    // Sequence 0: two actions and 255; sequence 3: an action, then code
    // 0x50, invalid, and no 255. Each called at depth 0, inside a block,
    // and again at depth 0.
    const Bytes actions = {3, 3, 0xff, 3, 0x50};
    const Bytes idle = {0xfb, 0xfe, 0x00, 0x00, 0xfc, 0xfe, 0x08, 0x00, 0xfb, 0xfe, 0x00, 0x00,
                        0xfb, 0xfe, 0x03, 0x00, 0xfb, 0xfe, 0x03, 0x00, 0xfb, 0xfe, 0x00, 0x00, 0xff};
    const Bytes nested = buildRoom({actions, idle, {0xff}, {}});
    for (const Bytes& roomFile : {nested, longListingRoom()}) {
        Lister lister;
        LoadedRoom room = loadRoom(roomFile);
        ListingOut copied;
        listRoom(room.areas, lister.words, lister.names, copied);
        ListingOut decoded;
        std::vector<NamedPiece> pieces;
        decoded.pieces = &pieces;
        listRoom(room.areas, lister.words, lister.names, decoded);
        EXPECT_EQ(copied.text, decoded.text);
    }
    Lister lister;
    const std::string text = lister.list(nested);
    EXPECT_NE(text.find("\t\tundefinedop3();\n\t\tundefinedop3();\n\t}"), std::string::npos) << text;
    size_t warnings = 0;
    for (size_t at = text.find("; Warning"); at != std::string::npos; at = text.find("; Warning", at + 1)) {
        ++warnings;
    }
    EXPECT_EQ(warnings, 2u) << text;
}

}  // namespace
