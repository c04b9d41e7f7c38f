// disktext [--charset NAME|MAPFILE] export | import FILE.po | check FILE.po
//
// The disk's text out to a PO template and back, in the folder Diskpeeler
// wrote.

#include <cerrno>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/file_io.h"
#include "common/game_files.h"
#include "common/platform.h"
#include "common/report.h"
#include "common/standard_output.h"
#include "extractor/directory.h"
#include "guesser/guess.h"
#include "guesser/guessed_definitions.h"
#include "lister/definitions/definitions.h"
#include "translator/export.h"
#include "translator/help.h"
#include "translator/budget.h"
#include "translator/import.h"

namespace {

constexpr int exitSuccess = 0;
// Also used when the usage is wrong, not just for failing files.
constexpr int exitFailure = 1;
constexpr int exitWarnings = 2;
constexpr int roomEntries = firstSoundEntry - firstRoomEntry;  // RM.0 to RM.89

constexpr std::string_view usage =
    "usage: disktext [--charset NAME|MAPFILE] [--image IMAGE] export | import FILE.po | check FILE.po\n";

// What the command line asks for. The PO path stays empty for export, which takes none.
struct Arguments {
    std::string charset = "ascii";
    std::optional<std::string> image;
    std::string command;
    std::string poPath;
};

// Options come before the command, each with a value, and nothing may follow the command's own
// argument. Any other form gives nullopt, and main prints the usage.
std::optional<Arguments> parseArguments(int argc, char** argv)
{
    Arguments arguments;
    int at = 1;
    // An option at the very end has no value, so the loop stops there and the option is taken for
    // the command, which the test below rejects. An option given twice keeps its last value.
    for (; at + 1 < argc && std::string_view(argv[at]).rfind("--", 0) == 0; at += 2) {
        const std::string_view option = argv[at];
        if (option == "--charset") {
            arguments.charset = argv[at + 1];
        } else if (option == "--image") {
            arguments.image = argv[at + 1];
        } else {
            return std::nullopt;
        }
    }
    if (at >= argc) {
        return std::nullopt;
    }
    arguments.command = argv[at++];
    const bool takesFile = arguments.command == "import" || arguments.command == "check";
    if (!takesFile && arguments.command != "export") {
        return std::nullopt;
    }
    if (takesFile) {
        if (at >= argc) {
            return std::nullopt;
        }
        arguments.poPath = argv[at++];
    }
    // Arguments left over are refused, so a misplaced option after the command is not silently
    // ignored.
    if (at != argc) {
        return std::nullopt;
    }
    return arguments;
}

// The built-in names are tried first, so a map file with the same name as one of them is not
// reached by that name.
std::optional<Charset> loadCharset(const std::string& name)
{
    if (std::optional<Charset> builtIn = builtInCharset(name)) {
        return builtIn;
    }
    LoadedFile file = loadFile(name.c_str());
    if (file.error != LoadError::None) {
        printError(name + ": neither a built-in character set (ascii, cp437, cp850, iso-8859-1) nor a map file: " +
                   loadFailureLine(name, file));
        return std::nullopt;
    }
    CharsetRead read = readCharsetMap(name, file.bytes);
    // The messages are printed whether or not the map could be used; read.charset alone decides
    // that.
    printError(read.error);
    return read.charset;
}

// The folder's files as loaded. The spans in rooms view the bytes that roomFiles owns, so the
// folder must live as long as any use of its rooms.
struct Folder {
    std::vector<LoadedFile> roomFiles;
    std::vector<RoomInput> rooms;
    LoadedFile words;
};

std::optional<Folder> readFolder()
{
    Folder folder;
    folder.words = loadFile(wordsFileName);
    if (!loadedOrReported(folder.words, wordsFileName)) {
        return std::nullopt;
    }
    // With the space set aside first, no push_back moves the loaded files while spans already
    // point into their bytes.
    folder.roomFiles.reserve(roomEntries);
    for (int index = firstRoomEntry; index < firstRoomEntry + roomEntries; ++index) {
        const std::string name = roomFileName(index);
        LoadedFile file = loadFile(name.c_str());
        // Not every room number need have a file, so a missing one is passed over. Any other
        // failure stops the run, or a room that is there would drop out of the text unnoticed.
        if (file.error == LoadError::Open && file.systemError == ENOENT) {
            continue;
        }
        if (!loadedOrReported(file, name)) {
            return std::nullopt;
        }
        folder.roomFiles.push_back(std::move(file));
        // The directory index becomes the room's own number: index firstRoomEntry is RM.0.
        folder.rooms.push_back({index - firstRoomEntry, folder.roomFiles.back().bytes});
    }
    return folder;
}

// GAMEDEFS' names, or, without a GAMEDEFS, the guess on top of none.
NameTables readNames(const Folder& folder)
{
    NameTables names;
    clearNameTables(names);
    std::string messages;
    bool noDefinitions = false;
    // The loader serves every path the definitions ask for, but only a missing GAMEDEFS itself
    // sets the flag. Another missing file, or a GAMEDEFS that exists and cannot be opened, does
    // not lead to guessing.
    DefinitionsContext definitions{names, messages, [&noDefinitions](const std::string& path) {
                                       LoadedFile file = loadFile(path.c_str());
                                       noDefinitions = noDefinitions || (path == definitionsFileName &&
                                                                         file.error == LoadError::Open &&
                                                                         file.systemError == ENOENT);
                                       return file;
                                   }};
    loadDefinitions(definitionsFileName, definitions);
    // Messages about a GAMEDEFS that is there are printed, and the names are used as far as they
    // were read.
    if (!noDefinitions) {
        printError(messages);
        return names;
    }
    printError(std::string("disktext: no ") + definitionsFileName +
               ": the rooms are read with the signatures guessdefs guesses\n");
    std::vector<RoomFile> rooms;
    for (const RoomInput& room : folder.rooms) {
        rooms.push_back({roomFileName(room.number + firstRoomEntry), room.bytes});
    }
    return namesWithGuess(guessSignatures(rooms, names), names);
}

// The budget of the image, when one is named: nothing when none is; false
// when it cannot be read.
bool loadBudget(const std::optional<std::string>& imagePath, std::optional<DiskBudget>& budget)
{
    if (!imagePath) {
        return true;
    }
    LoadedFile image = loadFile(imagePath->c_str());
    if (!loadedOrReported(image, *imagePath)) {
        return false;
    }
    std::string errors;
    // What readBudget has to say is printed even when it gives a budget; the result depends on the
    // budget alone.
    budget = readBudget(*imagePath, image.bytes, errors);
    printError(errors);
    return budget.has_value();
}

// "RM.12" gives 12. The name must have digits after its dot, as stoi throws otherwise, so the
// caller keeps WORDS.BIN out.
int roomNumberOf(const std::string& name)
{
    return std::stoi(name.substr(name.find('.') + 1));
}

}  // namespace

// Runs the steps in the order they need each other: the character set and the folder, then words
// and names, then the disk's texts, which both export and import start from. Each input that
// cannot be read ends the run before anything is written.
int main(int argc, char** argv)
{
    occupyClosedStandardStreams();
    // Has to come before parseArguments, which would reject a request such as --help as an unknown
    // command.
    if (std::optional<int> status = answerInfoRequest(argc, argv, disktextInfo)) {
        return *status;
    }
    std::optional<Arguments> arguments = parseArguments(argc, argv);
    if (!arguments) {
        printError(std::string(usage));
        return exitFailure;
    }
    std::optional<Charset> charset = loadCharset(arguments->charset);
    if (!charset) {
        return exitFailure;
    }
    std::optional<Folder> folder = readFolder();
    if (!folder) {
        return exitFailure;
    }
    std::string wordProblems;
    const WordTable words = loadWords(folder->words.bytes, wordProblems);
    // Problems in the vocabulary are told but do not stop the run.
    printError(wordProblems);
    const NameTables names = readNames(*folder);
    const DiskTexts disk = readDiskTexts(folder->rooms, words, names, *charset);
    std::optional<DiskBudget> budget;
    if (!loadBudget(arguments->image, budget)) {
        return exitFailure;
    }

    if (arguments->command == "export") {
        std::string notes;
        if (budget) {
            std::vector<std::pair<int, size_t>> sizes;
            // An export weighs every room at its present size. Whether they fit goes into the
            // notes and does not change the exit status.
            for (const RoomInput& room : folder->rooms) {
                sizes.emplace_back(room.number, room.bytes.size());
            }
            bool fits = true;
            notes = budgetLines(*budget, sizes, fits);
        }
        return printOnStandardOutput(exportTemplate(disk, *charset, notes)) ? exitSuccess : exitFailure;
    }
    LoadedFile poFile = loadFile(arguments->poPath.c_str());
    if (!loadedOrReported(poFile, arguments->poPath)) {
        return exitFailure;
    }
    const PoFile po = readPo(arguments->poPath, poFile.bytes);
    if (!po.error.empty()) {
        printError(po.error);
        return exitFailure;
    }
    ImportResult result = importTranslations(disk, po, arguments->poPath, *charset, folder->words.bytes);
    // Warnings are printed even when errors follow, so both can be mended in one go.
    printError(result.warnings);
    printError(result.errors);
    if (!result.errors.empty()) {
        return exitFailure;
    }
    bool fits = true;
    if (budget) {
        std::vector<std::pair<int, size_t>> sizes;
        for (const auto& [name, bytes] : result.files) {
            // The budget is about rooms; the vocabulary's size was already held to its place
            // during the import.
            if (name != wordsFileName) {
                sizes.emplace_back(roomNumberOf(name), bytes.size());
            }
        }
        result.report += budgetLines(*budget, sizes, fits);
    }
    // The report goes out before any file is written, so if it cannot be printed the folder stays
    // as it was.
    if (!printOnStandardOutput(result.report)) {
        return exitFailure;
    }
    // Up to here check and import do the same work. Rooms that do not fit change the status of
    // check alone; import writes them all the same.
    if (arguments->command == "check") {
        return result.warnings.empty() && fits ? exitSuccess : exitWarnings;
    }
    for (const auto& [name, bytes] : result.files) {
        if (int error = writeFile(name.c_str(), {bytes}); error != 0) {
            reportSystemError(name, error);
            return exitFailure;
        }
    }
    return exitSuccess;
}
