/*
 * Reads PO files into entries and writes single PO strings. readPo takes the text line by line:
 * readLine sorts comments, flags and obsolete lines, readKeywordLine handles keywords and
 * continued strings, and quotedString decodes the escapes. They share one Reader, which holds the
 * entry being built and which of its parts have been seen. A msgstr may go on over more lines, so
 * an entry is closed by what follows it: a comment, a flag line, a new keyword or the end of the
 * file. The first error ends the reading.
 */
#include "translator/po_file.h"

#include <algorithm>
#include <array>

#include "common/byte_reader.h"
#include "translator/utf8.h"

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view obsoleteMark = "#~";
// After "#~" this marks an obsolete entry's earlier text, which is passed over.
constexpr std::string_view previousMark = "|";
constexpr std::string_view flagsMark = "#,";
constexpr std::string_view fuzzyFlag = "fuzzy";
constexpr int octalBase = 8;
constexpr int hexBase = 16;
constexpr unsigned octalDigitsMost = 3;
constexpr unsigned octalDigitBits = 3;
constexpr unsigned octalDigitMask = 7;
constexpr unsigned largestEscape = 0xFF;

// A simple escape's letter and the character it stands for.
constexpr std::array<std::pair<char, char>, 10> simpleEscapes = {{
    {'n', '\n'}, {'t', '\t'}, {'r', '\r'}, {'"', '"'}, {'\\', '\\'},
    {'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'v', '\v'}, {'\'', '\''},
}};

enum class Field { None, Context, Id, Str };

// The state between lines. pendingFuzzy is kept apart from the entry because a flag line stands
// before the entry it belongs to; last is the field a bare string line is added to.
struct Reader {
    std::string name;
    PoFile file;
    PoEntry entry;
    bool hasId = false;
    bool hasStr = false;
    bool hasContext = false;
    bool pendingFuzzy = false;
    Field last = Field::None;
    size_t lineNumber = 0;
};

// Keeps the first message if called again, and returns false so that a caller can report and give
// up in one statement.
bool fail(Reader& reader, const std::string& what)
{
    if (reader.file.error.empty()) {
        reader.file.error = reader.name + ":" + std::to_string(reader.lineNumber) + ": " + what + "\n";
    }
    return false;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    // A carriage return is dropped at the end, so files with CR LF line ends read the same.
    while (!text.empty() && (isBlank(text.back()) || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

// Gives -1 for a character that is no digit of the base: '8' is 8 in base 16 and -1 in base 8.
int digitValue(char c, int base)
{
    int value = -1;
    if (c >= '0' && c <= '9') {
        value = c - '0';
    } else if (c >= 'a' && c <= 'f') {
        value = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
        value = c - 'A' + 10;
    }
    return value < base ? value : -1;
}

// The value of the C string that `text` holds whole ("..." and nothing
// after it but blanks).
std::optional<std::string> quotedString(Reader& reader, std::string_view text)
{
    if (text.empty() || text.front() != '"') {
        fail(reader, "expected a string in double quotes, found \"" + std::string(text) + "\"");
        return std::nullopt;
    }
    std::string value;
    size_t at = 1;
    while (at < text.size() && text[at] != '"') {
        if (text[at] != '\\') {
            value += text[at++];
            continue;
        }
        // A backslash as the last character leaves `at` at the end, where the test after the loop
        // reports the missing quote.
        if (++at == text.size()) {
            break;
        }
        const char letter = text[at++];
        bool known = false;
        for (const auto& [escape, meaning] : simpleEscapes) {
            if (escape == letter) {
                value += meaning;
                known = true;
            }
        }
        const bool hex = letter == 'x';
        const int base = hex ? hexBase : octalBase;
        if (!known && (hex || digitValue(letter, octalBase) >= 0)) {
            // For an octal escape the letter is already the first digit; for a hex one the digits
            // start after the x.
            unsigned code = hex ? 0 : static_cast<unsigned>(digitValue(letter, octalBase));
            size_t digits = hex ? 0 : 1;
            // Octal takes at most three digits, hex as many as follow, as in C. "\101" goes 1, 8,
            // 65 and gives "A". The loop stops once the code passes 255, so a long run of hex
            // digits cannot overflow it: "\x1234" stops at 291 and is an error.
            while (at < text.size() && digitValue(text[at], base) >= 0 && (hex || digits < octalDigitsMost) &&
                   code <= largestEscape) {
                code = code * static_cast<unsigned>(base) + static_cast<unsigned>(digitValue(text[at++], base));
                ++digits;
            }
            if (digits == 0 || code > largestEscape) {
                fail(reader, "expected a byte's value after \"\\" + std::string(1, letter) + "\"");
                return std::nullopt;
            }
            value += static_cast<char>(code);
            known = true;
        }
        if (!known) {
            fail(reader, "unknown escape \"\\" + std::string(1, letter) + "\" in a string");
            return std::nullopt;
        }
    }
    if (at >= text.size()) {
        fail(reader, "the string has no closing double quote");
        return std::nullopt;
    }
    // Tested once the whole string is decoded, since one letter may take several escapes:
    // "\303\251" is a valid letter, "\303" alone is not. Each quoted string is tested by itself,
    // so a letter cannot be split over two lines.
    if (firstNonUtf8Byte(value)) {
        fail(reader, "the string's escapes give bytes that are no UTF-8 (write the letter itself, or {xHH} for a "
                     "byte of the game)");
        return std::nullopt;
    }
    if (!trimmed(text.substr(at + 1)).empty()) {
        fail(reader, "expected the end of the line after the string, found \"" +
                         std::string(trimmed(text.substr(at + 1))) + "\"");
        return std::nullopt;
    }
    return value;
}

// Gives the place a string goes to, or null when no field is open. The context is created on first
// use, so an entry without msgctxt stays distinct from one whose msgctxt is empty.
std::string* fieldText(Reader& reader, Field field)
{
    switch (field) {
    case Field::Context:
        if (!reader.entry.context) {
            reader.entry.context.emplace();
        }
        return &*reader.entry.context;
    case Field::Id:
        return &reader.entry.msgid;
    case Field::Str:
        return &reader.entry.msgstr;
    case Field::None:
        break;
    }
    return nullptr;
}

// The entry read so far is whole: it joins the file's entries (or is the
// header) and the next one begins.
void finishEntry(Reader& reader)
{
    // Without a msgstr nothing is stored, so calling this with no entry begun is harmless.
    if (reader.hasStr) {
        // The header is the first live entry with neither context nor msgid. A second one like it
        // joins the ordinary entries.
        if (!reader.entry.context && reader.entry.msgid.empty() && !reader.entry.obsolete && !reader.file.header) {
            reader.file.header = std::move(reader.entry);
        } else {
            reader.file.entries.push_back(std::move(reader.entry));
        }
    }
    reader.entry = PoEntry{};
    // pendingFuzzy is not reset here, as it belongs to the entry that comes next.
    reader.hasId = reader.hasStr = reader.hasContext = false;
    reader.last = Field::None;
}

bool startsEntry(const Reader& reader)
{
    return reader.hasStr || (!reader.hasId && !reader.hasContext);
}

// Called for msgctxt and msgid, whichever comes first. For a msgid after its msgctxt it does
// nothing, so the entry keeps the line number of its msgctxt, the one later messages name.
void beginEntryIfDone(Reader& reader, bool obsolete)
{
    if (reader.hasStr) {
        finishEntry(reader);
    }
    if (!reader.hasId && !reader.hasContext) {
        reader.entry.line = reader.lineNumber;
        reader.entry.obsolete = obsolete;
        reader.entry.fuzzy = reader.pendingFuzzy;
        reader.pendingFuzzy = false;
    }
}

// Takes a trimmed line that is not empty and has its "#~" removed. It returns false after an error
// has been noted.
bool readKeywordLine(Reader& reader, std::string_view line, bool obsolete)
{
    if (line.front() == '"') {
        // A bare string continues the last field; its value is added with nothing between, so line
        // breaks come from the escapes alone.
        std::string* text = fieldText(reader, reader.last);
        if (text == nullptr) {
            return fail(reader, "a string that continues no msgctxt, msgid or msgstr");
        }
        std::optional<std::string> value = quotedString(reader, line);
        if (!value) {
            return false;
        }
        *text += *value;
        return true;
    }
    size_t keywordEnd = 0;
    // A quote ends the keyword too, so no blank is needed before the string.
    while (keywordEnd < line.size() && !isBlank(line[keywordEnd]) && line[keywordEnd] != '"') {
        ++keywordEnd;
    }
    const std::string_view keyword = line.substr(0, keywordEnd);
    const std::string_view rest = trimmed(line.substr(keywordEnd));
    Field field = Field::None;
    if (keyword == "msgctxt") {
        beginEntryIfDone(reader, obsolete);
        // beginEntryIfDone has closed a finished entry, so a flag still set means that the entry
        // lacks its msgstr.
        if (reader.hasContext || reader.hasId) {
            return fail(reader, "msgctxt where the entry's msgstr was expected");
        }
        reader.hasContext = true;
        field = Field::Context;
    } else if (keyword == "msgid") {
        beginEntryIfDone(reader, obsolete);
        if (reader.hasId) {
            return fail(reader, "a second msgid where the entry's msgstr was expected");
        }
        reader.hasId = true;
        field = Field::Id;
    } else if (keyword == "msgstr") {
        if (!reader.hasId || reader.hasStr) {
            return fail(reader, reader.hasStr ? "a second msgstr in one entry" : "msgstr before the entry's msgid");
        }
        reader.hasStr = true;
        field = Field::Str;
    } else if (keyword == "msgid_plural" || keyword.substr(0, std::string_view("msgstr[").size()) == "msgstr[") {
        return fail(reader, "plural forms (" + std::string(keyword) + ") have no place in a disk's text");
    } else {
        return fail(reader, "expected msgctxt, msgid, msgstr, a string or a comment, found \"" +
                                std::string(line) + "\"");
    }
    std::optional<std::string> value = quotedString(reader, rest);
    if (!value) {
        // One of the three fields was chosen above, so fieldText does not give null here.
        return false;
    }
    *fieldText(reader, field) = std::move(*value);
    reader.last = field;
    return true;
}

// A flag line after a msgstr belongs to the next entry, so the finished one is closed before the
// flag is noted. Flags other than fuzzy are ignored.
void readFlags(Reader& reader, std::string_view flags)
{
    if (reader.hasStr) {
        finishEntry(reader);
    }
    for (size_t start = 0; start <= flags.size();) {
        size_t end = flags.find(',', start);
        end = end == std::string_view::npos ? flags.size() : end;
        if (trimmed(flags.substr(start, end - start)) == fuzzyFlag) {
            reader.pendingFuzzy = true;
        }
        start = end + 1;
    }
}

// The order of the tests matters: "#," and "#~" also begin with "#" and would be lost as plain
// comments if that test came first. A blank line changes nothing, even inside an entry.
bool readLine(Reader& reader, std::string_view line)
{
    line = trimmed(line);
    if (line.empty()) {
        return true;
    }
    if (line.substr(0, flagsMark.size()) == flagsMark) {
        readFlags(reader, line.substr(flagsMark.size()));
        return true;
    }
    if (line.substr(0, obsoleteMark.size()) == obsoleteMark) {
        std::string_view rest = trimmed(line.substr(obsoleteMark.size()));
        if (rest.empty() || rest.substr(0, previousMark.size()) == previousMark) {
            return true;
        }
        if (rest.substr(0, 1) == ",") {
            readFlags(reader, rest.substr(1));
            return true;
        }
        // Without this test the string would be added to the live entry above it.
        if (rest.front() == '"' && !reader.entry.obsolete && reader.last != Field::None) {
            return fail(reader, "an obsolete string continues an entry that is not obsolete");
        }
        return readKeywordLine(reader, rest, true);
    }
    if (line.front() == '#') {
        // A comment closes a finished entry, so a string after it is an error. Inside an
        // unfinished entry it is just passed over.
        if (reader.hasStr) {
            finishEntry(reader);
        }
        return true;
    }
    // The opposite case: an entry begun behind "#~" must have its other parts behind it too.
    if (reader.entry.obsolete && !startsEntry(reader)) {
        return fail(reader, "an entry that is obsolete goes on without \"#~\"");
    }
    return readKeywordLine(reader, line, false);
}

// Writes text so that quotedString gives the same bytes back. Bytes from 80h up go out as they
// are, being parts of UTF-8 letters.
void appendEscaped(std::string& out, std::string_view text)
{
    out += '"';
    for (char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<uint8_t>(c) < ' ') {
                const auto byte = static_cast<unsigned>(c);
                out += '\\';
                // Three octal digits are always written, so a digit that follows in the text is
                // not read as part of the escape: byte 27 becomes "\033".
                for (unsigned digit = octalDigitsMost; digit-- > 0;) {
                    out += static_cast<char>('0' + ((byte >> (digit * octalDigitBits)) & octalDigitMask));
                }
            } else {
                out += c;
            }
            break;
        }
    }
    out += '"';
}

}  // namespace

// Errors are told in the result's error field. Entries read before the error may still be in it,
// so a caller has to look at the error first.
PoFile readPo(const std::string& name, std::span<const uint8_t> bytes)
{
    Reader reader;
    reader.name = name;
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (text.substr(0, byteOrderMark.size()) == byteOrderMark) {
        text.remove_prefix(byteOrderMark.size());
    }
    // The whole text is tested before any line is read, so messages that quote a part of it quote
    // valid UTF-8. The line number is counted from the breaks before the bad byte.
    if (std::optional<size_t> bad = firstNonUtf8Byte(text)) {
        reader.lineNumber = 1 + static_cast<size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(*bad), '\n'));
        fail(reader, "the file is not UTF-8: byte " + std::to_string(*bad) +
                         " begins no UTF-8 character (save the file as UTF-8)");
        return std::move(reader.file);
    }
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        end = end == std::string_view::npos ? text.size() : end;
        ++reader.lineNumber;
        if (!readLine(reader, text.substr(start, end - start))) {
            return std::move(reader.file);
        }
        start = end + 1;
    }
    if ((reader.hasId || reader.hasContext) && !reader.hasStr) {
        fail(reader, "the file ends inside an entry, where its msgstr was expected");
        return std::move(reader.file);
    }
    // Nothing follows the last entry to close it, so it is closed here.
    finishEntry(reader);
    return std::move(reader.file);
}

// Writes a text on the keyword's line if it has no line break but one at its end, as "OK\n".
// Otherwise an empty string comes first and each line gets its own: "A\nB" becomes "", "A\n" and
// "B", which join to the same text when read.
void appendPoString(std::string& out, std::string_view keyword, std::string_view text)
{
    out += keyword;
    out += ' ';
    const size_t firstBreak = text.find('\n');
    if (firstBreak == std::string_view::npos || firstBreak + 1 == text.size()) {
        appendEscaped(out, text);
        out += '\n';
        return;
    }
    out += "\"\"\n";
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        // The line break stays with the line it ends, so the end moves past it.
        end = end == std::string_view::npos ? text.size() : end + 1;
        appendEscaped(out, text.substr(start, end - start));
        out += '\n';
        start = end;
    }
}
